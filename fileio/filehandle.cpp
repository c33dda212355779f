#include "fileio/filehandle.h"

#include <fcntl.h>

#include <cerrno>

#include "errors/ioerror.h"

namespace staffmerge {

FileHandle::FileHandle(const std::string& fileName, int flags, FileAction action,
                       SystemCalls& calls)
    : fileName_(fileName), action_(action), calls_(calls) {
    if (fileName.empty()) {
        throw IoError(WindowsCode(iocode::kPathNotFound), fileName);
    }
    do {
        fd_ = calls_.Open(fileName.c_str(), flags | O_CLOEXEC, 0666);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        Fail(errno);
    }
}

FileHandle::~FileHandle() {
    if (fd_ >= 0) {
        calls_.Close(fd_);
    }
}

void FileHandle::Fail(int error) const {
    throw IoError(CodeForErrno(error, action_, fileName_), fileName_);
}

struct stat FileHandle::Status() {
    struct stat status {};
    int result;
    do {
        result = calls_.Fstat(fd_, &status);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        Fail(errno);
    }
    return status;
}

size_t FileHandle::ReadSome(char* bytes, size_t count) {
    ssize_t got;
    do {
        got = calls_.Read(fd_, bytes, count);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        Fail(errno);
    }
    return static_cast<size_t>(got);
}

void FileHandle::WriteAll(const char* bytes, size_t count) {
    while (count > 0) {
        const ssize_t put = calls_.Write(fd_, bytes, count);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put < 0) {
            Fail(errno);
        }
        if (put == 0) {
            Fail(EIO);  // no progress and no error: the device takes nothing more
        }
        bytes += put;
        count -= static_cast<size_t>(put);
    }
}

void FileHandle::Close() {
    const int fd = fd_;
    fd_ = -1;
    // Not retried on EINTR: the descriptor is gone by then, and a second close could hit one
    // that was opened meanwhile.
    if (calls_.Close(fd) != 0 && errno != EINTR) {
        Fail(errno);
    }
}

}  // namespace staffmerge

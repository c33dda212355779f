#include "fileio/filehandle.h"

#include <utility>

#include "errors/ioerror.h"

namespace staffmerge {
namespace {

template <typename Call>
SystemError UntilNotInterrupted(Call call) {
    SystemError error;
    do {
        error = call();
    } while (WasInterrupted(error));
    return error;
}

}  // namespace

FileHandle::FileHandle(std::filesystem::path fileName, OpenFor purpose, SystemCalls& calls)
    : fileName_(std::move(fileName)), purpose_(purpose), calls_(calls) {
    if (fileName_.empty()) {
        FailWithCode(WindowsErrorCode(iocode::kPathNotFound));
    }
    const SystemError error = UntilNotInterrupted([&] {
        return purpose_ == OpenFor::kWritingAfterALook
                   ? calls_.OpenKeepingContents(fileName_, file_, created_)
                   : calls_.Open(fileName_, purpose_, file_);
    });
    if (error != 0) {
        Fail(error);
    }
    open_ = true;
}

FileHandle::~FileHandle() {
    if (open_) {
        (void)calls_.Close(file_);
    }
}

void FileHandle::FailWithCode(IoCode code) const {
    throw IoError(code, fileName_);
}

void FileHandle::Fail(SystemError error) const {
    FailWithCode(IoCodeFor(error, purpose_, fileName_));
}

FileStatus FileHandle::Status() {
    FileStatus status;
    const SystemError error = UntilNotInterrupted([&] { return calls_.Status(file_, status); });
    if (error != 0) {
        Fail(error);
    }
    return status;
}

size_t FileHandle::ReadSome(char* bytes, size_t count) {
    size_t got = 0;
    const SystemError error =
        UntilNotInterrupted([&] { return calls_.Read(file_, bytes, count, got); });
    if (error != 0) {
        Fail(error);
    }
    return got;
}

void FileHandle::WriteAll(const char* bytes, size_t count) {
    while (count > 0) {
        size_t put = 0;
        const SystemError error =
            UntilNotInterrupted([&] { return calls_.Write(file_, bytes, count, put); });
        if (error != 0) {
            Fail(error);
        }
        if (put == 0) {
            FailWithCode(WindowsErrorCode(
                iocode::kWriteFault));  // no progress and no error: the device is full
        }
        bytes += put;
        count -= put;
    }
}

FileIdentity FileHandle::Identity() {
    FileIdentity identity;
    const SystemError error = UntilNotInterrupted([&] { return calls_.Identify(file_, identity); });
    if (error != 0) {
        Fail(error);
    }
    return identity;
}

void FileHandle::Empty() {
    const SystemError error = UntilNotInterrupted([&] { return calls_.Empty(file_); });
    if (error != 0) {
        Fail(error);
    }
}

void FileHandle::Abandon() noexcept {
    if (!open_) {
        return;
    }
    // Removed while still open: only the handle tells which file the open made.
    if (created_) {
        (void)UntilNotInterrupted([&] { return calls_.Remove(file_, fileName_); });
    }
    open_ = false;
    (void)calls_.Close(file_);
}

void FileHandle::Close() {
    open_ = false;
    const SystemError error = calls_.Close(file_);
    // Not made again when interrupted: the descriptor is gone by then, and a second close could
    // hit one that was opened meanwhile.
    if (error != 0 && !WasInterrupted(error)) {
        Fail(error);
    }
}

}  // namespace staffmerge

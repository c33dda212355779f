#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "fileio/errnocode.h"
#include "fileio/systemcalls.h"

namespace staffmerge {
namespace {

int Descriptor(SystemCalls::File file) {
    return static_cast<int>(file);
}

class PosixSystemCalls final : public SystemCalls {
public:
    SystemError Open(const std::filesystem::path& name, OpenFor purpose, File& file) override {
        const int flags = purpose == OpenFor::kReading ? O_RDONLY : O_WRONLY | O_CREAT | O_TRUNC;
        const int fd = ::open(name.c_str(), flags | O_CLOEXEC, 0666);
        if (fd < 0) {
            return errno;
        }
        file = fd;
        return 0;
    }
    SystemError Read(File file, char* bytes, size_t count, size_t& got) override {
        const ssize_t result = ::read(Descriptor(file), bytes, count);
        if (result < 0) {
            return errno;
        }
        got = static_cast<size_t>(result);
        return 0;
    }
    SystemError Write(File file, const char* bytes, size_t count, size_t& put) override {
        const ssize_t result = ::write(Descriptor(file), bytes, count);
        if (result < 0) {
            return errno;
        }
        put = static_cast<size_t>(result);
        return 0;
    }
    SystemError Close(File file) override { return ::close(Descriptor(file)) == 0 ? 0 : errno; }
    SystemError OpenKeepingContents(const std::filesystem::path& name, File& file,
                                    bool& created) override {
        // Created only if it is not there, so that the caller knows it made it; otherwise opened
        // as it is, through a link too, as the emptying open would have.
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        created = fd >= 0;
        if (fd < 0 && errno == EEXIST) {
            fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        }
        if (fd < 0) {
            return errno;
        }
        file = fd;
        return 0;
    }
    SystemError Identify(File file, FileIdentity& identity) override {
        return IdentityOfOpenFile(file, identity);
    }
    SystemError Empty(File file) override {
        // Only a regular file has contents to cut; a device or a pipe is written as it is, as
        // the emptying open leaves them.
        struct stat status {};
        if (::fstat(Descriptor(file), &status) != 0) {
            return errno;
        }
        if (!S_ISREG(status.st_mode)) {
            return 0;
        }
        return ::ftruncate(Descriptor(file), 0) == 0 ? 0 : errno;
    }
    SystemError Remove(File file, const std::filesystem::path& name) override {
        // The name itself, a link not followed: a link put there that leads to the open file is
        // somebody else's all the same. Linux has no call that removes a name only if it leads
        // to a given file, so a swap between this look and the unlink still gets through.
        FileIdentity opened;
        if (const int error = IdentityOfOpenFile(file, opened); error != 0) {
            return error;
        }
        if (IdentityOf(name, Links::kNotFollowed) != opened) {
            return ENOENT;  // the open file is no longer under that name
        }
        return ::unlink(name.c_str()) == 0 ? 0 : errno;
    }
    SystemError OpenStandard(OpenFor purpose, File& file) override {
        const int fd = ::fcntl(purpose == OpenFor::kReading ? STDIN_FILENO : STDOUT_FILENO,
                               F_DUPFD_CLOEXEC, 0);
        if (fd < 0) {
            return errno;
        }
        file = fd;
        return 0;
    }
    SystemError Status(File file, FileStatus& status) override {
        struct stat result {};
        if (::fstat(Descriptor(file), &result) != 0) {
            return errno;
        }
        status.size = result.st_size > 0 ? static_cast<uint64_t>(result.st_size) : 0;
        status.isFolder = S_ISDIR(result.st_mode);
        return 0;
    }
};

}  // namespace

SystemError SystemCalls::OpenKeepingContents(const std::filesystem::path&, File&, bool&) {
    return ENOTSUP;
}
SystemError SystemCalls::Identify(File, FileIdentity&) {
    return ENOTSUP;
}
SystemError SystemCalls::Empty(File) {
    return ENOTSUP;
}
SystemError SystemCalls::Remove(File, const std::filesystem::path&) {
    return ENOTSUP;
}
SystemError SystemCalls::OpenStandard(OpenFor, File&) {
    return ENOTSUP;
}

SystemCalls& RealSystemCalls() {
    // Stateless, so one shared instance holds no state of the program.
    static PosixSystemCalls calls;
    return calls;
}

IoCode IoCodeFor(SystemError error, OpenFor purpose, const std::filesystem::path& name) {
    return CodeForErrno(error,
                        purpose == OpenFor::kReading ? FileAction::kRead : FileAction::kWrite,
                        name.native());
}

bool WasInterrupted(SystemError error) {
    return error == EINTR;
}

}  // namespace staffmerge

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

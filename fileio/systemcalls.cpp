#include "fileio/systemcalls.h"

#include <fcntl.h>
#include <unistd.h>

namespace staffmerge {
namespace {

class PosixSystemCalls final : public SystemCalls {
public:
    int Open(const char* path, int flags, mode_t mode) override {
        return ::open(path, flags, mode);
    }
    ssize_t Read(int fd, void* bytes, size_t count) override { return ::read(fd, bytes, count); }
    ssize_t Write(int fd, const void* bytes, size_t count) override {
        return ::write(fd, bytes, count);
    }
    int Close(int fd) override { return ::close(fd); }
    int Fstat(int fd, struct stat* status) override { return ::fstat(fd, status); }
};

}  // namespace

SystemCalls& RealSystemCalls() {
    // Stateless, so one shared instance holds no state of the program.
    static PosixSystemCalls calls;
    return calls;
}

}  // namespace staffmerge

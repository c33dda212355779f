#pragma once

#include <cerrno>

#include "fileio/systemcalls.h"

namespace staffmerge::testing {

// The real system calls, but the chosen one fails with the chosen errno once it has been called
// `succeedFirst` times. Counts opens and closes, so a test can see that no descriptor is left.
class FaultyCalls final : public SystemCalls {
public:
    enum class Call { kNone, kOpen, kRead, kWrite, kClose, kFstat };

    FaultyCalls(Call failing, int error, int succeedFirst = 0)
        : failing_(failing), error_(error), succeedFirst_(succeedFirst) {}

    // Reads hand out at most this many bytes, to walk a file in small steps.
    size_t maxRead = static_cast<size_t>(-1);
    // Reported as the file's size instead of the real one when not negative.
    off_t reportedSize = -1;
    int opened = 0;
    int closed = 0;

    int Open(const char* path, int flags, mode_t mode) override {
        if (Fails(Call::kOpen)) {
            return -1;
        }
        const int fd = RealSystemCalls().Open(path, flags, mode);
        opened += fd >= 0 ? 1 : 0;
        return fd;
    }
    ssize_t Read(int fd, void* bytes, size_t count) override {
        if (Fails(Call::kRead)) {
            return -1;
        }
        return RealSystemCalls().Read(fd, bytes, count < maxRead ? count : maxRead);
    }
    ssize_t Write(int fd, const void* bytes, size_t count) override {
        if (Fails(Call::kWrite)) {
            return -1;
        }
        return RealSystemCalls().Write(fd, bytes, count);
    }
    int Close(int fd) override {
        ++closed;
        const int result = RealSystemCalls().Close(fd);  // the descriptor goes either way
        if (Fails(Call::kClose)) {
            return -1;
        }
        return result;
    }
    int Fstat(int fd, struct stat* status) override {
        if (Fails(Call::kFstat)) {
            return -1;
        }
        const int result = RealSystemCalls().Fstat(fd, status);
        if (result == 0 && reportedSize >= 0) {
            status->st_size = reportedSize;
        }
        return result;
    }

private:
    bool Fails(Call call) {
        if (call != failing_) {
            return false;
        }
        if (succeedFirst_ > 0) {
            --succeedFirst_;
            return false;
        }
        errno = error_;
        return true;
    }

    Call failing_;
    int error_;
    int succeedFirst_;
};

}  // namespace staffmerge::testing

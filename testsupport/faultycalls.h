#pragma once

#include <array>
#include <cerrno>
#include <map>
#include <string>

#include "fileio/systemcalls.h"

namespace staffmerge::testsupport {

// The real system calls, but the chosen one fails with the chosen errno once it has been called
// `succeedFirst` times. Counts every call and the opens and closes, so a test can see that no
// descriptor is left and can aim a failure at each call of a run in turn.
class FaultyCalls final : public SystemCalls {
public:
    enum class Call { kNone, kOpen, kRead, kWrite, kClose, kFstat };

    // The call's name, for the label of a failed check.
    [[nodiscard]] static const char* NameOf(Call call) {
        static constexpr const char* kNames[] = {"none", "open", "read", "write", "close", "fstat"};
        return kNames[static_cast<size_t>(call)];
    }

    FaultyCalls(Call failing, int error, int succeedFirst = 0)
        : failing_(failing), error_(error), succeedFirst_(succeedFirst) {}

    // Reads hand out at most this many bytes, to walk a file in small steps.
    size_t maxRead = static_cast<size_t>(-1);
    // Writes take at most this many bytes, as a device that accepts part of a write does.
    size_t maxWrite = static_cast<size_t>(-1);
    // Reported as the file's size instead of the real one when not negative.
    off_t reportedSize = -1;
    int opened = 0;
    int closed = 0;
    // The bytes that writes handed to the system, in order.
    std::string written;
    // The file whose call was made to fail; empty while none was.
    std::string failedFile;

    // How often the call was made, the failed one included.
    [[nodiscard]] int Made(Call call) const { return made_[static_cast<size_t>(call)]; }

    int Open(const char* path, int flags, mode_t mode) override {
        if (Fails(Call::kOpen, path)) {
            return -1;
        }
        const int fd = RealSystemCalls().Open(path, flags, mode);
        if (fd >= 0) {
            ++opened;
            files_[fd] = path;
        }
        return fd;
    }
    ssize_t Read(int fd, void* bytes, size_t count) override {
        if (Fails(Call::kRead, files_[fd])) {
            return -1;
        }
        return RealSystemCalls().Read(fd, bytes, count < maxRead ? count : maxRead);
    }
    ssize_t Write(int fd, const void* bytes, size_t count) override {
        if (Fails(Call::kWrite, files_[fd])) {
            return -1;
        }
        const ssize_t put = RealSystemCalls().Write(fd, bytes, count < maxWrite ? count : maxWrite);
        if (put > 0) {
            written.append(static_cast<const char*>(bytes), static_cast<size_t>(put));
        }
        return put;
    }
    int Close(int fd) override {
        ++closed;
        const int result = RealSystemCalls().Close(fd);  // the descriptor goes either way
        const std::string file = files_[fd];
        files_.erase(fd);
        if (Fails(Call::kClose, file)) {
            return -1;
        }
        return result;
    }
    int Fstat(int fd, struct stat* status) override {
        if (Fails(Call::kFstat, files_[fd])) {
            return -1;
        }
        const int result = RealSystemCalls().Fstat(fd, status);
        if (result == 0 && reportedSize >= 0) {
            status->st_size = reportedSize;
        }
        return result;
    }

private:
    bool Fails(Call call, const std::string& file) {
        ++made_[static_cast<size_t>(call)];
        if (call != failing_) {
            return false;
        }
        if (succeedFirst_ > 0) {
            --succeedFirst_;
            return false;
        }
        failing_ = Call::kNone;  // once: the caller's clean-up runs on working calls
        failedFile = file;
        errno = error_;
        return true;
    }

    Call failing_;
    int error_;
    int succeedFirst_;
    std::array<int, 6> made_{};
    std::map<int, std::string> files_;
};

}  // namespace staffmerge::testsupport

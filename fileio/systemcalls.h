#pragma once

#include <sys/stat.h>
#include <sys/types.h>

namespace staffmerge {

// The system calls the file layer makes, behind one seam so that tests can make any of them fail.
// Each reports failure as the call itself does: -1 and errno.
class SystemCalls {
public:
    virtual ~SystemCalls() = default;
    virtual int Open(const char* path, int flags, mode_t mode) = 0;
    virtual ssize_t Read(int fd, void* bytes, size_t count) = 0;
    virtual ssize_t Write(int fd, const void* bytes, size_t count) = 0;
    virtual int Close(int fd) = 0;
    virtual int Fstat(int fd, struct stat* status) = 0;
};

// The operating system's own calls.
[[nodiscard]] SystemCalls& RealSystemCalls();

}  // namespace staffmerge

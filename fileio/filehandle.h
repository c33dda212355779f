#pragma once

#include <string>

#include "fileio/errnocode.h"
#include "fileio/systemcalls.h"

namespace staffmerge {

// An open file descriptor that is closed on every path. Every failure throws an IoError with the
// code of its errno; interrupted calls are retried.
class FileHandle {
public:
    // An empty name fails like a malformed one.
    FileHandle(const std::string& fileName, int flags, FileAction action, SystemCalls& calls);
    ~FileHandle();
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    [[nodiscard]] struct stat Status();
    // 0 at the end of the file.
    [[nodiscard]] size_t ReadSome(char* bytes, size_t count);
    void WriteAll(const char* bytes, size_t count);
    // Checked; the destructor closes unchecked only after a failure elsewhere.
    void Close();

    [[noreturn]] void Fail(int error) const;

private:
    std::string fileName_;
    FileAction action_;
    SystemCalls& calls_;
    int fd_ = -1;
};

}  // namespace staffmerge

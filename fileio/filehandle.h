#pragma once

#include <filesystem>

#include "errors/ioerror.h"
#include "fileio/systemcalls.h"

namespace staffmerge {

// An open file that is closed on every path. Every failure throws an IoError with the code of the
// system's error; interrupted calls are made again.
class FileHandle {
public:
    // An empty name fails like a malformed one. Opened for kWritingAfterALook, the file keeps its
    // contents until Empty().
    FileHandle(std::filesystem::path fileName, OpenFor purpose, SystemCalls& calls);
    ~FileHandle();
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    [[nodiscard]] FileStatus Status();
    // 0 at the end of the file.
    [[nodiscard]] size_t ReadSome(char* bytes, size_t count);
    void WriteAll(const char* bytes, size_t count);
    // Which file the name led to.
    [[nodiscard]] FileIdentity Identity();
    void Empty();
    // Whether the open made the file (kWritingAfterALook only).
    [[nodiscard]] bool Created() const noexcept { return created_; }
    // Removes the file again if the open made it, and closes it, both unchecked: it was refused,
    // and nothing of it is to stay. A file that took its name meanwhile stays.
    void Abandon() noexcept;
    // Checked; the destructor closes unchecked only after a failure elsewhere.
    void Close();

    [[noreturn]] void FailWithCode(IoCode code) const;

private:
    [[noreturn]] void Fail(SystemError error) const;

    std::filesystem::path fileName_;
    OpenFor purpose_;
    SystemCalls& calls_;
    bool open_ = false;
    bool created_ = false;
    SystemCalls::File file_ = 0;
};

}  // namespace staffmerge

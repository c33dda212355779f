#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "errors/ioerror.h"
#include "fileio/fileidentity.h"

namespace staffmerge {

// Why a system call failed, in the system's own numbers: errno on Linux, GetLastError() on
// Windows. 0 when the call worked.
using SystemError = int;

// Both ways of opening share the file with other readers and with no writer, where the system
// has sharing (Windows); Linux has none, so there only the access is asked for.
enum class OpenFor {
    kReading,  // an existing file
    kWriting,  // created, or emptied when it exists
    // Created, or opened as it is when it exists, so that the caller can see which file it opened
    // before emptying it (OpenKeepingContents).
    kWritingAfterALook,
};

struct FileStatus {
    uint64_t size = 0;  // 0 also when the system knows no size, as for a pipe
    bool isFolder = false;
};

// The system calls the file layer makes, behind one seam so that tests can make any of them fail.
// Each returns the system's error, or 0 when it worked; it reports the failure only and never
// retries.
class SystemCalls {
public:
    // A descriptor on Linux, a handle on Windows.
    using File = intptr_t;

    virtual ~SystemCalls() = default;
    virtual SystemError Open(const std::filesystem::path& name, OpenFor purpose, File& file) = 0;
    // `got` is 0 at the end of the file.
    virtual SystemError Read(File file, char* bytes, size_t count, size_t& got) = 0;
    // May take fewer bytes than it was given.
    virtual SystemError Write(File file, const char* bytes, size_t count, size_t& put) = 0;
    // The file is closed whatever the result.
    virtual SystemError Close(File file) = 0;
    virtual SystemError Status(File file, FileStatus& status) = 0;

    // For writing a file only once the caller has seen which file the name led to: opens it for
    // writing without emptying it, or creates it (`created` says which). The calls below
    // answer "not supported" unless a kind of calls has them.
    virtual SystemError OpenKeepingContents(const std::filesystem::path& name, File& file,
                                            bool& created);
    virtual SystemError Identify(File file, FileIdentity& identity);
    // Cuts the open file to no bytes.
    virtual SystemError Empty(File file);
    // Removes the open file, which the caller closes next, from under the name it was opened by.
    // A file that somebody else put under that name meanwhile is never removed: Windows removes
    // through the handle, so the file goes whatever name it has by then; Linux removes by name,
    // only while the name still leads to the open file itself.
    virtual SystemError Remove(File file, const std::filesystem::path& name);
    // The program's standard input (kReading) or output (either way of writing) as a file of its
    // own: a second descriptor of it, which reads and writes as a file's does and whose checked
    // close leaves the stream itself open.
    virtual SystemError OpenStandard(OpenFor purpose, File& file);
};

// The operating system's own calls.
[[nodiscard]] SystemCalls& RealSystemCalls();

// The code of the I/O error for a failed call on the named file: on Windows the error itself, on
// Linux its Windows counterpart, or the errno itself when it has none.
[[nodiscard]] IoCode IoCodeFor(SystemError error, OpenFor purpose,
                               const std::filesystem::path& name);

// Whether the call was interrupted before it did anything, and is to be made again. Only Linux
// interrupts calls.
[[nodiscard]] bool WasInterrupted(SystemError error);

}  // namespace staffmerge

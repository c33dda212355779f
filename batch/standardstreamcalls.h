#pragma once

#include <filesystem>
#include <optional>
#include <set>

#include "fileio/systemcalls.h"

namespace staffmerge {

// Whether a file of the command line is `-`: standard input for MASTER or AD, standard output for
// ZIEL or a report.
[[nodiscard]] bool IsStandardStream(const std::filesystem::path& file);

// The batch command's system calls, in which the name `-` opens standard input for reading and
// standard output for writing, as GNU tools have it. Everything else goes to `calls` as it came,
// so that piped text is read and written by the code that reads and writes files, with its line
// counting, its limits and its checks of the encoding.
class StandardStreamCalls final : public SystemCalls {
public:
    explicit StandardStreamCalls(SystemCalls& calls) : calls_(calls) {}

    // Which file standard input (kReading) or output is, for the check that a report never
    // overwrites another file of the run; none when the system cannot tell.
    [[nodiscard]] std::optional<FileIdentity> IdentityOfStream(OpenFor purpose);

    SystemError Open(const std::filesystem::path& name, OpenFor purpose, File& file) override;
    SystemError Read(File file, char* bytes, size_t count, size_t& got) override;
    SystemError Write(File file, const char* bytes, size_t count, size_t& put) override;
    SystemError Close(File file) override;
    SystemError Status(File file, FileStatus& status) override;
    SystemError OpenKeepingContents(const std::filesystem::path& name, File& file,
                                    bool& created) override;
    SystemError Identify(File file, FileIdentity& identity) override;
    SystemError Empty(File file) override;
    SystemError Remove(File file, const std::filesystem::path& name) override;
    SystemError OpenStandard(OpenFor purpose, File& file) override;

private:
    SystemError OpenStream(OpenFor purpose, File& file);

    SystemCalls& calls_;
    std::set<File> streams_;  // the open copies of standard input or output
};

}  // namespace staffmerge

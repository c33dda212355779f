#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace staffmerge {

// What the command line asks for: `[OPTION]... MASTER AD ZIEL`.
struct BatchOptions {
    // Each stands alone: no other argument goes with it.
    bool help = false;
    bool version = false;
    std::filesystem::path employeeList;
    std::filesystem::path directoryExport;
    std::filesystem::path mergedFile;
    std::optional<std::filesystem::path> unmatchedReport;
    std::optional<std::filesystem::path> unclaimedReport;
    bool summary = false;
};

// A command line the program cannot run; the message says what is wrong with it.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Options come before the three files, in the GNU form: `--unmatched FILE` or
// `--unmatched=FILE`, and `--` ends them. Throws UsageError for an unknown option, a missing or
// surplus value, --help or --version beside other arguments, the wrong number of files, or a report
// that would overwrite an input, the merged file or the other report.
// The arguments are as the system hands them over: bytes on Linux, UTF-16 on Windows.
[[nodiscard]] BatchOptions ParseBatchArguments(std::span<const std::filesystem::path> arguments);

// Whether two names lead to the same file: the same name, the same path once both are made
// absolute and their links resolved as far as they exist, or the same existing file by any path
// (a hard link).
[[nodiscard]] bool NameTheSameFile(const std::filesystem::path& first,
                                   const std::filesystem::path& second);

}  // namespace staffmerge

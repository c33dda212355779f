#pragma once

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
    std::string employeeList;
    std::string directoryExport;
    std::string mergedFile;
    std::optional<std::string> unmatchedReport;
    std::optional<std::string> unclaimedReport;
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
[[nodiscard]] BatchOptions ParseBatchArguments(std::span<const std::string_view> arguments);

// Whether two names lead to the same file: the same name, the same path once both are made
// absolute and their links resolved as far as they exist, or the same existing file by any path
// (a hard link).
[[nodiscard]] bool NameTheSameFile(const std::string& first, const std::string& second);

}  // namespace staffmerge

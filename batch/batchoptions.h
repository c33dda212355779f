#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "layout/filelayout.h"
#include "merge/joinkey.h"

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
    std::optional<std::filesystem::path> leaversReport;
    bool summary = false;
    // --as-of=DATE: an exit date before this ISO date has passed; today when not given.
    std::optional<std::string> asOf;
    // --all-left: the employee list is one of leavers, as HR sends it.
    bool allLeft = false;
    // --ignore-case: logon names compared without regard to case.
    bool ignoreCase = false;
    // --columns, --master-column, --ad-column: where the columns the merge uses are found;
    // --master-sheet, --ad-sheet: which sheet of a workbook is read.
    ColumnRules columns;
    // --match: what the join compares; by the rule of ChooseJoinKey when not given.
    std::optional<MatchKey> match;

    // Whether ZIEL or a report is `-`: the messages then go to standard error.
    [[nodiscard]] bool WritesStandardOutput() const;
};

// A command line the program cannot run; the message says what is wrong with it.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Options come before the three files, in the GNU form: `--unmatched FILE` or
// `--unmatched=FILE`, and `--` ends them. Throws UsageError for an unknown option, a missing or
// surplus value, a date of --as-of that is no YYYY-MM-DD of the calendar, --help or --version
// beside other arguments, a column named for an unknown role or
// beside --columns=positions, the wrong number of files, or `-` (IsStandardStream) for both MASTER
// and AD or for more than one of ZIEL and the reports. Whether
// a report would overwrite another file of the run is the run's own check (FilesOfTheRun).
// The arguments are as the system hands them over: bytes on Linux, UTF-16 on Windows.
[[nodiscard]] BatchOptions ParseBatchArguments(std::span<const std::filesystem::path> arguments);

}  // namespace staffmerge

#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "layout/filelayout.h"
#include "merge/keycolumns.h"

namespace staffmerge {

// What the join compares: the logon name, or what an HR list knows its people by.
enum class MatchKey { kLogon, kEmployeeId, kMail };

// The key of a join and how it compares.
struct JoinKey {
    MatchKey key = MatchKey::kLogon;
    KeyColumns columns;
    // Addresses compare without regard to case.
    bool ignoreCase = false;
};

// The key the two files are joined on, as the call asks (`asked`) or else by the rule: the logon
// name where the employee list has one (a list read by position always has); failing that, the
// personnel number where both files name one; failing that, the e-mail address where both have
// one (the export's sign-in name counting as its address where it has no mail column); failing
// all, the logon name, which then joins nobody. A key asked for that a file lacks is a
// ColumnNotFoundError naming that file.
[[nodiscard]] JoinKey ChooseJoinKey(const FileLayout& employeeList,
                                    const FileLayout& directoryExport,
                                    std::optional<MatchKey> asked,
                                    const std::filesystem::path& employeeListFile,
                                    const std::filesystem::path& directoryExportFile);

// "Verknüpft über Personalnummer": said whenever the key is not the logon name; empty otherwise.
[[nodiscard]] std::string JoinKeyNotice(const JoinKey& key);

}  // namespace staffmerge

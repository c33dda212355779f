#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "layout/columnroles.h"
#include "layout/filelayout.h"

namespace staffmerge {

// A header line's names, cut at one separator: as the file has them, and as they are compared.
struct HeaderNames {
    std::vector<std::string> shown;
    std::vector<std::string> comparable;
};

// A header line may be any line of any length, a whole file of separators even: only so many of
// its names are looked at, and only so much of each, far more than any directory tool writes.
inline constexpr size_t kMostHeaderColumns = 1024;

// The names of a header record's fields, as read.
[[nodiscard]] HeaderNames HeaderNamesOf(std::span<const std::string_view> fields);

// The header that starts `text` and the row below it, read at `separator` as a file read by
// name is read (on a copy of the first bytes, enough for any header): the names, how many fields
// each has, and how many ';' each holds outside quoted fields.
struct FirstRecords {
    HeaderNames names;
    size_t headerFields = 0;
    size_t headerSemicolons = 0;
    size_t rowFields = 0;
    size_t rowSemicolons = 0;
};

[[nodiscard]] FirstRecords FirstRecordsAt(std::string_view text, char separator);

// Whether a file whose first records these are, read at a tab or ',', may be cut there: its
// header holds that separator and no ';' outside quoted fields, and the row below holds no more
// ';' outside them than that separator, as a title line above rows cut at ';' would.
[[nodiscard]] bool MayBeCutAt(const FirstRecords& records);

// The column `rules` name for the role `role` (a ColumnRole's key) of `input`, or null.
[[nodiscard]] const NamedColumn* NamedColumnFor(const ColumnRules& rules, InputFile input,
                                                std::string_view role);

// Where the header names each role of `input`, in the order of RolesOf. A role whose name stands
// at the role's place in the fixed layout takes that column, whatever other columns carry its
// names too. A column named for a role in `rules` replaces the role's own names; when the header
// lacks it, the role's `taken.column` stays -1 and `namedOnCommandLine` says so.
[[nodiscard]] std::vector<RoleColumn> RoleColumnsOf(const HeaderNames& header, InputFile input,
                                                    const ColumnRules& rules);

// Whether the header names a logon column: by a logon name, or by one the call named for it.
// The sign-in name alone does not count.
[[nodiscard]] bool NamesLogonColumn(const std::vector<RoleColumn>& roles);

// The role `key` among `roles` when the header names a column for it, else null.
[[nodiscard]] const RoleColumn* NamedRole(const std::vector<RoleColumn>& roles,
                                          std::string_view key);

// Whether the header names a personnel number or an e-mail address, the keys HR keeps its people
// by.
[[nodiscard]] bool NamesAnHrKey(const std::vector<RoleColumn>& roles);

// Whether the header names any of the input's columns at all.
[[nodiscard]] bool NamesAnyRole(const std::vector<RoleColumn>& roles);

// Whether these role columns move the file off the fixed layout. Only roles whose names all
// stand off their places count: the logon name off its place; or another role off its place
// beside a logon column (a logon name anywhere, or failing that the sign-in name).
// In the employee list, a header that names no logon column but a personnel number or an e-mail
// address, and no column at its fixed place, moves it too: HR keeps its people by those.
[[nodiscard]] bool MovesOffTheFixedLayout(const std::vector<RoleColumn>& roles, InputFile input);

}  // namespace staffmerge

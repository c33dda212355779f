#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace staffmerge {

// The two files a merge reads.
enum class InputFile { kEmployeeList, kDirectoryExport };

// A column the merge uses, and the names that the tools which write such files give it.
struct ColumnRole {
    std::string_view key;    // how the command line names it
    std::string_view label;  // how the messages name it, in German: see ShownLabel
    int column;              // where the fixed layout has it
    // Header names that mean this column, as ComparableHeaderName gives them.
    std::span<const std::string_view> headerNames;
    // Names taken only when the header has none of `headerNames`: a column that may hold what
    // the role needs, but is not the one a file with both means.
    std::span<const std::string_view> lastResortNames = {};
    // Whether the merge takes the column. The others (the export's display name, whether an
    // account is enabled, when it last signed in) only tell the people who reconcile the lists:
    // they never move a file off the fixed layout, and one the header lacks is no news.
    bool merged = true;
};

// The place of a role whose column takes none of the table's own: the parts of a name, which make
// the name's cell together.
inline constexpr int kNoPlace = 1 << 20;

// The roles of an input's columns, the logon name first.
[[nodiscard]] std::span<const ColumnRole> RolesOf(InputFile input);

// The role's label in the user's language.
[[nodiscard]] std::string ShownLabel(const ColumnRole& role);

// The role `key` names in `input`, or null.
[[nodiscard]] const ColumnRole* FindRole(InputFile input, std::string_view key);

// A header name as it is compared: in UTF-8 (a name that is no UTF-8 read in the ANSI code page,
// as the grids show it, so a Windows-1252 header's "Prénom" is "prénom"), ASCII letters in lower
// case, without blanks, '-' and '_', and without a leading `profile.` (Okta's `profile.login` is
// `login`).
[[nodiscard]] std::string ComparableHeaderName(std::string_view name);

// The forms a name typed by the user is compared in: as typed (UTF-8), and as a file in the
// system's ANSI code page would hold it, so a name typed with an umlaut finds a Windows-1252
// header's column.
[[nodiscard]] std::vector<std::string> ComparableForms(std::string_view typed);

}  // namespace staffmerge

#pragma once

#include <string>
#include <string_view>

#include "layout/columns.h"
#include "layout/recordlines.h"
#include "merge/nearmisses.h"
#include "tablestore/stringtable.h"

namespace staffmerge {

// A hint put in words: "fast gleich: " before the entry's logon name, and after it the entry's
// line in the export and what differs, e.g. ", Zeile 7, nur Gross-/Kleinschreibung", with
// ", und 2 weitere" when more entries fit. The words are ASCII, so they read the same in a report
// whatever encoding its other fields are in; the logon name is the export's bytes, which each
// front end shows its own way (a report as they are, the window decoded as its cells).
struct NearMissText {
    std::string lead;
    std::string_view logon;
    std::string rest;
};

// Whose words a hint is in: the report's, a file format and German in every language, or the
// user's, where the window shows it.
enum class HintWords { kReport, kUserLanguage };

// For an entry of `directory`, whose rows start on the lines `lines` says, named by its key
// column `keyColumn` (the logon name, unless the join compared another column).
[[nodiscard]] NearMissText DescribeNearMiss(const NearMiss& miss, const StringTable& directory,
                                            const RecordLines& lines,
                                            HintWords words = HintWords::kReport,
                                            int keyColumn = columns::kDirectoryLogon);

// The relaxations' names, e.g. "Gross-/Kleinschreibung und Domain (DOMAIN\user)".
[[nodiscard]] std::string RelaxationNames(Relaxations relaxations,
                                          HintWords words = HintWords::kReport);

}  // namespace staffmerge

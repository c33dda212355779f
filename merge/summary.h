#pragma once

#include <array>
#include <string_view>

#include "merge/joinresults.h"

namespace staffmerge {

// One count of the join, with the words that name it (UTF-8).
struct SummaryFigure {
    std::string_view label;
    int value;
};

// The five counts of the join in the order and words both front ends show them: employees,
// merged, without a directory entry, directory entries without an employee, duplicate logon
// names in the directory.
[[nodiscard]] inline std::array<SummaryFigure, 5> SummaryOf(const JoinResults& join) {
    return {{
        {"Mitarbeiter", join.EmployeeCount()},
        {"Zusammengeführt", join.MergedCount()},
        {"Ohne Verzeichniseintrag", join.UnmatchedCount()},
        {"Verzeichniseinträge ohne Mitarbeiter", join.UnclaimedCount()},
        {"Doppelte Anmeldenamen im Verzeichnis", join.ShadowedCount()},
    }};
}

}  // namespace staffmerge

#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "merge/joinresults.h"

namespace staffmerge {

// One count of the join, with the words that name it (UTF-8).
struct SummaryFigure {
    std::string_view label;
    int value;
};

// The counts of the join in the order and words both front ends show them: employees, merged,
// without a directory entry and of those, how many have a hint (an entry whose logon name is
// written otherwise), directory entries without an employee and, when the export says which
// accounts are enabled, how many of those are, duplicate logon names in the directory.
[[nodiscard]] inline std::vector<SummaryFigure> SummaryOf(
    const JoinResults& join, std::optional<int> enabledUnclaimed = std::nullopt) {
    std::vector<SummaryFigure> figures = {
        {"Mitarbeiter", join.EmployeeCount()},
        {"Zusammengeführt", join.MergedCount()},
        {"Ohne Verzeichniseintrag", join.UnmatchedCount()},
        {"davon mit ähnlichem Anmeldenamen", join.NearMissesFound().Count()},
        {"Verzeichniseinträge ohne Mitarbeiter", join.UnclaimedCount()},
    };
    if (enabledUnclaimed) {
        figures.push_back({"Aktive Konten ohne Mitarbeiter", *enabledUnclaimed});
    }
    figures.push_back({"Doppelte Anmeldenamen im Verzeichnis", join.ShadowedCount()});
    return figures;
}

}  // namespace staffmerge

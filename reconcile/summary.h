#pragma once

#include <optional>
#include <string>
#include <vector>

#include "merge/joinresults.h"
#include "texts/translated.h"

namespace staffmerge {

// One count of the join, with the words that name it (UTF-8, in the user's language).
struct SummaryFigure {
    std::string label;
    int value;
};

// The counts of the join in the order and words both front ends show them: employees, merged,
// without a directory entry and of those, how many have a hint (an entry whose logon name is
// written otherwise), directory entries without an employee and, when the export says which
// accounts are enabled, how many of those are, duplicate logon names in the directory; last, when
// the employee list says who has left, how many of them are merged with an enabled account.
[[nodiscard]] inline std::vector<SummaryFigure> SummaryOf(
    const JoinResults& join, std::optional<int> enabledUnclaimed = std::nullopt,
    std::optional<int> enabledLeavers = std::nullopt) {
    std::vector<SummaryFigure> figures = {
        {Translated("Summary", "Mitarbeiter"), join.EmployeeCount()},
        {Translated("Summary", "Zusammengeführt"), join.MergedCount()},
        {Translated("Summary", "Ohne Verzeichniseintrag"), join.UnmatchedCount()},
        {Translated("Summary", "davon mit ähnlichem Anmeldenamen"), join.NearMissesFound().Count()},
        {Translated("Summary", "Verzeichniseinträge ohne Mitarbeiter"), join.UnclaimedCount()},
    };
    if (enabledUnclaimed) {
        figures.push_back(
            {Translated("Summary", "Aktive Konten ohne Mitarbeiter"), *enabledUnclaimed});
    }
    figures.push_back(
        {Translated("Summary", "Doppelte Anmeldenamen im Verzeichnis"), join.ShadowedCount()});
    if (enabledLeavers) {
        figures.push_back(
            {Translated("Summary", "Ausgetretene mit aktivem Konto"), *enabledLeavers});
    }
    return figures;
}

}  // namespace staffmerge

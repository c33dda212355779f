#include "merge/caselessmatch.h"

#include <string>
#include <vector>

#include "layout/columns.h"
#include "merge/casefold.h"
#include "merge/loosekeyindex.h"

namespace staffmerge {

void MatchIgnoringCase(const StringTable& employees, const StringTable& directory,
                       JoinResults& results, const HashSeed& seed) {
    LooseKeyIndex names(seed);
    names.Reserve(directory.RowCount());
    // The first row of each folded name, by its number in `names`.
    std::vector<int> firstRows;
    std::string folded;
    for (int row = 1; row < directory.RowCount(); ++row) {
        folded.assign(directory.Cell(results.Key().directory, row));
        if (folded.empty()) {
            continue;
        }
        FoldCase(folded);
        const auto name = static_cast<size_t>(names.Add(folded));
        if (name < firstRows.size()) {
            results.RecordShadowed(row, firstRows[name]);
        } else {
            firstRows.push_back(row);
        }
    }
    for (int row = 1; row < employees.RowCount(); ++row) {
        folded.assign(employees.Cell(results.Key().employee, row));
        FoldCase(folded);
        if (const int name = folded.empty() ? -1 : names.Find(folded); name >= 0) {
            results.RecordMatch(row, firstRows[static_cast<size_t>(name)]);
        }
    }
}

}  // namespace staffmerge

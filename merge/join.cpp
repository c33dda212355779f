#include "merge/join.h"

#include <stdexcept>

#include "layout/columns.h"
#include "merge/logonindex.h"

namespace staffmerge {

JoinResults Join(const StringTable& employees, const StringTable& directory) {
    JoinResults results(employees.RowCount(), directory.RowCount());
    const LogonIndex index(directory, &results);
    index.ForEachMatch(employees, columns::kLogon, [&](int employee, int entry) {
        if (entry != 0) {
            results.RecordMatch(employee, entry);
        }
    });
    return results;
}

void ExpectJoinOf(const JoinResults& join, const StringTable& employees,
                  const StringTable& directory) {
    if (!join.IsForRowCounts(employees.RowCount(), directory.RowCount())) {
        throw std::logic_error("Die Zuordnung passt nicht zu den Tabellen");
    }
}

}  // namespace staffmerge

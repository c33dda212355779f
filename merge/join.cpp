#include "merge/join.h"

#include "merge/columns.h"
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

}  // namespace staffmerge

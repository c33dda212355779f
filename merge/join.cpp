#include "merge/join.h"

#include <stdexcept>

#include "layout/columns.h"
#include "merge/logonindex.h"

namespace staffmerge {

JoinResults Join(const StringTable& employees, const StringTable& directory) {
    return *JoinUnlessStopped(employees, directory, {});
}

std::optional<JoinResults> JoinUnlessStopped(const StringTable& employees,
                                             const StringTable& directory,
                                             const std::stop_token& stop) {
    JoinResults results(employees.RowCount(), directory.RowCount());
    const LogonIndex index(directory, &results, stop);
    // A stop once asked stays asked, so asked now, the index may lack rows; asked after the
    // index, the matches may.
    if (stop.stop_requested()) {
        return std::nullopt;
    }
    index.ForEachMatch(
        employees, columns::kLogon,
        [&](int employee, int entry) {
            if (entry != 0) {
                results.RecordMatch(employee, entry);
            }
        },
        stop);
    if (stop.stop_requested()) {
        return std::nullopt;
    }
    return results;
}

void ExpectJoinOf(const JoinResults& join, const StringTable& employees,
                  const StringTable& directory) {
    if (!join.IsForRowCounts(employees.RowCount(), directory.RowCount())) {
        throw std::logic_error("Die Zuordnung passt nicht zu den Tabellen");
    }
}

}  // namespace staffmerge

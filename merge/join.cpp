#include "merge/join.h"

#include <stdexcept>

#include "layout/columns.h"
#include "merge/logonindex.h"

namespace staffmerge {
namespace {

std::optional<JoinResults> JoinWith(const StringTable& employees, const StringTable& directory,
                                    const JoinRules& rules, const std::stop_token& stop) {
    JoinResults results(employees.RowCount(), directory.RowCount(), rules.key);
    {
        const LogonIndex index(directory, &results, stop, rules.seed, rules.key.directory,
                               rules.ignoreCase);
        // A stop once asked stays asked, so asked now, the index may lack rows; asked after the
        // index, the matches may.
        if (stop.stop_requested()) {
            return std::nullopt;
        }
        index.ForEachMatch(
            employees, rules.key.employee,
            [&](int employee, int entry) {
                if (entry != 0) {
                    results.RecordMatch(employee, entry);
                }
            },
            stop);
    }
    if (stop.stop_requested()) {
        return std::nullopt;
    }
    if (rules.findNearMisses != nullptr) {
        // Not stopped on the way: even at capacity with everyone left out it takes about a second
        // of processor time (docs/benchmarks.md); the stop is looked at once it is done.
        results.RecordNearMisses(rules.findNearMisses(
            employees, directory, results, rules.ignoreCase ? kCaseRelaxed : 0, rules.seed));
        if (stop.stop_requested()) {
            return std::nullopt;
        }
    }
    return results;
}

}  // namespace

JoinResults Join(const StringTable& employees, const StringTable& directory) {
    return *JoinWith(employees, directory, {}, {});
}

JoinResults JoinUnderRules(const StringTable& employees, const StringTable& directory,
                           const JoinRules& rules) {
    return *JoinWith(employees, directory, rules, {});
}

std::optional<JoinResults> JoinUnlessStopped(const StringTable& employees,
                                             const StringTable& directory,
                                             const std::stop_token& stop, const JoinRules& rules) {
    return JoinWith(employees, directory, rules, stop);
}

void ExpectJoinOf(const JoinResults& join, const StringTable& employees,
                  const StringTable& directory) {
    if (!join.IsForRowCounts(employees.RowCount(), directory.RowCount())) {
        throw std::logic_error("Die Zuordnung passt nicht zu den Tabellen");
    }
}

}  // namespace staffmerge

#pragma once

#include <algorithm>
#include <vector>

#include "merge/relaxations.h"

namespace staffmerge {

// An employee row the join left out, and the directory entry whose logon name is the same under
// some relaxations: a hint at why it was left out, never a match.
struct NearMiss {
    int employeeRow = 0;
    // The first such entry in the export's order.
    int entryRow = 0;
    // How many further entries fit as well.
    int othersCount = 0;
    // The fewest that make the two names the same.
    Relaxations relaxations = 0;
};

// The hints of a join, by employee row.
class NearMisses {
public:
    void Reserve(int count) { misses_.reserve(static_cast<size_t>(count)); }
    // Rows are added in ascending order.
    void Add(const NearMiss& miss) { misses_.push_back(miss); }

    [[nodiscard]] int Count() const noexcept { return static_cast<int>(misses_.size()); }
    // The hint for the employee row, or nullptr when it has none.
    [[nodiscard]] const NearMiss* Of(int employeeRow) const {
        const auto found =
            std::lower_bound(misses_.begin(), misses_.end(), employeeRow,
                             [](const NearMiss& miss, int row) { return miss.employeeRow < row; });
        return found != misses_.end() && found->employeeRow == employeeRow ? &*found : nullptr;
    }

private:
    // Only rows with a hint, which are few unless a whole list was written otherwise.
    std::vector<NearMiss> misses_;
};

}  // namespace staffmerge

#include "commands/joinresults.h"

#include <algorithm>

namespace staffmerge {

JoinResults::JoinResults(int employeeRows, int directoryRows)
    : merged_(static_cast<size_t>(std::max(employeeRows, 0))),
      claimed_(static_cast<size_t>(std::max(directoryRows, 0))) {}

int JoinResults::UnclaimedCount() const noexcept {
    return static_cast<int>(std::count(claimed_.begin() + std::min<size_t>(claimed_.size(), 1),
                                       claimed_.end(), uint8_t{0}));
}

void JoinResults::RecordShadowed(int row, int countingRow) {
    shadowed_.push_back({row, countingRow});
}

bool JoinResults::IsUnmatched(int employeeRow) const {
    return IsBelowHeader(merged_, employeeRow) && merged_[static_cast<size_t>(employeeRow)] == 0;
}

bool JoinResults::IsUnclaimed(int directoryRow) const {
    return IsBelowHeader(claimed_, directoryRow) &&
           claimed_[static_cast<size_t>(directoryRow)] == 0;
}

int JoinResults::CountingRowOf(int directoryRow) const {
    const auto found =
        std::lower_bound(shadowed_.begin(), shadowed_.end(), directoryRow,
                         [](const Shadowed& shadowed, int row) { return shadowed.row < row; });
    return found != shadowed_.end() && found->row == directoryRow ? found->countingRow : 0;
}

}  // namespace staffmerge

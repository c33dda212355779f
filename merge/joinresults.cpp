#include "merge/joinresults.h"

#include <algorithm>
#include <bit>

namespace staffmerge {

JoinResults::JoinResults(int employeeRows, int directoryRows, KeyColumns key)
    : key_(key),
      entryOf_(static_cast<size_t>(std::max(employeeRows, 0))),
      claimed_((static_cast<size_t>(std::max(directoryRows, 0)) + 63) / 64),
      directoryRows_(std::max(directoryRows, 0)) {}

int JoinResults::UnclaimedCount() const noexcept {
    // Row 0 is never claimed, so every bit set is a row below the header.
    int claimed = 0;
    for (const uint64_t bits : claimed_) {
        claimed += std::popcount(bits);
    }
    return DirectoryCount() - claimed;
}

void JoinResults::RecordShadowed(int row, int winningRow) {
    shadowed_.push_back({row, winningRow});
}

bool JoinResults::IsUnmatched(int employeeRow) const {
    return IsBelowHeader(entryOf_, employeeRow) && entryOf_[static_cast<size_t>(employeeRow)] == 0;
}

bool JoinResults::IsUnclaimed(int directoryRow) const {
    if (directoryRow < 1 || directoryRow >= directoryRows_) {
        return false;
    }
    const auto row = static_cast<size_t>(directoryRow);
    return (claimed_[row / 64] & (uint64_t{1} << (row % 64))) == 0;
}

int JoinResults::WinningRowOf(int directoryRow) const {
    const auto found =
        std::lower_bound(shadowed_.begin(), shadowed_.end(), directoryRow,
                         [](const Shadowed& shadowed, int row) { return shadowed.row < row; });
    return found != shadowed_.end() && found->row == directoryRow ? found->winningRow : 0;
}

}  // namespace staffmerge

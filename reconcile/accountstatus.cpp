#include "reconcile/accountstatus.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

#include "layout/columnroles.h"
#include "reconcile/calendardate.h"
#include "texttools/isodate.h"

namespace staffmerge {
namespace {

constexpr std::string_view kEnabledKey = "enabled";
constexpr std::string_view kLastSignInKey = "lastsignin";
// The LDAP attribute's flag that disables an account.
constexpr uint64_t kAccountDisabled = 0x2;

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lower;
}

template <typename Number>
std::optional<Number> NumberOf(std::string_view digits) {
    Number value{};
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

AccountStatusColumns AccountStatusColumnsOf(const FileLayout& directoryExport) {
    AccountStatusColumns status;
    if (!directoryExport.byName) {
        return status;
    }
    for (const RoleColumn& found : directoryExport.roles) {
        if (found.taken.column < 0) {
            continue;
        }
        if (found.role->key == kEnabledKey) {
            status.enabled = found.role->column;
            status.enabledAsControlFlags =
                ComparableHeaderName(found.taken.name) == "useraccountcontrol";
        } else if (found.role->key == kLastSignInKey) {
            status.lastSignIn = found.role->column;
        }
    }
    return status;
}

AccountState AccountStateOf(std::string_view cell, bool asControlFlags) {
    if (asControlFlags) {
        const std::optional<uint64_t> flags = NumberOf<uint64_t>(cell);
        if (!flags) {
            return AccountState::kUnknown;
        }
        return (*flags & kAccountDisabled) != 0 ? AccountState::kDisabled : AccountState::kEnabled;
    }
    const std::string word = Lower(cell);
    for (const std::string_view yes : {"true", "wahr", "ja", "yes", "1", "aktiv", "enabled"}) {
        if (word == yes) {
            return AccountState::kEnabled;
        }
    }
    for (const std::string_view no :
         {"false", "falsch", "nein", "no", "0", "deaktiviert", "disabled", "inaktiv"}) {
        if (word == no) {
            return AccountState::kDisabled;
        }
    }
    return AccountState::kUnknown;
}

std::string SignInDateOf(std::string_view cell) {
    if (cell.empty()) {
        return {};
    }
    // A Windows file time: 100-nanosecond steps since 1601-01-01; 0 and the largest value mean
    // never.
    if (std::all_of(cell.begin(), cell.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        const std::optional<uint64_t> fileTime = NumberOf<uint64_t>(cell);
        constexpr uint64_t kNever = 0x7FFFFFFFFFFFFFFF;
        if (!fileTime || *fileTime == 0 || *fileTime >= kNever || cell.size() < 15) {
            return {};
        }
        constexpr int64_t kDaysFrom1601To1970 = 134774;
        constexpr uint64_t kStepsADay = 864000000000;
        return IsoDateOfDays(static_cast<int64_t>(*fileTime / kStepsADay) - kDaysFrom1601To1970);
    }
    // PowerShell writes its dates with slashes in the US form.
    return IsoDateOf(cell, SlashOrder::kMonthFirst);
}

AccountState AccountStateOfRow(const StringTable& directory, int row,
                               const AccountStatusColumns& status) {
    if (!status.SaysEnabled()) {
        return AccountState::kUnknown;
    }
    return AccountStateOf(directory.Cell(status.enabled, row), status.enabledAsControlFlags);
}

std::optional<int> EnabledUnclaimedCount(const StringTable& directory, const JoinResults& results,
                                         const AccountStatusColumns& status) {
    if (!status.SaysEnabled()) {
        return std::nullopt;
    }
    int count = 0;
    for (int row = 1; row < directory.RowCount(); ++row) {
        count += IsEnabledUnclaimed(directory, results, row, status);
    }
    return count;
}

bool IsEnabledUnclaimed(const StringTable& directory, const JoinResults& results, int row,
                        const AccountStatusColumns& status) {
    return results.IsUnclaimed(row) && results.WinningRowOf(row) == 0 &&
           AccountStateOfRow(directory, row, status) == AccountState::kEnabled;
}

std::string_view AccountStateWord(AccountState state) {
    switch (state) {
        case AccountState::kEnabled:
            return "aktiv";
        case AccountState::kDisabled:
            return "deaktiviert";
        case AccountState::kUnknown:
            break;
    }
    return {};
}

}  // namespace staffmerge

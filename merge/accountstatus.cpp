#include "merge/accountstatus.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "layout/columnroles.h"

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

// Days since 1970-01-01 as a civil date (Howard Hinnant's days_from_civil, inverted).
std::string IsoDateOfDays(int64_t days) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shifted = (5 * dayOfYear + 2) / 153;
    const int64_t day = dayOfYear - (153 * shifted + 2) / 5 + 1;
    const int64_t month = shifted < 10 ? shifted + 3 : shifted - 9;
    const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%04lld-%02lld-%02lld", static_cast<long long>(year),
                  static_cast<long long>(month), static_cast<long long>(day));
    return text.data();
}

std::string IsoDate(int year, int month, int day) {
    if (year < 1601 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) {
        return {};
    }
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02d-%02d", year, month, day);
    return text.data();
}

// "15.03.2024 08:12:33" (German) or "3/15/2024 8:12:33 AM" (US): the date before the first blank.
std::string IsoDateOfDayMonthYear(std::string_view date, char separator, bool monthFirst) {
    const size_t first = date.find(separator);
    const size_t second = date.find(separator, first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos) {
        return {};
    }
    const auto a = NumberOf<int>(date.substr(0, first));
    const auto b = NumberOf<int>(date.substr(first + 1, second - first - 1));
    const auto year = NumberOf<int>(date.substr(second + 1));
    if (!a || !b || !year) {
        return {};
    }
    return monthFirst ? IsoDate(*year, *a, *b) : IsoDate(*year, *b, *a);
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
    const std::string_view date = cell.substr(0, cell.find_first_of(" T"));
    if (date.size() == 10 && date[4] == '-' && date[7] == '-') {
        const auto year = NumberOf<int>(date.substr(0, 4));
        const auto month = NumberOf<int>(date.substr(5, 2));
        const auto day = NumberOf<int>(date.substr(8, 2));
        return year && month && day ? IsoDate(*year, *month, *day) : std::string();
    }
    if (date.find('.') != std::string_view::npos) {
        return IsoDateOfDayMonthYear(date, '.', false);
    }
    if (date.find('/') != std::string_view::npos) {
        return IsoDateOfDayMonthYear(date, '/', true);
    }
    return {};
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

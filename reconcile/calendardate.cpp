#include "reconcile/calendardate.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace staffmerge {
namespace {

std::optional<int> NumberOf(std::string_view digits) {
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
        return std::nullopt;
    }
    return value;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[static_cast<size_t>(month - 1)];
}

std::string IsoDate(int year, int month, int day) {
    if (year < 1601 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month)) {
        return {};
    }
    std::array<char, 48> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02d-%02d", year, month, day);
    return text.data();
}

// The date before the time of day, if any.
std::string_view DatePart(std::string_view cell) {
    return cell.substr(0, cell.find_first_of(" T"));
}

struct ThreeNumbers {
    int first;
    int second;
    int third;
};

// "15.03.2024" or "3/15/2024": three numbers between two separators.
std::optional<ThreeNumbers> ThreeNumbersOf(std::string_view date, char separator) {
    const size_t first = date.find(separator);
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    const size_t second = date.find(separator, first + 1);
    if (second == std::string_view::npos) {
        return std::nullopt;
    }
    const auto a = NumberOf(date.substr(0, first));
    const auto b = NumberOf(date.substr(first + 1, second - first - 1));
    const auto year = NumberOf(date.substr(second + 1));
    if (!a || !b || !year) {
        return std::nullopt;
    }
    return ThreeNumbers{*a, *b, *year};
}

}  // namespace

std::string IsoDateOf(std::string_view cell, SlashOrder slashOrder) {
    const std::string_view date = DatePart(cell);
    if (date.size() == 10 && date[4] == '-' && date[7] == '-') {
        const auto year = NumberOf(date.substr(0, 4));
        const auto month = NumberOf(date.substr(5, 2));
        const auto day = NumberOf(date.substr(8, 2));
        return year && month && day ? IsoDate(*year, *month, *day) : std::string();
    }
    if (const auto german = ThreeNumbersOf(date, '.')) {
        return IsoDate(german->third, german->second, german->first);
    }
    if (const auto slashed = ThreeNumbersOf(date, '/')) {
        return slashOrder == SlashOrder::kMonthFirst
                   ? IsoDate(slashed->third, slashed->first, slashed->second)
                   : IsoDate(slashed->third, slashed->second, slashed->first);
    }
    return {};
}

std::optional<SlashDateParts> SlashDatePartsOf(std::string_view cell) {
    const auto slashed = ThreeNumbersOf(DatePart(cell), '/');
    if (!slashed) {
        return std::nullopt;
    }
    return SlashDateParts{slashed->first, slashed->second};
}

bool IsIsoDate(std::string_view text) {
    return text.size() == 10 && text[4] == '-' && text[7] == '-' &&
           !IsoDateOf(text, SlashOrder::kMonthFirst).empty();
}

}  // namespace staffmerge

#include "workbook/cellvalue.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "texttools/isodate.h"

namespace staffmerge {

namespace {

constexpr int kSignificantDigits = 15;
constexpr double kLargestPlain = 1e15;
// Below this, General shows an exponent rather than a long run of zeros after the point.
constexpr double kSmallestPlain = 1e-9;
constexpr int64_t kSecondsPerDay = 86400;
// 9999-12-31, the last day Excel shows; later serials show as a number.
constexpr double kLastSerial = 2958465.0;

// A plain integer that General shows digit for digit: no sign but '-', no leading zero, no
// point, at most 15 digits. The commonest number cell of all, an ID, takes no conversion.
bool IsPlainInteger(std::string_view value) {
    std::string_view digits = value;
    if (digits.starts_with('-')) {
        digits.remove_prefix(1);
    }
    if (digits.empty() || digits.size() > static_cast<size_t>(kSignificantDigits) ||
        (digits[0] == '0' && digits.size() > 1)) {
        return false;
    }
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return !(value == "-0");
}

void AppendTwoDigits(int64_t value, std::string& out) {
    out += static_cast<char>('0' + value / 10);
    out += static_cast<char>('0' + value % 10);
}

// The civil date of a count of days from 1970-01-01.
void AppendCivilDate(int64_t days, std::string& out) {
    out += IsoDateOfDays(days);
}

constexpr int64_t kDays1899_12_30 = -25569;  // from 1970-01-01
constexpr int64_t kDays1904_01_01 = -24107;
constexpr int64_t kLotusLeapDay = 60;

void AppendSerialDate(int64_t day, DateSystem system, std::string& out) {
    if (system == DateSystem::k1904) {
        AppendCivilDate(kDays1904_01_01 + day, out);
    } else if (day == kLotusLeapDay) {
        out += "1900-02-29";
    } else if (day == 0) {
        out += "1900-01-00";  // as Excel shows serial 0
    } else {
        // Before the day that never was, serials count one day later than after it.
        AppendCivilDate(kDays1899_12_30 + day + (day < kLotusLeapDay ? 1 : 0), out);
    }
}

void AppendClock(int64_t hours, int64_t secondsOfHour, std::string& out) {
    if (hours >= 100) {
        out += std::to_string(hours);
    } else {
        AppendTwoDigits(hours, out);
    }
    out += ':';
    AppendTwoDigits(secondsOfHour / 60, out);
    out += ':';
    AppendTwoDigits(secondsOfHour % 60, out);
}

bool AppendPointInTime(double serial, NumberKind kind, DateSystem system, std::string& out) {
    if (!(serial >= 0.0 && serial < kLastSerial + 1.0)) {
        return false;
    }
    const auto seconds = static_cast<int64_t>(std::llround(serial * kSecondsPerDay));
    const int64_t day = seconds / kSecondsPerDay;
    const int64_t secondsOfDay = seconds % kSecondsPerDay;
    switch (kind) {
        case NumberKind::kDate:
            AppendSerialDate(day, system, out);
            return true;
        case NumberKind::kDateTime:
            AppendSerialDate(day, system, out);
            out += ' ';
            AppendClock(secondsOfDay / 3600, secondsOfDay % 3600, out);
            return true;
        case NumberKind::kTime:
            AppendClock(secondsOfDay / 3600, secondsOfDay % 3600, out);
            return true;
        case NumberKind::kElapsedTime:
            AppendClock(seconds / 3600, seconds % 3600, out);
            return true;
        case NumberKind::kNumber:
            break;
    }
    return false;
}

// Drops the zeros a fixed or scientific form ends its fraction with, and the point they leave.
void TrimFraction(std::string& digits) {
    if (digits.find('.') == std::string::npos) {
        return;
    }
    while (digits.back() == '0') {
        digits.pop_back();
    }
    if (digits.back() == '.') {
        digits.pop_back();
    }
}

}  // namespace

void AppendGeneralNumber(double number, std::string& out) {
    if (!std::isfinite(number)) {
        out += "#NUM!";
        return;
    }
    if (number == 0.0) {
        out += '0';
        return;
    }
    // Rounded to 15 significant digits first, as Excel keeps them; the shortest form of that.
    char text[64];
    auto result = std::to_chars(text, text + sizeof text, number, std::chars_format::scientific,
                                kSignificantDigits - 1);
    double rounded = number;
    std::from_chars(text, result.ptr, rounded);
    const double magnitude = std::fabs(rounded);
    if (magnitude < kLargestPlain && magnitude >= kSmallestPlain) {
        result = std::to_chars(text, text + sizeof text, rounded, std::chars_format::fixed);
        out.append(text, result.ptr);
        return;
    }
    // 1.5E+20, 1E-10: the mantissa's shortest form, a signed exponent of at least two digits.
    result = std::to_chars(text, text + sizeof text, rounded, std::chars_format::scientific);
    std::string mantissa(text, result.ptr);
    const size_t e = mantissa.find('e');
    const int exponent = std::atoi(mantissa.c_str() + e + 1);
    mantissa.erase(e);
    TrimFraction(mantissa);
    out += mantissa;
    out += exponent < 0 ? "E-" : "E+";
    const int digits = std::abs(exponent);
    if (digits < 10) {
        out += '0';
    }
    out += std::to_string(digits);
}

void AppendNumberCell(std::string_view value, NumberKind kind, DateSystem system,
                      std::string& out) {
    if (kind == NumberKind::kNumber && IsPlainInteger(value)) {
        out += value;
        return;
    }
    double number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size()) {
        out += value;
        return;
    }
    if (kind != NumberKind::kNumber && AppendPointInTime(number, kind, system, out)) {
        return;
    }
    AppendGeneralNumber(number, out);
}

void AppendIsoDateCell(std::string_view value, std::string& out) {
    constexpr size_t kDateLength = 10;  // 2026-11-30
    constexpr size_t kTimeLength = 8;   // 08:15:00
    out += value.substr(0, kDateLength);
    if (value.size() < kDateLength + 1 + kTimeLength || value[kDateLength] != 'T') {
        return;
    }
    const std::string_view time = value.substr(kDateLength + 1, kTimeLength);
    if (time != "00:00:00") {
        out += ' ';
        out += time;
    }
}

}  // namespace staffmerge

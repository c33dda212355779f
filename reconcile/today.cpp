/*
 * Formats the system clock's local calendar day as text such as 2024-03-05, zero-padded so that
 * text order is date order.
 */
#include "reconcile/today.h"

#include <array>
#include <ctime>

namespace staffmerge {

std::string TodayIsoDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    std::array<char, 16> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%d", &local);
    return text.data();
}

}  // namespace staffmerge

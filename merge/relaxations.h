#pragma once

#include <cstdint>

namespace staffmerge {

// The ways a logon name is written elsewhere for the same account, as bits: letters in another
// case (the directory itself compares without case), a domain before it ("FIRMA\jmueller"), and
// the sign-in form ("jmueller@firma.example"), whose part before '@' is often, but need not be,
// the logon name. Two names the same only under one of them give a hint, never a match.
using Relaxations = uint8_t;
inline constexpr Relaxations kCaseRelaxed = 1;
inline constexpr Relaxations kDomainRelaxed = 2;
inline constexpr Relaxations kSignInRelaxed = 4;
inline constexpr Relaxations kAllRelaxed = kCaseRelaxed | kDomainRelaxed | kSignInRelaxed;
// A personnel number written with leading zeros ("00123" and "123"), for a join on that number
// only.
inline constexpr Relaxations kLeadingZerosRelaxed = 8;

}  // namespace staffmerge

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// The name as the relaxations read it, in `out`: with kDomainRelaxed what follows its last '\',
// with kSignInRelaxed what comes before its first '@' after that, with kCaseRelaxed case-folded
// (FoldCase), with kLeadingZerosRelaxed without its leading zeros. It may be empty, and an empty
// name names nobody.
void LooseLogon(std::string_view logon, Relaxations how, std::string& out);

// The fewest of the `allowed` relaxations besides `given` under which the two names are the same
// and not empty; among as many, case before domain before sign-in. Nothing when not even all of
// them make the names the same.
[[nodiscard]] std::optional<Relaxations> RelaxationsBetween(std::string_view a, std::string_view b,
                                                            Relaxations given = 0,
                                                            Relaxations allowed = kAllRelaxed);

}  // namespace staffmerge

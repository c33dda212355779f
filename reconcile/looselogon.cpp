/*
 * Strips logon names down to what two spellings have in common and finds the smallest set of
 * differences to overlook. RelaxationsBetween runs both names through LooseLogon under one set
 * after another and stops at the first that makes them equal.
 */
#include "reconcile/looselogon.h"

#include <algorithm>
#include <array>

#include "merge/casefold.h"

namespace staffmerge {

void LooseLogon(std::string_view logon, Relaxations how, std::string& out) {
    if ((how & kDomainRelaxed) != 0) {
        if (const size_t backslash = logon.rfind('\\'); backslash != std::string_view::npos) {
            logon.remove_prefix(backslash + 1);
        }
    }
    if ((how & kSignInRelaxed) != 0) {
        logon = logon.substr(0, logon.find('@'));
    }
    if ((how & kLeadingZerosRelaxed) != 0) {
        // A name of zeros only has no other character, so npos is cut to the length and "000"
        // becomes empty.
        logon.remove_prefix(std::min(logon.find_first_not_of('0'), logon.size()));
    }
    out.assign(logon);
    if ((how & kCaseRelaxed) != 0) {
        FoldCase(out);
    }
}

std::optional<Relaxations> RelaxationsBetween(std::string_view a, std::string_view b,
                                              Relaxations given, Relaxations allowed) {
    // Each set of relaxations, fewest first.
    static constexpr std::array<Relaxations, 10> kSets = {
        0,
        kCaseRelaxed,
        kDomainRelaxed,
        kSignInRelaxed,
        kCaseRelaxed | kDomainRelaxed,
        kCaseRelaxed | kSignInRelaxed,
        kDomainRelaxed | kSignInRelaxed,
        kAllRelaxed,
        kLeadingZerosRelaxed,
        kCaseRelaxed | kLeadingZerosRelaxed,
    };
    std::string looseA;
    std::string looseB;
    for (const Relaxations set : kSets) {
        // If case is given, case with domain is skipped, since domain alone was already tried with
        // case added.
        if ((set & given) != 0 || (set & ~allowed) != 0) {
            continue;  // the same as the set without `given`, tried before it; or not for this key
        }
        LooseLogon(a, set | given, looseA);
        LooseLogon(b, set | given, looseB);
        // "A\" and "B\" are both empty without their domains, and must not count as the same name.
        if (!looseA.empty() && looseA == looseB) {
            return set;
        }
    }
    return std::nullopt;
}

}  // namespace staffmerge

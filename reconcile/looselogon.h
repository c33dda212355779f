#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "merge/relaxations.h"

namespace staffmerge {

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

#pragma once

#include "merge/hashseed.h"
#include "merge/joinresults.h"
#include "merge/nearmisses.h"
#include "reconcile/looselogon.h"
#include "tablestore/stringtable.h"

namespace staffmerge {

// The hints for the employees `join` left out whose logon name is not empty: for each, the
// directory entries from row 1 whose logon name is the same as theirs under all relaxations,
// counted, and the first of them named with the fewest relaxations that make the two the same.
// Entries that lose to an earlier one of the same name are passed over: they could never be
// merged. `given` are relaxations the join compared under already, named by no hint.
//
// One pass over the export against an index of the left-out names, built only when someone was
// left out: no cost to a join that merged everyone. The seed is its index's (HashSeed).
[[nodiscard]] NearMisses FindNearMisses(const StringTable& employees, const StringTable& directory,
                                        const JoinResults& join, Relaxations given = 0,
                                        const HashSeed& seed = ProcessHashSeed());

}  // namespace staffmerge

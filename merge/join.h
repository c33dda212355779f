#pragma once

#include <optional>
#include <stop_token>

#include "merge/hashseed.h"
#include "merge/joinresults.h"
#include "merge/keycolumns.h"
#include "merge/nearmisses.h"
#include "merge/relaxations.h"
#include "tablestore/stringtable.h"

namespace staffmerge {

// A search for hints at why employees were left out, run over the join's own results with the
// relaxations it compared under already and its seed: the reconciliation's FindNearMisses, which
// lives in the layer above, so the join runs it only when a front end hands it over.
using NearMissSearch = NearMisses (*)(const StringTable& employees, const StringTable& directory,
                                      const JoinResults& join, Relaxations given,
                                      const HashSeed& seed);

// How the join compares logon names, and what it finds out besides the pairs.
struct JoinRules {
    // Compares logon names without regard to case (FoldCase) instead of byte for byte.
    bool ignoreCase = false;
    // Looks for hints at why employees were left out with this search; with none, no hints.
    NearMissSearch findNearMisses = nullptr;
    // The columns compared.
    KeyColumns key = {};
    // The seed of the indexes' hashes: the process's own; another only where a test shows that
    // the result is the same under any.
    HashSeed seed = ProcessHashSeed();
};

// Joins the two tables on the logon name: for every employee row from row 1 below the row count,
// the first directory row from row 1 with the same logon name, or none; besides, the directory
// rows that lose to an earlier row with their name and those no employee claims. An empty logon
// name names nobody. The Write command and the reports work from the result; the tables are
// never changed. Logon names compare byte for byte, and no hints are looked for.
[[nodiscard]] JoinResults Join(const StringTable& employees, const StringTable& directory);
// The same under other rules. A name of its own, so that Join stays one function a caller can
// pass around.
[[nodiscard]] JoinResults JoinUnderRules(const StringTable& employees, const StringTable& directory,
                                         const JoinRules& rules);

// Join, for a join that may stop being wanted while it runs: once `stop` asks, it gives up at the
// end of its block of rows and returns nothing, never a part of the result.
[[nodiscard]] std::optional<JoinResults> JoinUnlessStopped(const StringTable& employees,
                                                           const StringTable& directory,
                                                           const std::stop_token& stop,
                                                           const JoinRules& rules = {});

// Throws std::logic_error, an internal error, unless `join` has the row counts of these tables:
// results of other tables would pair employees with the wrong entries.
void ExpectJoinOf(const JoinResults& join, const StringTable& employees,
                  const StringTable& directory);

}  // namespace staffmerge

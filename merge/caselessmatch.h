#pragma once

#include "merge/hashseed.h"
#include "merge/joinresults.h"
#include "tablestore/stringtable.h"

namespace staffmerge {

// The join's pairs when logon names (or the key columns of `results`) compare without regard to
// case (FoldCase), recorded in `results`: each employee from row 1 gets the first directory row
// from row 1 whose name folds to the same, and a later row that folds to an earlier one's name
// loses to it. Empty names name nobody. Only on request: the merge compares byte for byte unless
// told otherwise. The seed is its index's (HashSeed).
void MatchIgnoringCase(const StringTable& employees, const StringTable& directory,
                       JoinResults& results, const HashSeed& seed = ProcessHashSeed());

}  // namespace staffmerge

#pragma once

#include <filesystem>
#include <string_view>

#include "fileio/systemcalls.h"
#include "merge/joinresults.h"
#include "tablestore/stringtable.h"

namespace staffmerge {

// What the user is told when the merged file is written.
inline constexpr std::string_view kDoneMessage = "Fertig";

// Writes the merged employee file: the header, then for every employee row from row 1 on whose
// logon name a directory row has, the employee's three fields and the first such directory row's
// six contact fields. Returns what the join found besides: the employees it left out, the
// directory rows nobody took and those that lost to an earlier row with the same logon name.
// Throws IoError; the tables are never changed.
JoinResults WriteCommand(const StringTable& employees, const StringTable& directory,
                         const std::filesystem::path& mergedFile,
                         SystemCalls& calls = RealSystemCalls());

}  // namespace staffmerge

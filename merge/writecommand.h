#pragma once

#include <filesystem>
#include <string>

#include "fileio/systemcalls.h"
#include "merge/joinresults.h"
#include "tablestore/stringtable.h"

namespace staffmerge {

// What the user is told when the merged file is written, in the user's language.
[[nodiscard]] std::string DoneMessage();

// Writes the merged employee file: the header, then for every employee row from row 1 on that
// `join` (the Join of these two tables) merges with a directory row, the employee's three fields
// (the entry's logon name for the third where the join says the list has none) and that
// directory row's six contact fields. Throws IoError, and std::logic_error before it
// opens the file when `join` is not of these tables; the tables are never changed.
void WriteCommand(const StringTable& employees, const StringTable& directory,
                  const JoinResults& join, const std::filesystem::path& mergedFile,
                  SystemCalls& calls = RealSystemCalls());

}  // namespace staffmerge

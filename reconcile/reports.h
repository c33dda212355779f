#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "fileio/systemcalls.h"
#include "merge/filesoftherun.h"
#include "merge/joinresults.h"
#include "reconcile/accountstatus.h"
#include "reconcile/leavers.h"
#include "tablestore/stringtable.h"

namespace staffmerge {

// The reports that answer what the merged file does not: who was left out of it, and which
// directory entries nobody claims. Each line holds a row's cells joined by the separator, each
// cell written as the merged file writes an employee's fields, and ends with CR LF. Both throw
// IoError, and SameFileError before opening a file that is another of `run`'s, which must hold the
// report; the tables are never changed.

// The export a report's hints name entries of: its table, and the line of its file each row
// starts on.
struct HintSource {
    const StringTable& directory;
    RecordLines lines = {};
};

// The employee list's column names and "Hinweis", then every unmatched employee row's three
// fields and its hint from the join's near misses (NearMissText), empty when it has none, in the
// rows' order. The hint's words are ASCII, the entry's logon name the export's own bytes.
void WriteUnmatchedReport(const StringTable& employees, const JoinResults& results,
                          const HintSource& hints, const std::filesystem::path& file,
                          const FilesOfTheRun& run, SystemCalls& calls = RealSystemCalls());

// The export's own header (row 0), then every unclaimed directory row's fifteen fields, in the
// rows' order; each line closed by two more fields: whether the account is "aktiv" or
// "deaktiviert" and the ISO date it last signed in, each empty when the export does not say
// (under the names "Konto" and "Letzte Anmeldung").
void WriteUnclaimedReport(const StringTable& directory, const JoinResults& results,
                          const std::filesystem::path& file, const FilesOfTheRun& run,
                          SystemCalls& calls = RealSystemCalls(),
                          const AccountStatusColumns& status = {});

// "Firma;Name;Logon;Austrittsdatum;Konto;Letzte Anmeldung", then every employee row that has
// left and is merged with an enabled account (IsEnabledLeaver), in the rows' order: its three
// fields, the exit date that says it has left as an ISO date (empty when only its status says
// so), "aktiv", and the ISO date the account last signed in, empty when the export does not say.
struct LeaverSource {
    const StringTable& employees;
    const StringTable& directory;
    const JoinResults& results;
    const Leavers& leavers;
    AccountStatusColumns status;
};
void WriteLeaversReport(const LeaverSource& source, const std::filesystem::path& file,
                        const FilesOfTheRun& run, SystemCalls& calls = RealSystemCalls());

}  // namespace staffmerge

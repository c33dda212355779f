#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "layout/filelayout.h"
#include "merge/joinresults.h"
#include "tablestore/stringtable.h"

namespace staffmerge {

// One input of a merge as the line that says why nobody was merged speaks of it.
struct ExplainedInput {
    // How the line names the file: as the batch command names files, or the window its tables.
    std::string_view shownName;
    const StringTable& table;
    const FileLayout& layout;
};

// When the employee list has employees and the join merged none of them, one line saying why:
// the likeliest cause the files show, with the batch command's option that helps, of these in
// this order:
// - the export (else the employee list) names the sign-in name, but no logon name, in a column
//   the join did not compare: the option that takes it, under the header's own name;
// - a file's lines each hold one field at ';', and another byte seems to separate them
//   (SeparatorOfLinesOfOneField);
// - a logon column looks like another kind of column: names, addresses, numbers, or nothing;
// - otherwise, which two columns were compared.
// Nothing when someone was merged or there is nobody to merge. Only each file's header and first
// rows are looked at, and the join's counts. An option that names a column beside a call that
// asked for `rule` kByPosition comes with the --columns that lets it.
[[nodiscard]] std::optional<std::string> WhyNobodyMerged(const ExplainedInput& employeeList,
                                                         const ExplainedInput& directoryExport,
                                                         const JoinResults& join,
                                                         ColumnRule rule = ColumnRule::kAuto);

}  // namespace staffmerge

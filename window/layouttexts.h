#pragma once

#include <QString>
#include <vector>

#include "layout/filelayout.h"
#include "merge/joinresults.h"
#include "merge/writecommand.h"
#include "tablestore/stringtable.h"

namespace staffmerge {

// For the line of counts: which file was read by its column names, and which columns the merge
// uses it found none or more than one of. Empty when both files were read by position.
[[nodiscard]] QString LayoutNote(const FileLayout& employeeList, const FileLayout& directoryExport);

// Every notice of both layouts, one a line, for the tooltip of the line of counts.
[[nodiscard]] QString LayoutDetails(const FileLayout& employeeList,
                                    const FileLayout& directoryExport);

// For the line of notes, after what is said of the files: that Write puts UTF-8's byte-order mark
// before the merged file, in short; empty for a file written without it.
[[nodiscard]] QString MergedFileNote(ByteOrderMark mark);

// The same for the tooltip, in the words the batch command says it in.
[[nodiscard]] QString MergedFileDetail(ByteOrderMark mark);

// For the line of notes below the counts and its tooltip: why the join merged nobody, when it
// merged none of the employees there are (WhyNobodyMerged); empty otherwise.
[[nodiscard]] QString NobodyMergedNote(const StringTable& employees, const FileLayout& employeeList,
                                       const StringTable& directory,
                                       const FileLayout& directoryExport, const JoinResults& join);

// A tooltip for the header cell of each table column that a role of a file read by name fills:
// which role, and which column of the file it came from. Empty texts for the other columns, and
// none at all for a file read by position.
[[nodiscard]] std::vector<QString> HeaderToolTips(const FileLayout& layout, int columns);

// The employee table's columns the grid shows: its three, and beside them those of the keys and
// leaving columns that the list, read by name, has.
[[nodiscard]] std::vector<int> ShownEmployeeColumns(const FileLayout& employeeList);

}  // namespace staffmerge

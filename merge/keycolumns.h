#pragma once

#include "layout/columns.h"
#include "merge/relaxations.h"

namespace staffmerge {

// The columns the join compares, one in each table: the logon name, unless the employee list
// knows its people by a personnel number or an e-mail address the export has too. A hint is
// looked for only under the relaxations that suit the key: a logon name is written otherwise in
// case, with a domain or in the sign-in form; a personnel number with leading zeros.
struct KeyColumns {
    int employee = columns::kLogon;
    int directory = columns::kDirectoryLogon;
    Relaxations hints = kAllRelaxed;
    // The merged file's logon name is the directory entry's: the list, keyed otherwise, names
    // none of its own.
    bool logonFromDirectory = false;
};

}  // namespace staffmerge

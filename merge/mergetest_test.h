#pragma once

#include <gtest/gtest.h>

#include <string>

#include "layout/columns.h"
#include "loading/readcommand.h"
#include "merge/join.h"
#include "merge/writecommand.h"
#include "tablestore/stringtable.h"
#include "testsupport/tempdir.h"

namespace staffmerge::testsupport {

// The merged file's first line as the Write command writes it.
inline const std::string kMergedHeaderLine =
    "Firma;Name;Logon;Department;Job Title;Manager;Telephone;Mobile Phone Number;"
    "Primary SMTP Address\r\n";

// Two input files and a target in a fresh folder, and the two tables as the window holds them,
// for tests that run Read and then Write the way a user does.
class MergeTest : public ::testing::Test {
protected:
    // Writes the inputs, reads them into the tables, writes the merged file and returns it.
    std::string ReadAndWrite(const std::string& masterBytes, const std::string& adBytes) {
        WriteBytes(master, masterBytes);
        WriteBytes(ad, adBytes);
        ReadCommand(master, ad, employees, directory);
        WriteCommand(employees, directory, Join(employees, directory), target);
        return ReadBytes(target);
    }

    TempDir dir;
    std::string master = dir.File("master.csv");
    std::string ad = dir.File("ad.csv");
    std::string target = dir.File("out.csv");
    StringTable employees{columns::kEmployeeColumns};
    StringTable directory{columns::kDirectoryColumns};
};

}  // namespace staffmerge::testsupport

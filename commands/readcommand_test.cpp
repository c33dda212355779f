#include "commands/readcommand.h"

#include <gtest/gtest.h>

#include "errors/ioerror.h"
#include "testsupport/tempdir.h"

namespace staffmerge {
namespace {

class ReadCommandTest : public ::testing::Test {
protected:
    ReadCommandTest() {
        testing::WriteBytes(master, "Firma;Name;Logon\r\nACME;Jan;jan\r\n");
        testing::WriteBytes(ad, "a;Logon;c\r\nx;jan;y\r\nx;eva;y\r\n");
    }

    // The code and file of the error the command throws; code 0 when it throws none.
    std::pair<int, std::string> Read(const std::string& masterFile, const std::string& adFile) {
        try {
            ReadCommand(masterFile, adFile, employees, directory);
        } catch (const IoError& error) {
            return {error.Code(), error.FileName()};
        }
        return {0, ""};
    }

    testing::TempDir dir;
    std::string master = dir.File("master.csv");
    std::string ad = dir.File("ad.csv");
    std::string missing = dir.File("missing.csv");
    StringTable employees{3};
    StringTable directory{15};
};

TEST_F(ReadCommandTest, LoadsBothFiles) {
    EXPECT_EQ(Read(master, ad).first, 0);
    EXPECT_EQ(employees.RowCount(), 2);
    EXPECT_EQ(employees.Cell(2, 1), "jan");
    EXPECT_EQ(directory.RowCount(), 3);
    EXPECT_EQ(directory.Cell(1, 2), "eva");
    EXPECT_EQ(directory.Cell(14, 2), "");
}

TEST_F(ReadCommandTest, MissingEmployeeListChangesNeitherTable) {
    EXPECT_EQ(Read(missing, ad), std::make_pair(iocode::kFileNotFound, missing));
    EXPECT_EQ(employees.RowCount(), 5);
    EXPECT_EQ(directory.RowCount(), 5);
    EXPECT_EQ(directory.Cell(1, 1), "");
}

TEST_F(ReadCommandTest, MissingExportLeavesEmployeeListLoaded) {
    EXPECT_EQ(Read(master, missing), std::make_pair(iocode::kFileNotFound, missing));
    EXPECT_EQ(employees.RowCount(), 2);
    EXPECT_EQ(employees.Cell(2, 1), "jan");
    EXPECT_EQ(directory.RowCount(), 5);
    EXPECT_EQ(directory.Cell(1, 1), "");
}

TEST_F(ReadCommandTest, LoadingTwiceIsLikeLoadingOnce) {
    ASSERT_EQ(Read(master, ad).first, 0);
    ASSERT_EQ(Read(master, ad).first, 0);
    EXPECT_EQ(employees.RowCount(), 2);
    EXPECT_EQ(directory.RowCount(), 3);
    EXPECT_EQ(directory.Cell(1, 1), "jan");
}

}  // namespace
}  // namespace staffmerge

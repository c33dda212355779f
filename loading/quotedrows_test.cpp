#include "loading/quotedrows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "layout/columns.h"
#include "testsupport/bufferof.h"
#include "testsupport/expecterror.h"

namespace staffmerge {
namespace {

using testsupport::BufferOf;

struct Read {
    FileLayout layout;
    RowBlock rows;
};

Read ReadByName(const std::string& bytes, InputFile input = InputFile::kEmployeeList) {
    const int columns =
        input == InputFile::kEmployeeList ? columns::kEmployeeColumns : columns::kDirectoryColumns;
    FileLayout layout = LayoutOf(bytes, input, columns,
                                 {.rule = ColumnRule::kByName, .named = {}, .sheets = {}}, "m.csv");
    RowBlock rows =
        ReadQuotedRows(SourceTextOf(BufferOf(bytes), "m.csv"), columns, layout, "m.csv");
    return {std::move(layout), std::move(rows)};
}

std::vector<std::string> Column(const RowBlock& rows, int column) {
    std::vector<std::string> cells;
    for (int row = 0; row < rows.Rows(); ++row) {
        cells.emplace_back(rows.Cell(column, row));
    }
    return cells;
}

TEST(ReadQuotedRows, KeepsEveryEmployeeWhoseLineAStrayQuoteLeftOpen) {
    const Read read = ReadByName(
        "Logon;Firma;Name\r\n"
        "jdoe;ACME;\"Johnny D.\r\n"
        "asmith;ACME;Anna Smith\r\n"
        "bbrown;ACME;Bob \"Bobby\" Brown\r\n"
        "kkarl;ACME;Karl \"Kalle\"\r\n");
    EXPECT_EQ(Column(read.rows, columns::kLogon),
              (std::vector<std::string>{"Logon", "jdoe", "asmith", "bbrown", "kkarl"}));
    EXPECT_EQ(Column(read.rows, columns::kName),
              (std::vector<std::string>{"Name", "\"Johnny D.", "Anna Smith", "Bob \"Bobby\" Brown",
                                        "Karl \"Kalle\""}));
    EXPECT_EQ(LayoutNotices(read.layout),
              (std::vector<std::string>{"Zeile 2: ein Anführungszeichen in Spalte 3 „Name“ "
                                        "schließt kein Feld, es gilt als Zeichen"}));
}

TEST(ReadQuotedRows, NamesTheLineARecordStartsOnBelowOneWrittenOverSeveral) {
    const Read read = ReadByName(
        "#TYPE Selected.Microsoft.ActiveDirectory.Management.ADUser\n"
        "\"SamAccountName\",\"Info\",\"Department\"\n"
        "\"a\",\"eins\nzwei\ndrei\",\"X\"\n"
        "\"b\",\"c\"d\",\"Y\"\n"
        "\"c\",\"\",\"Z\"\n",
        InputFile::kDirectoryExport);
    EXPECT_EQ(Column(read.rows, columns::kDirectoryLogon),
              (std::vector<std::string>{"SamAccountName", "a", "b", "c"}));
    EXPECT_EQ(read.layout.lines.LineOf(0), 2);
    EXPECT_EQ(read.layout.lines.LineOf(1), 3);
    EXPECT_EQ(read.layout.lines.LineOf(2), 6);
    EXPECT_EQ(read.layout.lines.LineOf(3), 7);
    const std::vector<std::string> notices = LayoutNotices(read.layout);
    EXPECT_NE(std::find(notices.begin(), notices.end(),
                        "Zeilenumbrüche in Spalte 2 „Info“ als Leerzeichen gelesen"),
              notices.end());
    EXPECT_NE(std::find(notices.begin(), notices.end(),
                        "Zeile 6: ein Anführungszeichen in Spalte 2 „Info“ schließt kein Feld, "
                        "es gilt als Zeichen"),
              notices.end());
}

TEST(ReadQuotedRows, RefusesAFieldTheWrittenFilesCannotHoldNamingItsLine) {
    for (const std::string& bytes :
         {std::string("Logon,Firma,Name\na,\"b\nc\",d\ne,\"f\"\";g\",h\n"),
          std::string("Logon,Firma,Name\na,\"b\nc\",d\ne,f\";g,h\n")}) {
        EXPECT_TRUE(testsupport::ThrowsError(
            [&] { (void)ReadByName(bytes); }, "m.csv",
            "Zeile 4: ein Feld enthält \";, das sich im Ergebnis nicht schreiben lässt"))
            << bytes;
    }
}

TEST(ReadQuotedRows, AFileOfOnlyAByteOrderMarkIsAnEmptyFile) {
    const Read read = ReadByName("\xEF\xBB\xBF");
    EXPECT_EQ(read.rows.Rows(), 0);
}

}  // namespace
}  // namespace staffmerge

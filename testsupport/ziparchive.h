#pragma once

#include <optional>
#include <string>
#include <vector>

namespace staffmerge::testsupport {

// One file of a zip archive a test builds with minizip's own writer.
struct ZipEntry {
    std::string name;
    std::string content;
    bool stored = false;   // kept as it is rather than deflated, so a test can find its bytes
    bool zip64 = false;    // with zip64 headers, as writers of large archives put them
    std::string password;  // encrypted with it, unless empty
};

// A column's letters as a sheet names it: 0 is "A", 26 is "AA".
[[nodiscard]] std::string ColumnName(int column);

// The bytes of an archive of `entries`, in their order.
[[nodiscard]] std::string ZipArchiveOf(const std::vector<ZipEntry>& entries);

// The parts of a small workbook: its sheets (name and the worksheet's XML), and the shared
// strings and styles parts when given.
struct WorkbookContent {
    struct Sheet {
        std::string name;
        std::string xml;
        std::string state;   // "", "hidden" or "veryHidden"
        bool chart = false;  // a chart sheet, which holds no cells
    };
    std::vector<Sheet> sheets;
    std::optional<std::string> sharedStrings;
    std::optional<std::string> styles;
    bool date1904 = false;
};

// The entries of `content` as Excel lays them out: _rels/.rels, xl/workbook.xml, its
// relationships, xl/worksheets/sheet1.xml and on.
[[nodiscard]] std::vector<ZipEntry> WorkbookEntries(const WorkbookContent& content);

// A worksheet part whose sheetData is `rows` ("<row r=\"1\">...</row>...").
[[nodiscard]] std::string WorksheetXml(const std::string& rows);

// A shared strings part of `items` ("<si><t>A</t></si>...").
[[nodiscard]] std::string SharedStringsXml(const std::string& items);

}  // namespace staffmerge::testsupport

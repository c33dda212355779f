/*
 * Builds small archives in memory and reads them through Workbook's public interface, comparing a
 * sheet's rows as one printed string, or an error by its file name and message. RowsOfSheet wraps
 * row XML into a workbook, RowsOfArchive opens an archive, and RowsOf reads a sheet and then takes
 * the shared strings, in that order. The tests cover how cells show and where they are placed, how
 * parts and sheets are found, other encodings, exceptions from the callback, and refusals.
 */
#include "workbook/workbook.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "testsupport/bufferof.h"
#include "testsupport/expecterror.h"
#include "testsupport/ziparchive.h"

namespace staffmerge {
namespace {

using testsupport::WorkbookContent;
using testsupport::WorkbookEntries;
using testsupport::WorksheetXml;
using testsupport::ZipArchiveOf;
using testsupport::ZipEntry;

constexpr char kFileName[] = "Mitarbeiter.xlsx";

using testsupport::BufferOf;

using testsupport::ColumnName;

// The rows as "5: A=x C=y", one line each, shared strings looked up once the strings are read.
std::string RowsOf(Workbook& workbook, int sheet) {
    // Owns its text: a SheetCell's view ends with the callback, while printing has to wait for the
    // shared strings.
    struct Cell {
        int column;
        int32_t shared;
        std::string text;
    };
    std::vector<std::pair<int, std::vector<Cell>>> rows;
    workbook.ReadRows(sheet, [&](int rowNumber, std::span<const SheetCell> cells) {
        rows.emplace_back(rowNumber, std::vector<Cell>());
        for (const SheetCell& cell : cells) {
            rows.back().second.push_back({cell.column, cell.sharedString, std::string(cell.text)});
        }
    });
    // Available only after ReadRows has returned, and only once, so a workbook can go through
    // RowsOf a single time.
    const SharedStrings strings = workbook.TakeSharedStrings();
    std::string shown;
    for (const auto& [rowNumber, cells] : rows) {
        shown += std::to_string(rowNumber) + ":";
        for (const Cell& cell : cells) {
            // Appended piece by piece: GCC 12 at -O3 warns (-Wrestrict) of nothing on
            // "literal" + std::string.
            shown += ' ';
            shown += ColumnName(cell.column);
            shown += '=';
            shown += cell.shared >= 0 ? strings.At(static_cast<size_t>(cell.shared))
                                      : std::string_view(cell.text);
        }
        shown += "\n";
    }
    return shown;
}

std::string RowsOfArchive(const std::string& archive, int sheet = 0) {
    Workbook workbook(BufferOf(archive), kFileName);
    return RowsOf(workbook, sheet);
}

std::string RowsOfSheet(const std::string& rowsXml,
                        std::optional<std::string> sharedStrings = std::nullopt,
                        std::optional<std::string> styles = std::nullopt, bool date1904 = false) {
    WorkbookContent content;
    content.sheets.push_back({"Tabelle1", WorksheetXml(rowsXml), ""});
    content.sharedStrings = std::move(sharedStrings);
    content.styles = std::move(styles);
    content.date1904 = date1904;
    return RowsOfArchive(ZipArchiveOf(WorkbookEntries(content)));
}

TEST(Workbook, CellsShowAsTheirTypeSays) {
    // Indices count si elements, so the empty one at 2 must keep its place for 3 to show 東京. Index
    // 1 joins its two runs, and the phonetic text at 3 is not part of the string. At 4, _x000D_
    // stands for a carriage return, while _x005F_ stands for the underscore itself and keeps the
    // x000D_ after it literal.
    const std::string strings = testsupport::SharedStringsXml(
        "<si><t>Müller</t></si>"
        "<si><r><t>Ri</t></r><r><rPr><b/></rPr><t>ch</t></r></si>"
        "<si/>"
        "<si><r><t>東京</t></r><rPh sb=\"0\" eb=\"2\"><t>トウキョウ</t></rPh></si>"
        "<si><t>a_x000D_b_x005F_x000D_</t></si>"
        "<si><t xml:space=\"preserve\"> x;\"y\" </t></si>");
    // A cell without a type and one with t="n" are both numbers, shown in short form: 197.0 as
    // 197, -0042 as -42. Formula cells show the stored v, not the f. An ISO date loses its Z and,
    // at midnight, its time too.
    const struct {
        const char* cell;
        const char* shown;
    } cases[] = {
        {R"(<c r="A1" t="s"><v>0</v></c>)", "Müller"},
        {R"(<c r="A1" t="s"><v>1</v></c>)", "Rich"},
        {R"(<c r="A1" t="s"><v>2</v></c>)", ""},
        {R"(<c r="A1" t="s"><v>3</v></c>)", "東京"},
        {R"(<c r="A1" t="s"><v>4</v></c>)", "a\rb_x000D_"},
        {R"(<c r="A1" t="s"><v>5</v></c>)", " x;\"y\" "},
        {R"(<c r="A1" t="inlineStr"><is><t>inline</t></is></c>)", "inline"},
        {R"(<c r="A1" t="inlineStr"><is><r><t>a</t></r><r><t>b</t></r></is></c>)", "ab"},
        {R"(<c r="A1"><v>1001</v></c>)", "1001"},
        {R"(<c r="A1" t="n"><v>197.0</v></c>)", "197"},
        {R"(<c r="A1"><v>4930123456</v></c>)", "4930123456"},
        {R"(<c r="A1"><v>0.1</v></c>)", "0.1"},
        {R"(<c r="A1"><v>-0042</v></c>)", "-42"},
        {R"(<c r="A1" t="b"><v>1</v></c>)", "TRUE"},
        {R"(<c r="A1" t="b"><v>0</v></c>)", "FALSE"},
        {R"(<c r="A1" t="e"><f>VLOOKUP(A2,B:C,2,0)</f><v>#N/A</v></c>)", "#N/A"},
        {R"(<c r="A1" t="str"><f>A2&amp;"x"</f><v>jdoe</v></c>)", "jdoe"},
        {R"(<c r="A1"><f>1+1</f><v>2</v></c>)", "2"},
        {R"(<c r="A1" t="d"><v>2026-11-30T00:00:00Z</v></c>)", "2026-11-30"},
        {R"(<c r="A1" t="d"><v>2026-11-30T08:15:00</v></c>)", "2026-11-30 08:15:00"},
    };
    for (const auto& c : cases) {
        // An empty shared string still counts as a value: the reference to string 2 expects the
        // row 1: A= rather than no output.
        const std::string expected = std::string("1: A=") + c.shown + "\n";
        EXPECT_EQ(RowsOfSheet(std::string("<row r=\"1\">") + c.cell + "</row>", strings), expected)
            << c.cell;
    }
}

TEST(Workbook, CellsArePlacedByTheirReference) {
    // The row without r after row 7 becomes 8, and the cell after B2 becomes C. AA is column 27
    // and XFD column 16384, so the last case expects AA first although XFD is written before it.
    const struct {
        const char* rows;
        const char* shown;
    } cases[] = {
        // A row may skip cells, a sheet its first rows.
        {R"(<row r="5"><c r="C5"><v>3</v></c><c r="E5"><v>5</v></c></row>)", "5: C=3 E=5\n"},
        // Without r, a row follows the one before and a cell the one before it.
        {R"(<row><c><v>1</v></c><c><v>2</v></c></row><row><c r="B2"><v>3</v></c><c><v>4</v></c>)"
         R"(</row><row r="7"><c><v>5</v></c></row><row><c><v>6</v></c></row>)",
         "1: A=1 B=2\n2: B=3 C=4\n7: A=5\n8: A=6\n"},
        // Cells written out of order are handed out in column order; a later duplicate wins.
        {R"(<row r="1"><c r="C1"><v>3</v></c><c r="A1"><v>1</v></c><c r="C1"><v>4</v></c>)"
         R"(</row>)",
         "1: A=1 C=4\n"},
        // Cells without a value, and rows of only such cells, are left out.
        {R"(<row r="1"><c r="A1" s="3"/><c r="B1"><v>2</v></c></row><row r="2"><c r="A2"/>)"
         R"(</row><row r="3"/>)",
         "1: B=2\n"},
        // Only an attribute without a prefix is the cell's: xmlns:r declares a namespace.
        {R"(<row r="1"><c r="B1" xmlns:r="urn:x" x:t="s"><v>16</v></c></row>)", "1: B=16\n"},
        {R"(<row r="1"><c r="XFD1"><v>1</v></c><c r="AA1"><v>2</v></c></row>)", "1: AA=2 XFD=1\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RowsOfSheet(c.rows), c.shown) << c.rows;
    }
}

TEST(Workbook, ReadsInlineStringsWithoutSharedStringsPart) {
    // Apache POI's and Oracle SQL Developer's exports have no sharedStrings part at all.
    EXPECT_EQ(RowsOfSheet(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>ID</t></is></c></row>)"
                          R"(<row r="2"><c r="A2"><v>197.0</v></c></row>)"),
              "1: A=ID\n2: A=197\n");
}

TEST(Workbook, SheetsInOtherEncodingsRead) {
    const auto sheet = [](const std::string& encoding) {
        // The text holds FC as a single byte, which is ü in Latin-1 but not valid UTF-8. The sheet
        // brings its own declaration, so WorksheetXml is not used.
        return "<?xml version=\"1.0\" encoding=\"" + encoding +
               "\"?><worksheet><sheetData><row r=\"1\"><c r=\"B1\" t=\"inlineStr\"><is><t>"
               "M\xFCller</t></is></c></row></sheetData></worksheet>";
    };
    // Each byte of Latin-1 is the code unit of UTF-16 with the same number.
    std::string utf16 = "\xFF\xFE";
    // Low byte first, as the mark FF FE announces: FC becomes FC 00, the code unit 00FC. The zero
    // is the high byte, right only for characters up to FF.
    for (const char c : sheet("UTF-16")) {
        utf16 += c;
        utf16 += '\0';
    }
    // The scanner gives up on the first by its byte-order mark and on the second by its declared
    // encoding, so both take the expat path, which hands out ü in UTF-8 as C3 BC.
    for (const std::string& xml : {utf16, sheet("ISO-8859-1")}) {
        WorkbookContent content;
        content.sheets.push_back({"Tabelle1", xml, ""});
        EXPECT_EQ(RowsOfArchive(ZipArchiveOf(WorkbookEntries(content))), "1: B=M\xC3\xBCller\n");
    }
}

TEST(Workbook, WhatTheRowCallbackThrowsReachesTheCallerAsItWas) {
    // Related to no error class of the program, so the catch below matches only if the exception
    // passes through unwrapped.
    struct TooManyRows {
        int rowNumber;
    };
    const std::string rows = R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)"
                             R"(<row r="2"><c r="A2"><v>2</v></c></row>)";
    // UTF-8 goes to the sheet scanner, Latin-1 to expat.
    for (const char* encoding : {"UTF-8", "ISO-8859-1"}) {
        WorkbookContent content;
        // Swaps the declaration: what WorksheetXml writes before the worksheet tag is cut off, at
        // an offset found in an empty sheet because the rows do not move it.
        content.sheets.push_back(
            {"Tabelle1",
             std::string("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?>" +
                 WorksheetXml(rows).substr(WorksheetXml("").find("<worksheet")),
             ""});
        // With this part present ReadRows starts its string thread, which has to be stopped and
        // waited for while the exception unwinds.
        content.sharedStrings = testsupport::SharedStringsXml("<si><t>a</t></si>");
        Workbook workbook(BufferOf(ZipArchiveOf(WorkbookEntries(content))), kFileName);
        // Row numbers start at 1, so 0 means nothing was thrown.
        int thrownAt = 0;
        try {
            workbook.ReadRows(0, [](int rowNumber, std::span<const SheetCell>) {
                if (rowNumber == 2) {
                    throw TooManyRows{rowNumber};
                }
            });
        } catch (const TooManyRows& thrown) {
            thrownAt = thrown.rowNumber;
        }
        EXPECT_EQ(thrownAt, 2) << encoding;
    }
}

TEST(Workbook, FindsTheWorkbookPartByItsRelationshipOrWhereItUsuallyIs) {
    WorkbookContent content;
    content.sheets.push_back({"Tabelle1", WorksheetXml(R"(<row><c><v>7</v></c></row>)"), ""});
    const std::vector<ZipEntry> usual = WorkbookEntries(content);

    // Leaves no relationship that names the workbook part, so it must be found at its usual path,
    // xl/workbook.xml.
    std::vector<ZipEntry> withoutPackageRelationships = usual;
    std::erase_if(withoutPackageRelationships,
                  [](const ZipEntry& entry) { return entry.name == "_rels/.rels"; });

    // The workbook part elsewhere, named by the package's relationship; its own relationships
    // beside it, the sheet's target absolute.
    std::vector<ZipEntry> elsewhere = usual;
    // The counts are the lengths of the replaced texts: xl/workbook.xml has 15 characters,
    // worksheets/sheet1.xml 21. If a text were not found, replace would throw for the position
    // npos, so the case cannot quietly test the usual layout.
    for (ZipEntry& entry : elsewhere) {
        if (entry.name == "_rels/.rels") {
            entry.content.replace(entry.content.find("xl/workbook.xml"), 15, "/data/book.xml");
        } else if (entry.name == "xl/workbook.xml") {
            entry.name = "data/book.xml";
        } else if (entry.name == "xl/_rels/workbook.xml.rels") {
            // Relationships lie in a _rels folder beside their part, under its name plus .rels.
            // The sheet itself stays put, so its target starts at the package root: a relative one
            // would now lead to data/worksheets/sheet1.xml.
            entry.name = "data/_rels/book.xml.rels";
            entry.content.replace(entry.content.find("worksheets/sheet1.xml"), 21,
                                  "/xl/worksheets/sheet1.xml");
        }
    }
    for (const auto& entries : {usual, withoutPackageRelationships, elsewhere}) {
        EXPECT_EQ(RowsOfArchive(ZipArchiveOf(entries)), "1: A=7\n");
    }
}

TEST(Workbook, SheetsByNameAndVisibility) {
    WorkbookContent content;
    // The only visible sheet stands second, so FirstVisibleSheet cannot pass by returning 0.
    content.sheets = {{"Versteckt", WorksheetXml(R"(<row><c><v>1</v></c></row>)"), "hidden"},
                      {"Personal", WorksheetXml(R"(<row><c><v>2</v></c></row>)"), ""},
                      {"Konten", WorksheetXml(R"(<row><c><v>3</v></c></row>)"), "veryHidden"}};
    Workbook workbook(BufferOf(ZipArchiveOf(WorkbookEntries(content))), kFileName);
    ASSERT_EQ(workbook.Sheets().size(), 3u);
    EXPECT_EQ(workbook.Sheets()[0].name, "Versteckt");
    EXPECT_TRUE(workbook.Sheets()[0].hidden);
    EXPECT_FALSE(workbook.Sheets()[1].hidden);
    EXPECT_TRUE(workbook.Sheets()[2].hidden);
    EXPECT_EQ(workbook.FirstVisibleSheet(), 1);
    EXPECT_EQ(workbook.SheetNamed("Konten"), 2);
    // No name equals konten exactly, so this goes through the second pass, which ignores case.
    EXPECT_EQ(workbook.SheetNamed("konten"), 2);
    EXPECT_TRUE(testsupport::ThrowsError([&] { (void)workbook.SheetNamed("Blatt1"); }, kFileName,
                                         "Kein Blatt „Blatt1“; die Arbeitsmappe hat "
                                         "„Versteckt“, „Personal“, „Konten“"));
    EXPECT_EQ(RowsOf(workbook, 2), "1: A=3\n");
}

TEST(Workbook, NumbersShowAsTheirCellStylesFormatSays) {
    // A cell's s counts the xf entries of cellXfs from 0. The xf under cellStyleXfs must not be
    // counted: it would shift the list and show A1, which has no s, as a date. The 9 of G1 lies
    // past the six entries, so it shows its plain number.
    const std::string styles =
        R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
        R"(<numFmts count="2"><numFmt numFmtId="164" formatCode="dd/mm/yyyy\ hh:mm"/>)"
        R"(<numFmt numFmtId="165" formatCode="&quot;Nr. &quot;0"/></numFmts>)"
        R"(<cellStyleXfs count="1"><xf numFmtId="14"/></cellStyleXfs>)"
        R"(<cellXfs count="6"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/>)"
        R"(<xf numFmtId="20"/><xf numFmtId="165"/><xf numFmtId="49"/></cellXfs></styleSheet>)";
    // One number under different formats: 46356 days are 2026-11-30, and .34375 of a day is 8.25
    // hours, 08:15. Format 14 shows only the day, 20 only the time, 164 both, in ISO order
    // although its code puts the day first. Format 165 holds quoted text and a 0, and is no date.
    const std::string row = R"(<row r="1"><c r="A1"><v>46356.34375</v></c>)"
                            R"(<c r="B1" s="1"><v>46356.34375</v></c>)"
                            R"(<c r="C1" s="2"><v>46356.34375</v></c>)"
                            R"(<c r="D1" s="3"><v>46356.34375</v></c>)"
                            R"(<c r="E1" s="4"><v>197.0</v></c>)"
                            R"(<c r="F1" s="5"><v>4930123456</v></c>)"
                            R"(<c r="G1" s="9"><v>60</v></c></row>)";
    EXPECT_EQ(RowsOfSheet(row, std::nullopt, styles),
              "1: A=46356.34375 B=2026-11-30 C=2026-11-30 08:15:00 D=08:15:00 E=197 "
              "F=4930123456 G=60\n");
    // The 1904 system starts 1462 days later, which moves 2026-11-30 to 2030-12-01. The time of
    // day and plain numbers do not change.
    EXPECT_EQ(RowsOfSheet(row, std::nullopt, styles, true),
              "1: A=46356.34375 B=2030-12-01 C=2030-12-01 08:15:00 D=08:15:00 E=197 "
              "F=4930123456 G=60\n");
}

TEST(Workbook, Zip64ArchiveReads) {
    WorkbookContent content;
    content.sheets.push_back({"Tabelle1",
                              WorksheetXml(R"(<row r="2"><c r="B2" t="s"><v>0</v>)"
                                           R"(</c></row>)"),
                              ""});
    content.sharedStrings = testsupport::SharedStringsXml("<si><t>jdoe</t></si>");
    std::vector<ZipEntry> entries = WorkbookEntries(content);
    for (ZipEntry& entry : entries) {
        entry.zip64 = true;
    }
    EXPECT_EQ(RowsOfArchive(ZipArchiveOf(entries)), "2: B=jdoe\n");
}

std::string DamagedBecause(const std::string& what) {
    return "Arbeitsmappe beschädigt: " + what +
           " – bitte neu als .xlsx-Arbeitsmappe oder als CSV speichern";
}

TEST(Workbook, RefusesWhatItCannotRead) {
    // A sound workbook to derive damaged ones from: its one cell refers to the one shared string,
    // so removing the string part must be noticed.
    WorkbookContent content;
    content.sheets.push_back({"Tabelle1", WorksheetXml(R"(<row><c t="s"><v>0</v></c></row>)"), ""});
    content.sharedStrings = testsupport::SharedStringsXml("<si><t>a</t></si>");
    const std::vector<ZipEntry> good = WorkbookEntries(content);

    std::vector<ZipEntry> withoutSheet = good;
    std::erase_if(withoutSheet,
                  [](const ZipEntry& entry) { return entry.name == "xl/worksheets/sheet1.xml"; });
    std::vector<ZipEntry> withoutStrings = good;
    std::erase_if(withoutStrings,
                  [](const ZipEntry& entry) { return entry.name == "xl/sharedStrings.xml"; });
    std::vector<ZipEntry> encrypted = good;
    for (ZipEntry& entry : encrypted) {
        entry.password = "geheim";
    }
    // Works on a copy of content, so a case cannot affect the next. The string part still holds a
    // single text, which makes a reference to 1 the first one out of range.
    const auto withSheet = [&](const std::string& rowsXml) {
        WorkbookContent changed = content;
        changed.sheets[0].xml = WorksheetXml(rowsXml);
        return ZipArchiveOf(WorkbookEntries(changed));
    };
    ZipEntry mimetype;
    mimetype.name = "mimetype";
    mimetype.content = "application/vnd.oasis.opendocument.spreadsheet";
    mimetype.stored = true;
    ZipEntry odsContent;
    odsContent.name = "content.xml";
    odsContent.content = "<office:document-content/>";
    ZipEntry readme;
    readme.name = "readme.txt";
    readme.content = "Mitarbeiter";

    std::vector<ZipEntry> badWorkbookXml = good;
    for (ZipEntry& entry : badWorkbookXml) {
        if (entry.name == "xl/workbook.xml") {
            entry.content = "<workbook><sheets></workbook>";
        }
    }

    // 3 MiB of blanks against a limit of 2 MiB in the case below. The ratio limit keeps its
    // default and starts at 8 MiB, so the refusal comes from maxBytes.
    const std::string bigSheet = WorksheetXml(std::string(size_t{3} << 20, ' '));
    WorkbookContent bomb = content;
    bomb.sheets[0].xml = bigSheet;

    // Cases that give no limits get the defaults. Column and row are tried just past their end:
    // XFE is column 16385 where XFD is the last, and 1048577 is one more than the 1048576 rows a
    // sheet may have.
    const struct {
        std::string archive;
        std::string message;
        InflateLimits limits{};
    } cases[] = {
        {ZipArchiveOf(withoutSheet), DamagedBecause("Teil „xl/worksheets/sheet1.xml“ fehlt")},
        {ZipArchiveOf(withoutStrings), DamagedBecause("Teil „xl/sharedStrings.xml“ fehlt")},
        {ZipArchiveOf(encrypted),
         "Arbeitsmappe verschlüsselt: Kennwort entfernen, dann bitte als .xlsx-Arbeitsmappe "
         "oder als CSV speichern"},
        {ZipArchiveOf({mimetype, odsContent}),
         "OpenDocument-Tabelle (.ods): bitte als .xlsx-Arbeitsmappe oder als CSV speichern"},
        {ZipArchiveOf({readme}),
         "Zip-Archiv ohne Excel-Arbeitsmappe: bitte als .xlsx-Arbeitsmappe oder als CSV "
         "speichern"},
        {withSheet(R"(<row><c t="s"><v>1</v></c></row>)"),
         DamagedBecause("Verweis auf Text 1, es gibt nur 1")},
        {withSheet(R"(<row><c t="s"><v>x</v></c></row>)"),
         DamagedBecause("Textverweis „x“ ungültig")},
        {withSheet(R"(<row><c r="XFE1"><v>1</v></c></row>)"),
         DamagedBecause("Zellbezug „XFE1“ jenseits der Spalte XFD")},
        {withSheet(R"(<row><c r="17"><v>1</v></c></row>)"),
         DamagedBecause("Zellbezug „17“ ungültig")},
        {withSheet(R"(<row r="1048577"><c><v>1</v></c></row>)"),
         DamagedBecause("Zeilennummer „1048577“ ungültig")},
        {withSheet(R"(<row><c><v>1</v></row>)"),
         DamagedBecause("Teil „xl/worksheets/sheet1.xml“: End-Tag passt zu keinem offenen "
                        "Element")},
        {ZipArchiveOf(badWorkbookXml),
         DamagedBecause("Teil „xl/workbook.xml“, Zeile 1: mismatched tag")},
        {ZipArchiveOf(WorkbookEntries(bomb)),
         "Teil „xl/worksheets/sheet1.xml“ entpackt größer als 2 MiB – als Bombe abgewiesen",
         {uint64_t{2} << 20}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(testsupport::ThrowsError(
            [&] {
                // Opened inside the lambda because some of these archives are refused by the
                // constructor and others only by ReadRows.
                Workbook workbook(BufferOf(c.archive), kFileName, c.limits);
                workbook.ReadRows(workbook.FirstVisibleSheet(),
                                  [](int, std::span<const SheetCell>) {});
            },
            kFileName, c.message))
            << c.message;
    }
}

TEST(Workbook, ChartSheetsAreNoSheetsToRead) {
    WorkbookContent content;
    // The chart sheet comes first, so leaving it out moves Personal to index 0. That index must
    // then lead to Personal's own part, not to the first in the workbook's list.
    content.sheets = {{"Diagramm", "<chartsheet/>", "", true},
                      {"Personal", WorksheetXml(R"(<row><c><v>2</v></c></row>)"), ""}};
    Workbook workbook(BufferOf(ZipArchiveOf(WorkbookEntries(content))), kFileName);
    ASSERT_EQ(workbook.Sheets().size(), 1u);
    EXPECT_EQ(workbook.Sheets()[0].name, "Personal");
    EXPECT_EQ(RowsOf(workbook, workbook.FirstVisibleSheet()), "1: A=2\n");
}

TEST(Workbook, NoVisibleSheetIsRefused) {
    WorkbookContent content;
    content.sheets.push_back({"Alt", WorksheetXml(""), "hidden"});
    // Opened outside the check: a workbook with no visible sheet opens as usual, and only the
    // search for one is refused.
    Workbook workbook(BufferOf(ZipArchiveOf(WorkbookEntries(content))), kFileName);
    EXPECT_TRUE(testsupport::ThrowsError(
        [&] { (void)workbook.FirstVisibleSheet(); }, kFileName,
        "Die Arbeitsmappe hat kein sichtbares Tabellenblatt: bitte eines einblenden"));
}

}  // namespace
}  // namespace staffmerge

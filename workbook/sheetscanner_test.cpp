/*
 * Holds SheetScanner to expat: the same XML goes once through XmlParser and SheetReader and
 * several times through the scanner, and both paths end in a SheetRows whose rows are printed to
 * one string. Comparing the strings shows a difference in row number, column, shared string index
 * or text. The scanner's runs differ in chunk size, which moves the cuts between Feed calls
 * through the markup. For malformed documents only the refusal is compared, not its message.
 */
#include "workbook/sheetscanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workbook/sheetreader.h"
#include "workbook/sheetrows.h"
#include "workbook/workbook.h"
#include "workbook/xmlstream.h"

namespace staffmerge {
namespace {

constexpr char kFileName[] = "Konten.xlsx";
constexpr char kPartName[] = "xl/worksheets/sheet1.xml";

// Every row as "5: 0=x 2=#3" (#3: shared string 3).
class RowsSeen {
public:
    Workbook::RowCallback Callback() {
        // The lambda keeps a pointer to this object, so the RowsSeen must outlive the callback and
        // stay where it is.
        return [this](int rowNumber, std::span<const SheetCell> cells) {
            shown += std::to_string(rowNumber) + ":";
            for (const SheetCell& cell : cells) {
                // Appended piece by piece: GCC 12 at -O3 warns (-Wrestrict) of nothing on
                // "literal" + std::string.
                shown += ' ';
                shown += std::to_string(cell.column);
                shown += '=';
                // Zero is a valid index: shared string 0 prints as #0, and only a negative index
                // means the cell's own text.
                if (cell.sharedString >= 0) {
                    shown += '#';
                    shown += std::to_string(cell.sharedString);
                } else {
                    shown += cell.text;
                }
            }
            shown += "\n";
        };
    }
    std::string shown;
};

// What expat makes of `xml`, or "refused".
std::string ByExpat(const std::string& xml) {
    RowsSeen seen;
    const Workbook::RowCallback callback = seen.Callback();
    const CellStyles styles;
    SheetRows rows(styles, DateSystem::k1900, callback, kFileName);
    SheetReader reader(rows);
    XmlParser parser(reader, kPartName, kFileName);
    try {
        parser.Feed(xml);
        parser.Finish();
    } catch (const WorkbookError&) {
        // Rows delivered before the error are dropped, since the two readers may notice it at
        // different points.
        return "refused";
    }
    return seen.shown;
}

// What the scanner makes of `xml` fed in chunks of `chunkBytes`.
std::string ByScanner(const std::string& xml, size_t chunkBytes) {
    RowsSeen seen;
    const Workbook::RowCallback callback = seen.Callback();
    const CellStyles styles;
    SheetRows rows(styles, DateSystem::k1900, callback, kFileName);
    SheetScanner scanner(rows, kPartName, kFileName);
    // NotUtf8 is no WorkbookError and would escape from here, so the documents given must be
    // UTF-8.
    try {
        // The last chunk may be shorter, as substr stops at the end. Empty XML gives no Feed at
        // all, so its refusal has to come from Finish.
        for (size_t at = 0; at < xml.size(); at += chunkBytes) {
            scanner.Feed(std::string_view(xml).substr(at, chunkBytes));
        }
        scanner.Finish();
    } catch (const WorkbookError&) {
        return "refused";
    }
    return seen.shown;
}

std::string Sheet(const std::string& rows) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<dimension ref=\"A1:C3\"/><sheetData>" +
           rows + "</sheetData></worksheet>";
}

TEST(SheetScanner, ReadsTheCellsExpatReads) {
    std::string manyRows;
    // Some 35,000 bytes, so that even chunks of 4096 cut the sheet several times. Row 7 prints as
    // 7: 0=#7 2=n&7, with column B left out.
    for (int row = 1; row <= 300; ++row) {
        const std::string r = std::to_string(row);
        manyRows += "<row r=\"" + r + "\" spans=\"1:3\"><c r=\"A" + r + "\" t=\"s\"><v>" + r +
                    "</v></c><c r=\"C" + r + "\" t=\"inlineStr\"><is><t>n&amp;" + r +
                    "</t></is></c></row>";
    }
    const std::string documents[] = {
        Sheet(R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1"><v>197.0</v></c></row>)"),
        Sheet(R"(<row><c t="inlineStr"><is><t>a&amp;b&lt;&#x41;&#66;&quot;&apos;&gt;</t></is></c>)"
              R"(<c t="str"><f>A1&amp;"x"</f><v>x&#13;y</v></c></row>)"),
        Sheet("<row><c t=\"inlineStr\"><is><t>a\r\nb\rc\nd</t></is></c></row>"),
        Sheet(R"(<row><c t="inlineStr"><is><t><![CDATA[x<y&z]]></t></is></c></row>)"),
        Sheet(R"(<!-- <row><c><v>9</v></c></row> --><?mso x?><row><c><v>1<!--x--></v></c>)"
              R"(<?pi in a row?><c><v>2</v></c></row>)"),
        "\xEF\xBB\xBF<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/"
        "2006/main\"><x:sheetData><x:row r=\"2\"><x:c r=\"B2\" t=\"s\"><x:v>4</x:v></x:c>"
        "</x:row></x:sheetData></x:worksheet>",
        Sheet("<row\n r = '3' ><c r='A3'\tt='b' ><v>1</v ></c><c\r\nr=\"B3\" foo=\"a>b/\">"
              "<v>5</v></c ></row>"),
        Sheet(R"(<row><c r="A1" s="1"/><c r="B1"><v></v></c><c r="C1"><v/></c>)"
              R"(<c r="D1" t="inlineStr"><is><r><t>Ri</t></r><r><t>ch</t></r><rPh><t>x</t>)"
              R"(</rPh></is></c></row><row r="4"/>)"),
        Sheet(R"(<row><c r="C1"><v>3</v></c><c r="A1"><v>1</v></c><c r="C1"><v>4</v></c></row>)"),
        Sheet(R"(<row><c r="B1" xmlns:r="urn:x" x:t="s" s="0"><v>16</v></c></row>)"),
        Sheet(manyRows),
    };
    for (const std::string& xml : documents) {
        const std::string expected = ByExpat(xml);
        // Without this, a document both refuse would pass with no cell compared.
        ASSERT_NE(expected, "refused") << xml;
        // Chunks of one byte cut between the bytes of a tag, a character reference or a line end
        // of CR and LF; the last size feeds the document whole.
        for (const size_t chunkBytes :
             {size_t{1}, size_t{2}, size_t{3}, size_t{7}, size_t{64}, size_t{4096}, xml.size()}) {
            EXPECT_EQ(ByScanner(xml, chunkBytes), expected)
                << "in chunks of " << chunkBytes << ": " << xml.substr(0, 300);
        }
    }
}

TEST(SheetScanner, RefusesWhatExpatRefuses) {
    // The sixth is cut after 150 bytes, just behind the opening quote of the dimension's ref, with
    // worksheet still open.
    const std::string documents[] = {
        Sheet(R"(<row><c><v>1</v></row>)"),
        Sheet(R"(<row><c><v>1</v></c></row></sheetData>)"),
        Sheet(R"(<row><c t="inlineStr"><is><t>&nbsp;</t></is></c></row>)"),
        Sheet(R"(<row><c t="inlineStr"><is><t>&#0;</t></is></c></row>)"),
        Sheet(R"(<row><c r=A1><v>1</v></c></row>)"),
        Sheet(R"(<row><c><v>1</v></c></row>)").substr(0, 150),
        "",
    };
    for (const std::string& xml : documents) {
        ASSERT_EQ(ByExpat(xml), "refused") << xml;
        // One more than the size still feeds the document in one chunk and is not zero for the
        // empty one.
        for (const size_t chunkBytes : {size_t{1}, size_t{5}, xml.size() + 1}) {
            EXPECT_EQ(ByScanner(xml, chunkBytes), "refused") << chunkBytes << ": " << xml;
        }
    }
}

}  // namespace
}  // namespace staffmerge

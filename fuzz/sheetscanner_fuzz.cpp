// Reads any bytes as a worksheet part twice, with the sheet scanner fed in chunks of a size the
// first byte chooses and with expat, and checks that whatever expat reads the scanner reads to
// the same rows and cells: the scanner is held to expat. Where expat refuses, the scanner may read
// what it can (it checks less: no name characters, no UTF-8); it refuses a document type, which
// no sheet has, and leaves an encoding other than UTF-8 to expat.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/check.h"
#include "workbook/cellstyles.h"
#include "workbook/sheetreader.h"
#include "workbook/sheetrows.h"
#include "workbook/sheetscanner.h"
#include "workbook/xmlstream.h"

namespace staffmerge::fuzz {
namespace {

constexpr char kPart[] = "xl/worksheets/sheet1.xml";
constexpr char kFile[] = "fuzz.xlsx";

struct Reading {
    bool refused = false;
    bool notUtf8 = false;
    std::string rows;
};

Workbook::RowCallback Collect(std::string& rows) {
    return [&rows](int rowNumber, std::span<const SheetCell> cells) {
        rows += std::to_string(rowNumber) + ':';
        for (const SheetCell& cell : cells) {
            rows += ' ' + std::to_string(cell.column) + '=' + std::to_string(cell.sharedString) +
                    '/' + std::string(cell.text);
        }
        rows += '\n';
    };
}

Reading ByExpat(std::string_view xml) {
    Reading reading;
    const Workbook::RowCallback callback = Collect(reading.rows);
    const CellStyles styles;
    SheetRows rows(styles, DateSystem::k1900, callback, kFile);
    SheetReader reader(rows);
    try {
        XmlParser parser(reader, kPart, kFile);
        parser.Feed(xml);
        parser.Finish();
    } catch (const WorkbookError&) {
        reading.refused = true;
    }
    return reading;
}

Reading ByScanner(std::string_view xml, size_t chunkBytes) {
    Reading reading;
    const Workbook::RowCallback callback = Collect(reading.rows);
    const CellStyles styles;
    SheetRows rows(styles, DateSystem::k1900, callback, kFile);
    try {
        SheetScanner scanner(rows, kPart, kFile);
        for (size_t at = 0; at < xml.size(); at += chunkBytes) {
            scanner.Feed(xml.substr(at, chunkBytes));
        }
        scanner.Finish();
    } catch (const SheetScanner::NotUtf8&) {
        reading.notUtf8 = true;
    } catch (const WorkbookError&) {
        reading.refused = true;
    }
    return reading;
}

}  // namespace
}  // namespace staffmerge::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace staffmerge::fuzz;
    if (size == 0) {
        return 0;
    }
    const std::string_view xml(reinterpret_cast<const char*>(data) + 1, size - 1);
    // 0 feeds the whole part at once; else chunks of 1 to 64 bytes cut constructs everywhere.
    const size_t chunkBytes = data[0] == 0 ? xml.size() + 1 : 1 + data[0] % 64;
    const Reading expat = ByExpat(xml);
    if (expat.refused || xml.find("<!DOCTYPE") != std::string_view::npos) {
        return 0;
    }
    const Reading scanner = ByScanner(xml, chunkBytes);
    if (scanner.notUtf8) {
        return 0;
    }
    Check(!scanner.refused);
    Check(scanner.rows == expat.rows);
    return 0;
}

// Reads any bytes as a workbook archive, each of its first sheets, with bounds low enough that a
// part inflating past them is a bomb here: whatever the bytes, the layer gives rows in the order
// of their numbers' reading, cells in column order within the sheet's columns pointing at shared
// strings it has, or refuses the file with a WorkbookError; nothing else is thrown, nothing read
// out of bounds. Seeded with the test workbooks.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "fuzz/check.h"
#include "workbook/workbook.h"

namespace staffmerge::fuzz {
namespace {

constexpr int kColumnCount = 16384;
constexpr int kRowCount = 1048576;
constexpr size_t kSheetsRead = 3;
constexpr char kFile[] = "fuzz.xlsx";

ByteBuffer BufferOf(const uint8_t* data, size_t size) {
    ByteBuffer buffer(size);
    if (size > 0) {
        std::memcpy(buffer.Data(), data, size);
    }
    buffer.SetSize(size);
    return buffer;
}

}  // namespace
}  // namespace staffmerge::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace staffmerge;
    using namespace staffmerge::fuzz;
    const InflateLimits limits{uint64_t{64} << 20, 1000, uint64_t{1} << 20};
    size_t sheets = 0;
    try {
        sheets = Workbook(BufferOf(data, size), kFile, limits).Sheets().size();
    } catch (const WorkbookError&) {
        return 0;
    }
    for (size_t sheet = 0; sheet < sheets && sheet < kSheetsRead; ++sheet) {
        // ReadRows reads once: a workbook for each sheet.
        Workbook workbook(BufferOf(data, size), kFile, limits);
        int64_t highestShared = -1;
        try {
            workbook.ReadRows(
                static_cast<int>(sheet), [&](int rowNumber, std::span<const SheetCell> cells) {
                    Check(rowNumber >= 1 && rowNumber <= kRowCount);
                    Check(!cells.empty());
                    int previous = -1;
                    for (const SheetCell& cell : cells) {
                        Check(cell.column > previous && cell.column < kColumnCount);
                        previous = cell.column;
                        Check(cell.sharedString >= 0 || !cell.text.empty());
                        highestShared = std::max<int64_t>(highestShared, cell.sharedString);
                    }
                });
        } catch (const WorkbookError&) {
            continue;
        }
        const SharedStrings strings = workbook.TakeSharedStrings();
        Check(highestShared < static_cast<int64_t>(strings.Count()));
        for (size_t i = 0; i < strings.Count(); ++i) {
            Check(strings.starts[i] <= strings.starts[i + 1] &&
                  strings.starts[i + 1] <= strings.text.Size());
        }
    }
    return 0;
}

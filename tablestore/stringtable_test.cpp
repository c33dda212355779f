#include "tablestore/stringtable.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <malloc.h>
#endif

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "testsupport/sanitizers.h"
#include "testsupport/tables.h"

namespace staffmerge {
namespace {

using testsupport::BlockOfRows;
using testsupport::LoadCells;
using testsupport::Rows;

// On Windows every committed private page: the heap's and those of the large buffers, which
// come straight from the system there.
size_t HeapBytesInUse() {
#if defined(_WIN32)
    size_t committed = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (const char* at = nullptr; VirtualQuery(at, &region, sizeof(region)) == sizeof(region);
         at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) {
            committed += region.RegionSize;
        }
    }
    return committed;
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

constexpr const char* kNoHeapFigures =
    "the address sanitizer's allocator does not report to mallinfo2, so the heap cannot be "
    "measured";

TEST(StringTable, StartsWithFiveRowsOneFixedAndEmptyCells) {
    const StringTable table(15);
    EXPECT_EQ(table.ColumnCount(), 15);
    EXPECT_EQ(table.RowCount(), 5);
    EXPECT_EQ(table.FixedRows(), 1);
    EXPECT_EQ(table.Cell(0, 0), "");
    EXPECT_EQ(table.Cell(14, StringTable::kMaxRows - 1), "");
}

TEST(StringTable, RowCountRules) {
    const struct {
        int set;
        int rowCount;
        int fixedRows;
    } steps[] = {
        {3, 3, 1},   // above the fixed rows: they stay
        {3, 3, 1},   // the same value changes nothing
        {1, 1, 0},   // not above the fixed rows: they drop to one less
        {7, 7, 0},   // nothing raises them again
        {0, 1, 0},   // raised to 1
        {-4, 1, 0},  //
        {StringTable::kMaxRows, StringTable::kMaxRows, 0},
    };
    StringTable table(3);
    for (const auto& step : steps) {
        table.SetRowCount(step.set);
        EXPECT_EQ(table.RowCount(), step.rowCount) << "after " << step.set;
        EXPECT_EQ(table.FixedRows(), step.fixedRows) << "after " << step.set;
    }
    EXPECT_THROW(table.SetRowCount(StringTable::kMaxRows + 1), std::out_of_range);
}

TEST(StringTable, CellsLiveAtAnyRowAndSurviveRowCount) {
    StringTable table(3);
    LoadCells(table, {{2, 100, "weit"}, {0, StringTable::kMaxRows - 1, "letzte"}});
    EXPECT_EQ(table.RowCount(), 5) << "loading cells never changes the row count";
    table.SetRowCount(1);
    table.SetRowCount(200);
    EXPECT_EQ(table.Cell(2, 100), "weit");
    EXPECT_EQ(table.Cell(0, StringTable::kMaxRows - 1), "letzte");
    EXPECT_EQ(table.Cell(1, 100), "");
    EXPECT_EQ(table.Cell(7, 2), "") << "right of the shown columns, as a grid allows";
    EXPECT_THROW((void)table.Cell(0, StringTable::kMaxRows), std::out_of_range);
    EXPECT_THROW((void)table.Cell(-1, 0), std::out_of_range);
    EXPECT_THROW((void)table.Cell(0, -1), std::out_of_range);
}

TEST(StringTable, LoadedRowsReplaceOnlyTheRowsTheyReach) {
    StringTable table(2);
    table.ReplaceLeadingRows(BlockOfRows(2, {{"h1", "h2"}, {"a", "b"}, {"c", "d"}}));
    table.ReplaceLeadingRows(BlockOfRows(2, {{"H1", "H2"}, {"x", ""}}));

    EXPECT_EQ(table.Cell(0, 0), "H1");
    EXPECT_EQ(table.Cell(0, 1), "x");
    EXPECT_EQ(table.Cell(1, 1), "") << "an empty field replaces an earlier value";
    EXPECT_EQ(table.Cell(0, 2), "c") << "rows beyond the new load keep the old one's cells";
    EXPECT_EQ(table.Cell(1, 2), "d");
    EXPECT_EQ(table.RowCount(), 5) << "the caller sets the row count";

    table.ReplaceLeadingRows(BlockOfRows(2, {{"1", "2"}, {"3", "4"}, {"5", "6"}, {"7", "8"}}));
    EXPECT_EQ(table.Cell(1, 2), "6") << "a longer load covers every earlier one";
    EXPECT_EQ(table.Cell(0, 3), "7");

    table.ReplaceLeadingRows(BlockOfRows(2, {}));
    EXPECT_EQ(table.Cell(0, 0), "1") << "an empty load leaves row 0 as it was";
}

TEST(StringTable, ACopyKeepsTheCellsItWasTakenWith) {
    auto original = std::make_unique<StringTable>(2);
    original->ReplaceLeadingRows(BlockOfRows(2, {{"h1", "h2"}, {"a", "b"}, {"c", "d"}}));
    original->SetRowCount(3);
    const StringTable copy = *original;

    original->ReplaceLeadingRows(BlockOfRows(2, {{"H1", "H2"}, {"x", "y"}, {"z", "w"}, {"v", ""}}));
    original->SetRowCount(1);
    EXPECT_EQ(original->Cell(0, 1), "x");
    EXPECT_EQ(copy.Cell(0, 1), "a") << "a load into the original leaves the copy as it was";
    EXPECT_EQ(copy.Cell(1, 2), "d");
    EXPECT_EQ(copy.Cell(0, 3), "");
    EXPECT_EQ(copy.RowCount(), 3);
    EXPECT_EQ(copy.FixedRows(), 1);

    // The original's rows outlive the original in the copy.
    original.reset();
    EXPECT_EQ(copy.Cell(0, 0), "h1");
    EXPECT_EQ(copy.Cell(1, 1), "b");
}

TEST(StringTable, ReloadingDoesNotGrowMemory) {
    if (testsupport::kAddressSanitizer) {
        GTEST_SKIP() << kNoHeapFigures;
    }
    const Rows rows(20000, std::vector<std::string>(15, std::string(20, 'x')));
    StringTable table(15);
    table.ReplaceLeadingRows(BlockOfRows(15, rows));
    const size_t afterFirst = HeapBytesInUse();
    for (int i = 0; i < 10; ++i) {
        table.ReplaceLeadingRows(BlockOfRows(15, rows));
    }
    // A block kept too many is some 15 MB. The allocator's own bookkeeping drifts by a few hundred
    // bytes a reload once earlier tests in the same process have shaped its heap.
    EXPECT_LE(HeapBytesInUse(), afterFirst + 64 * 1024);
    EXPECT_EQ(table.Cell(14, 19999), std::string(20, 'x'));
}

TEST(StringTable, HoldsCapacityCompactly) {
    if (testsupport::kAddressSanitizer) {
        GTEST_SKIP() << kNoHeapFigures;
    }
    constexpr int kColumns = 15;
    constexpr size_t kBytesPerCell = 8;  // an offset and a length, no object of its own
    constexpr size_t kCells = size_t{StringTable::kMaxRows} * kColumns;
    const size_t before = HeapBytesInUse();
    // A file of empty lines, one byte each.
    RowBlock block(ByteBuffer(StringTable::kMaxRows), kColumns, StringTable::kMaxRows);
    const std::vector<std::string_view> cells(kColumns);
    for (int row = 0; row < StringTable::kMaxRows; ++row) {
        block.AddRow(std::string_view(block.Bytes() + row, 0), cells);
    }
    StringTable table(kColumns);
    table.ReplaceLeadingRows(std::move(block));
    table.SetRowCount(StringTable::kMaxRows);
    // Slack for rounding buffers up to whole huge pages.
    EXPECT_LE(HeapBytesInUse() - before,
              StringTable::kMaxRows + kCells * kBytesPerCell + (size_t{4} << 20));
    EXPECT_EQ(table.Cell(14, StringTable::kMaxRows - 1), "");
}

// A converted cell reads its new text from the room beside the block's bytes; the others read
// their own bytes, and the room cannot take offsets past 4 GiB.
TEST(RowBlock, ReplacedCellsReadTheirNewText) {
    RowBlock block = BlockOfRows(3, {{"M\xfcller", "anna", ""},
                                     {"x",
                                      "St\xe4"
                                      "dt",
                                      "y"}});
    block.MakeRoomForReplacements(15);
    std::memcpy(block.ReplacementBytes(), "MüllerStädt", 13);
    block.ReplaceCell(0, 0, 0, 7);
    block.ReplaceCell(1, 1, 7, 6);
    block.ReplaceCell(2, 1, 13, 0);
    EXPECT_EQ(block.Cell(0, 0), "Müller");
    EXPECT_EQ(block.Cell(1, 1), "Städt");
    EXPECT_EQ(block.Cell(2, 1), "");
    EXPECT_EQ(block.Cell(1, 0), "anna");
    EXPECT_EQ(block.Cell(2, 0), "");
    EXPECT_EQ(block.Cell(0, 1), "x");
    EXPECT_THROW(block.ReplaceCell(0, 1, 14, 2), std::invalid_argument);
    EXPECT_THROW(block.MakeRoomForReplacements(1), std::length_error);
    RowBlock other = BlockOfRows(1, {{"a"}});
    EXPECT_THROW(other.MakeRoomForReplacements(RowBlock::kMaxBytesForSetRow), std::length_error);
}

TEST(RowBlock, ReachesBeyondFourGibibytesOfBytes) {
    // Only the pages written here are ever touched; the rest of the buffer stays untouched.
    const size_t beyondFourGiB = (size_t{1} << 32) + 4096;
    RowBlock block(ByteBuffer(beyondFourGiB + 16), 1, 2);
    std::memcpy(block.Bytes(), "near", 4);
    std::memcpy(block.Bytes() + beyondFourGiB, "far", 3);
    const std::string_view nearCell(block.Bytes(), 4);
    const std::string_view farCell(block.Bytes() + beyondFourGiB, 3);
    block.AddRow(nearCell, std::span(&nearCell, 1));
    block.AddRow(farCell, std::span(&farCell, 1));
    EXPECT_EQ(block.Cell(0, 0), "near");
    EXPECT_EQ(block.Cell(0, 1), "far");
}

}  // namespace
}  // namespace staffmerge

#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "workbook/cellstyles.h"
#include "workbook/cellvalue.h"
#include "workbook/workbook.h"

namespace staffmerge {

// The column of a cell reference's letters ("C5" is 2), kPastLastColumn past column XFD, or
// kNoColumn without letters.
inline constexpr int kPastLastColumn = -1;
inline constexpr int kNoColumn = -2;
[[nodiscard]] int ColumnOfReference(std::string_view reference);

// The attributes of a <row> or <c> the rows are built from; a null data() where one is absent.
struct SheetAttributes {
    std::string_view reference;  // r
    std::string_view type;       // t
    std::string_view style;      // s
};

// A worksheet part's rows from the elements a parser finds, whichever parser it is: each row's
// cells with a value, placed by their reference, shown as their type and style say, handed to
// the callback row by row. Names are local names (no prefix); text comes decoded.
class SheetRows {
public:
    SheetRows(const CellStyles& styles, DateSystem system, const Workbook::RowCallback& row,
              const std::filesystem::path& fileName);

    // `attributes` count only for <row> and <c>.
    void StartElement(std::string_view name, const SheetAttributes& attributes);
    void EndElement(std::string_view name);
    void Text(std::string_view text) {
        if (collecting_) {
            value_ += text;
        }
    }
    // Whether text now is part of a cell's value: elsewhere a parser need not decode it.
    [[nodiscard]] bool WantsText() const { return collecting_; }

    // The highest shared string a cell showed, or -1 when none did.
    [[nodiscard]] int64_t HighestSharedString() const { return highestSharedString_; }

private:
    enum class CellType : uint8_t { kNumber, kShared, kBoolean, kError, kString, kInline, kDate };

    // A cell of the row being read; its text is in rowText_, which may move while the row grows.
    struct Slot {
        int column;
        int32_t sharedString;
        uint32_t textStart;
        uint32_t textLength;
    };

    void StartRow(std::string_view reference);
    void StartCell(const SheetAttributes& attributes);
    void EndCell();
    void EndRow();

    const CellStyles& styles_;
    DateSystem system_;
    const Workbook::RowCallback& row_;
    std::filesystem::path fileName_;

    int rowNumber_ = 0;
    int lastColumn_ = -1;
    bool outOfOrder_ = false;
    std::vector<Slot> slots_;
    std::string rowText_;
    std::vector<SheetCell> cells_;

    int column_ = 0;
    CellType type_ = CellType::kNumber;
    uint32_t style_ = 0;
    bool hasValue_ = false;
    bool collecting_ = false;
    bool inInlineString_ = false;
    int phoneticDepth_ = 0;
    std::string value_;

    int64_t highestSharedString_ = -1;
};

}  // namespace staffmerge

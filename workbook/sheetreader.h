#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "workbook/cellstyles.h"
#include "workbook/cellvalue.h"
#include "workbook/workbook.h"
#include "workbook/xmlstream.h"

namespace staffmerge {

// The column of a cell reference's letters ("C5" is 2), or -1 past column XFD or without
// letters.
[[nodiscard]] int ColumnOfReference(std::string_view reference);

// A worksheet part's rows as the parser finds them: each row's cells with a value, placed by
// their reference, shown as their type and style say, handed to the callback row by row.
class SheetReader : public XmlHandler {
public:
    SheetReader(const CellStyles& styles, DateSystem system, const Workbook::RowCallback& row,
                const std::filesystem::path& fileName);

    void StartElement(std::string_view name, const char** attributes) override;
    void EndElement(std::string_view name) override;
    void Text(std::string_view text) override;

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

    void StartRow(const char** attributes);
    void StartCell(const char** attributes);
    void EndCell();
    void EndRow();

    const CellStyles& styles_;
    DateSystem system_;
    const Workbook::RowCallback& row_;
    const std::filesystem::path& fileName_;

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

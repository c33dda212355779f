/*
 * Builds a sheet's rows from start, end and text events and hands each row that has values to the
 * callback. StartRow and StartCell reset the state of a row or cell, text gathers in value_,
 * EndCell turns it into a Slot and appends what it shows to rowText_, and EndRow makes the cells
 * from the slots. One row is held at a time, in buffers used again for the next, so the cells'
 * text is good only until the next row starts. A row number, cell reference or string index that
 * cannot be read throws DamagedWorkbookError.
 */
#include "workbook/sheetrows.h"

#include <algorithm>
#include <charconv>

#include "texts/translated.h"
#include "workbook/excelescapes.h"
#include "workbook/zipreader.h"

namespace staffmerge {

namespace {

constexpr int kColumnCount = 16384;  // A to XFD
constexpr int kRowCount = 1048576;

// True only if the whole text is a number that fits Integer: an empty text, "+5" and "12x" are
// refused. "12x" still leaves 12 in `value`, so a caller that goes on after false must set it
// itself.
template <typename Integer>
bool ParseInteger(std::string_view text, Integer& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Reads the letters as a number in base 26 with digits 1 to 26 and looks at nothing after them:
// "AB7" gives 1 * 26 + 2 = 28, so column 27. XFD comes to 16384, the last one allowed; leaving at
// the first value past it also keeps a long run of letters from overflowing.
int ColumnOfReference(std::string_view reference) {
    int column = 0;
    size_t letters = 0;
    for (; letters < reference.size(); ++letters) {
        const char c = reference[letters];
        int letter = 0;
        if (c >= 'A' && c <= 'Z') {
            letter = c - 'A' + 1;
        } else if (c >= 'a' && c <= 'z') {
            letter = c - 'a' + 1;
        } else {
            break;
        }
        column = column * 26 + letter;
        if (column > kColumnCount) {
            return kPastLastColumn;
        }
    }
    return letters == 0 ? kNoColumn : column - 1;
}

SheetRows::SheetRows(const CellStyles& styles, DateSystem system, const Workbook::RowCallback& row,
                     const std::filesystem::path& fileName)
    : styles_(styles), system_(system), row_(row), fileName_(fileName) {}

void SheetRows::StartElement(std::string_view name, const SheetAttributes& attributes) {
    if (name == "c") {
        StartCell(attributes);
    } else if (name == "v") {
        collecting_ = true;
        hasValue_ = true;
    } else if (name == "t") {
        // Runs of an inline string each have their own <t>; value_ is cleared only by StartCell,
        // so their texts join.
        collecting_ = inInlineString_ && phoneticDepth_ == 0;
    } else if (name == "is") {
        inInlineString_ = true;
        hasValue_ = true;
    } else if (name == "rPh") {
        ++phoneticDepth_;
    } else if (name == "row") {
        StartRow(attributes.reference);
    }
}

void SheetRows::EndElement(std::string_view name) {
    if (name == "v" || name == "t") {
        collecting_ = false;
    } else if (name == "c") {
        EndCell();
    } else if (name == "is") {
        inInlineString_ = false;
    } else if (name == "rPh") {
        --phoneticDepth_;
    } else if (name == "row") {
        EndRow();
    }
}

void SheetRows::StartRow(std::string_view reference) {
    // A null data() means no r at all, and the row follows the last one; r="" has data and is
    // refused.
    if (reference.data() == nullptr) {
        ++rowNumber_;
    } else if (!ParseInteger(reference, rowNumber_) || rowNumber_ < 1 || rowNumber_ > kRowCount) {
        throw DamagedWorkbookError(
            fileName_,
            WithArguments(Translated("Workbook", "Zeilennummer %1 ungültig"), {Quoted(reference)}));
    }
    lastColumn_ = -1;
    outOfOrder_ = false;
    slots_.clear();
    rowText_.clear();
}

void SheetRows::StartCell(const SheetAttributes& attributes) {
    const std::string_view reference = attributes.reference;
    if (reference.data() == nullptr) {
        column_ = lastColumn_ + 1;
    } else {
        column_ = ColumnOfReference(reference);
    }
    // Tested before the range, since kNoColumn is negative too and has a message of its own.
    if (column_ == kNoColumn) {
        throw DamagedWorkbookError(
            fileName_,
            WithArguments(Translated("Workbook", "Zellbezug %1 ungültig"), {Quoted(reference)}));
    }
    // Below zero is kPastLastColumn here; 16384 comes from a cell without a reference after XFD,
    // which is why the message then names XFE.
    if (column_ < 0 || column_ >= kColumnCount) {
        throw DamagedWorkbookError(
            fileName_, WithArguments(Translated("Workbook", "Zellbezug %1 jenseits der Spalte XFD"),
                                     {Quoted(reference.data() == nullptr ? std::string_view("XFE")
                                                                         : reference)}));
    }
    const std::string_view type = attributes.type;
    if (type.data() == nullptr || type == "n") {
        type_ = CellType::kNumber;
    } else if (type == "s") {
        type_ = CellType::kShared;
    } else if (type == "inlineStr") {
        type_ = CellType::kInline;
    } else if (type == "str") {
        type_ = CellType::kString;
    } else if (type == "b") {
        type_ = CellType::kBoolean;
    } else if (type == "e") {
        type_ = CellType::kError;
    } else if (type == "d") {
        type_ = CellType::kDate;
    } else {
        type_ = CellType::kString;
    }
    style_ = 0;
    const std::string_view style = attributes.style;
    if (style.data() != nullptr && !ParseInteger(style, style_)) {
        // A number with something after it has already changed style_.
        style_ = 0;
    }
    hasValue_ = false;
    collecting_ = false;
    inInlineString_ = false;
    phoneticDepth_ = 0;
    value_.clear();
}

void SheetRows::EndCell() {
    const int column = column_;
    // Equal counts as out of order too, so that EndRow also drops a repeated column.
    if (column <= lastColumn_) {
        outOfOrder_ = true;
    }
    // Done for a cell without a value as well: a next cell without a reference is placed after it.
    lastColumn_ = column;
    if (!hasValue_) {
        return;
    }
    if (type_ == CellType::kShared) {
        int32_t index = -1;
        if (!ParseInteger(value_, index) || index < 0) {
            throw DamagedWorkbookError(
                fileName_,
                WithArguments(Translated("Workbook", "Textverweis %1 ungültig"), {Quoted(value_)}));
        }
        highestSharedString_ = std::max<int64_t>(highestSharedString_, index);
        slots_.push_back({column, index, 0, 0});
        return;
    }
    const size_t start = rowText_.size();
    switch (type_) {
        case CellType::kNumber:
            AppendNumberCell(value_, styles_.KindOf(style_), system_, rowText_);
            break;
        case CellType::kBoolean:
            rowText_ += value_ == "1" || value_ == "true" ? "TRUE" : "FALSE";
            break;
        case CellType::kDate:
            AppendIsoDateCell(value_, rowText_);
            break;
        case CellType::kString:
        case CellType::kInline:
            value_.resize(DecodeExcelEscapes(value_.data(), value_.size()));
            rowText_ += value_;
            break;
        case CellType::kError:
        // Has returned above; named here so that the switch covers the whole enum.
        case CellType::kShared:
            rowText_ += value_;
            break;
    }
    const size_t length = rowText_.size() - start;
    // An empty text (a formula that gives "") shows as an empty cell does.
    if (length == 0) {
        return;
    }
    slots_.push_back({column, -1, static_cast<uint32_t>(start), static_cast<uint32_t>(length)});
}

void SheetRows::EndRow() {
    if (slots_.empty()) {
        return;
    }
    if (outOfOrder_) {
        // A writer that puts a row's cells out of order still places each by its reference; of
        // two with the same reference, the later one is what the sheet keeps.
        std::stable_sort(slots_.begin(), slots_.end(),
                         [](const Slot& a, const Slot& b) { return a.column < b.column; });
        // Keeps the last of each run of equal columns: C, A, C sorts to A, C, C, and the first C
        // is passed over because its neighbour has the same column.
        auto kept = slots_.begin();
        for (auto at = slots_.begin(); at != slots_.end(); ++at) {
            if (std::next(at) != slots_.end() && std::next(at)->column == at->column) {
                continue;
            }
            *kept++ = *at;
        }
        slots_.erase(kept, slots_.end());
    }
    // rowText_ no longer grows from here on, so views into it stay good.
    cells_.clear();
    for (const Slot& slot : slots_) {
        cells_.push_back({slot.column, slot.sharedString,
                          std::string_view(rowText_).substr(slot.textStart, slot.textLength)});
    }
    row_(rowNumber_, cells_);
}

}  // namespace staffmerge

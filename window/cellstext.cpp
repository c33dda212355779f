#include "window/cellstext.h"

#include "window/decodefordisplay.h"

namespace staffmerge {
namespace {

// A tab or line break inside a cell would split it into two cells or two rows when pasted, and
// shift every cell after it; a space keeps the grid's shape, and the grid itself shows none of
// them as a break either.
bool BreaksTheGrid(QChar c) {
    switch (c.unicode()) {
        case u'\t':
        case u'\n':
        case u'\v':
        case u'\f':
        case u'\r':
        case u'\u0085':
        case u'\u2028':
        case u'\u2029':
            return true;
        default:
            return false;
    }
}

}  // namespace

QString CellsAsText(const StringTable& table, const CellBlock& block) {
    // Straight from the cells into one text reserved once: a whole table at capacity is some
    // fifteen million cells, too many for a text or a model index of each.
    qsizetype bytes = 0;
    for (int row = block.firstRow; row <= block.lastRow; ++row) {
        for (int column = block.firstColumn; column <= block.lastColumn; ++column) {
            bytes += static_cast<qsizetype>(table.Cell(column, row).size()) + 1;
        }
    }
    // No byte turns into more than one UTF-16 unit, so this is enough.
    QString text;
    text.reserve(bytes);
    for (int row = block.firstRow; row <= block.lastRow; ++row) {
        if (row != block.firstRow) {
            text.append(u'\n');
        }
        for (int column = block.firstColumn; column <= block.lastColumn; ++column) {
            if (column != block.firstColumn) {
                text.append(u'\t');
            }
            const qsizetype start = text.size();
            AppendForDisplay(text, table.Cell(column, row));
            QChar* const cell = text.data();
            for (qsizetype at = start; at < text.size(); ++at) {
                if (BreaksTheGrid(cell[at])) {
                    cell[at] = u' ';
                }
            }
        }
    }
    return text;
}

}  // namespace staffmerge

#include "window/cellstext.h"

#include <QString>

#include "memory/hugepages.h"
#include "window/decodefordisplay.h"

namespace staffmerge {
namespace {

// A tab or line break inside a cell would split it into two cells or two rows when pasted, and
// shift every cell after it; a space keeps the grid's shape, and the grid itself shows none of
// them as a break either.
bool BreaksTheGrid(char16_t c) {
    switch (c) {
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

// Whether UTF-8 bytes hold one of the line breaks beyond ASCII: NEL, LINE SEPARATOR or
// PARAGRAPH SEPARATOR.
bool HoldsWideBreak(const char* begin, const char* end) {
    for (const char* at = begin; at < end; ++at) {
        const auto byte = static_cast<unsigned char>(*at);
        if (byte == 0xC2 && end - at >= 2 && static_cast<unsigned char>(at[1]) == 0x85) {
            return true;
        }
        if (byte == 0xE2 && end - at >= 3 && static_cast<unsigned char>(at[1]) == 0x80 &&
            (static_cast<unsigned char>(at[2]) | 1) == 0xA9) {
            return true;
        }
    }
    return false;
}

void AppendCell(QByteArray& text, std::string_view cell) {
    const qsizetype start = text.size();
    AppendUtf8ForDisplay(text, cell);
    char* const begin = text.data() + start;
    char* const end = text.data() + text.size();
    if (HoldsWideBreak(begin, end)) {
        // Rare enough to take the long way round, character by character.
        QString shown = QString::fromUtf8(begin, end - begin);
        for (QChar& c : shown) {
            if (BreaksTheGrid(c.unicode())) {
                c = u' ';
            }
        }
        text.truncate(start);
        text.append(shown.toUtf8());
        return;
    }
    // Only ASCII bytes are characters of their own; a byte of 0x80 and above is part of a
    // longer one (0x85 ends "Å"), and the breaks among those were handled above.
    for (char* at = begin; at < end; ++at) {
        const auto byte = static_cast<unsigned char>(*at);
        if (byte < 0x80 && BreaksTheGrid(byte)) {
            *at = ' ';
        }
    }
}

constexpr int kRowsBetweenStopChecks = 4096;

}  // namespace

QByteArray CellsAsText(const StringTable& table, const CellBlock& block,
                       const std::stop_token& stop) {
    // Straight from the cells into one UTF-8 text reserved once: a whole table at capacity is
    // some fifteen million cells and a few hundred megabytes, too many for a text or a model
    // index of each, and twice as many bytes as UTF-16.
    qsizetype bytes = 0;
    for (int row = block.firstRow; row <= block.lastRow; ++row) {
        for (int column = block.firstColumn; column <= block.lastColumn; ++column) {
            bytes += static_cast<qsizetype>(table.Cell(column, row).size()) + 1;
        }
    }
    // Room for some 8-bit letters turning into two bytes of UTF-8; beyond that the text grows.
    QByteArray text;
    text.reserve(bytes + bytes / 16);
    AdviseHugePages(text.data(), static_cast<size_t>(text.capacity()));
    for (int row = block.firstRow; row <= block.lastRow; ++row) {
        if (row != block.firstRow) {
            text.append('\n');
        }
        // Asked now and then, as it costs an atomic read.
        if ((row - block.firstRow) % kRowsBetweenStopChecks == 0 && stop.stop_requested()) {
            break;
        }
        for (int column = block.firstColumn; column <= block.lastColumn; ++column) {
            if (column != block.firstColumn) {
                text.append('\t');
            }
            AppendCell(text, table.Cell(column, row));
        }
    }
    return text;
}

}  // namespace staffmerge

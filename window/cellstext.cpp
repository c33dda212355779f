#include "window/cellstext.h"

#include <QString>
#include <algorithm>
#include <cstring>
#include <utility>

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

// Replaces what breaks the grid in the UTF-8 text [begin, end) and returns its new end; the text
// never grows.
char* ReplaceBreaks(char* begin, char* end) {
    if (HoldsWideBreak(begin, end)) {
        // Rare enough to take the long way round, character by character.
        QString shown = QString::fromUtf8(begin, end - begin);
        for (QChar& c : shown) {
            if (BreaksTheGrid(c.unicode())) {
                c = u' ';
            }
        }
        const QByteArray replaced = shown.toUtf8();
        std::memcpy(begin, replaced.constData(), static_cast<size_t>(replaced.size()));
        return begin + replaced.size();
    }
    // Only ASCII bytes are characters of their own; a byte of 0x80 and above is part of a
    // longer one (0x85 ends "Å"), and the breaks among those were handled above.
    for (char* at = begin; at < end; ++at) {
        const auto byte = static_cast<unsigned char>(*at);
        if (byte < 0x80 && BreaksTheGrid(byte)) {
            *at = ' ';
        }
    }
    return end;
}

constexpr int kRowsBetweenStopChecks = 4096;

// Whether the cell is printable ASCII only, which most cells are: then its bytes are already the
// text, with nothing to decode and no break to replace.
bool IsPrintableAscii(std::string_view cell) {
    bool outside = false;
    for (const char c : cell) {
        // Below 0x20 or from 0x80 on; one test a byte and no early exit, so it runs wide.
        outside |= static_cast<unsigned char>(static_cast<unsigned char>(c) - 0x20) >= 0x60;
    }
    return !outside;
}

// Writes the text through a plain pointer into a buffer sized once: a check for room and a copy a
// cell, where appending to the text would check its sharing and room for every piece.
class TextWriter {
public:
    explicit TextWriter(qsizetype expected) {
        text_.resize(std::max<qsizetype>(expected, 1));
        AdviseHugePages(text_.data(), static_cast<size_t>(text_.size()));
        Rebase(0);
    }

    void Put(char c) {
        MakeRoom(1);
        *at_++ = c;
    }

    void PutCell(std::string_view cell) {
        if (IsPrintableAscii(cell)) {
            Put(cell.data(), cell.size());
            return;
        }
        MakeRoom(MaxUtf8ForDisplay(cell.size()));
        char* const begin = at_;
        at_ = ReplaceBreaks(begin, WriteUtf8ForDisplay(cell, begin));
    }

    [[nodiscard]] QByteArray Finish() && {
        text_.truncate(at_ - text_.data());
        return std::move(text_);
    }

private:
    void Put(const char* bytes, size_t size) {
        MakeRoom(size);
        std::memcpy(at_, bytes, size);
        at_ += size;
    }

    void MakeRoom(size_t size) {
        if (static_cast<size_t>(end_ - at_) < size) {
            const qsizetype written = at_ - text_.data();
            // Only when many letters took more bytes than estimated; a half more each time.
            text_.resize(
                std::max(text_.size() + text_.size() / 2, written + static_cast<qsizetype>(size)));
            Rebase(written);
        }
    }

    void Rebase(qsizetype written) {
        at_ = text_.data() + written;
        end_ = text_.data() + text_.size();
    }

    QByteArray text_;
    char* at_ = nullptr;
    char* end_ = nullptr;
};

}  // namespace

QByteArray CellsAsText(const StringTable& table, const CellBlock& block,
                       const std::stop_token& stop) {
    // The stop is asked for now and then, as it costs an atomic read; often enough that a copy
    // given up, as a newer one replaces it, ends within some milliseconds.
    auto stopAsked = [&](int row) {
        return (row - block.firstRow) % kRowsBetweenStopChecks == 0 && stop.stop_requested();
    };
    auto tableRow = [&](int row) {
        return block.rows ? (*block.rows)[static_cast<size_t>(row)] : row;
    };
    auto tableColumn = [&](int column) {
        return block.columns ? (*block.columns)[static_cast<size_t>(column)] : column;
    };
    qsizetype bytes = 0;
    for (int row = block.firstRow; row <= block.lastRow && !stopAsked(row); ++row) {
        for (int column = block.firstColumn; column <= block.lastColumn; ++column) {
            bytes +=
                static_cast<qsizetype>(table.Cell(tableColumn(column), tableRow(row)).size()) + 1;
        }
    }
    // Straight from the cells into one UTF-8 text sized once: a whole table at capacity is some
    // fifteen million cells and a few hundred megabytes, too many for a text or a model index of
    // each, and twice as many bytes as UTF-16. The size leaves room for some 8-bit letters
    // turning into two bytes of UTF-8; beyond that the text grows.
    TextWriter text(bytes + bytes / 16);
    for (int row = block.firstRow; row <= block.lastRow && !stopAsked(row); ++row) {
        if (row != block.firstRow) {
            text.Put('\n');
        }
        for (int column = block.firstColumn; column <= block.lastColumn; ++column) {
            if (column != block.firstColumn) {
                text.Put('\t');
            }
            text.PutCell(table.Cell(tableColumn(column), tableRow(row)));
        }
    }
    return std::move(text).Finish();
}

}  // namespace staffmerge

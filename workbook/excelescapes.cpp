/*
 * Replaces escapes by their UTF-8 in the buffer they stand in. DecodeExcelEscapes moves a reading
 * and a writing position through the text, EscapeAt recognises an escape and PutUtf8 writes its
 * character. Writing never overtakes reading, since seven bytes become at most three and a
 * surrogate pair's fourteen become four.
 */
#include "workbook/excelescapes.h"

#include <cstring>
#include <optional>

namespace staffmerge {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

constexpr size_t kEscapeLength = 7;  // _xHHHH_

// The code unit of the escape at `text`, if one starts there.
std::optional<char32_t> EscapeAt(const char* text, size_t left) {
    // The length is tested first, so text[6] is never read past the end.
    if (left < kEscapeLength || text[0] != '_' || (text[1] != 'x' && text[1] != 'X') ||
        text[6] != '_') {
        return std::nullopt;
    }
    char32_t unit = 0;
    for (size_t i = 2; i < 6; ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0) {
            return std::nullopt;
        }
        unit = unit * 16 + static_cast<char32_t>(digit);
    }
    return unit;
}

// Writes one to four bytes without a bound, so the caller must have the room. 0x20AC becomes E2 82
// AC.
size_t PutUtf8(char32_t code, char* out) {
    if (code < 0x80) {
        out[0] = static_cast<char>(code);
        return 1;
    }
    if (code < 0x800) {
        out[0] = static_cast<char>(0xC0 | (code >> 6));
        out[1] = static_cast<char>(0x80 | (code & 0x3F));
        return 2;
    }
    if (code < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (code >> 12));
        out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (code & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (code >> 18));
    out[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (code & 0x3F));
    return 4;
}

}  // namespace

size_t DecodeExcelEscapes(char* text, size_t length) {
    const char* found = static_cast<const char*>(std::memchr(text, '_', length));
    if (found == nullptr) {
        return length;
    }
    size_t in = static_cast<size_t>(found - text);
    size_t out = in;
    while (in < length) {
        const std::optional<char32_t> unit = EscapeAt(text + in, length - in);
        if (!unit) {
            // Only one byte moves on, as an escape may start at the next: "__x000D_" keeps its
            // first underscore and decodes the rest.
            text[out++] = text[in++];
            continue;
        }
        char32_t code = *unit;
        in += kEscapeLength;
        if (code >= 0xD800 && code < 0xDC00) {
            const std::optional<char32_t> low = EscapeAt(text + in, length - in);
            if (low && *low >= 0xDC00 && *low < 0xE000) {
                // D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200, which is 0x1F600.
                code = 0x10000 + ((code - 0xD800) << 10) + (*low - 0xDC00);
                in += kEscapeLength;
            } else {
                code = 0xFFFD;  // half a pair shows as nothing a reader could use
            }
        } else if (code >= 0xDC00 && code < 0xE000) {
            code = 0xFFFD;
        }
        // What is written is not read again, so "_x005F_x000D_" ends as the literal text
        // "_x000D_".
        out += PutUtf8(code, text + out);
    }
    return out;
}

}  // namespace staffmerge

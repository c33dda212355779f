#include "merge/casefold.h"

#include "texttools/textencoding.h"

namespace staffmerge {
namespace {

// The small letter of a capital whose UTF-8 takes two bytes, or the code point itself. Each small
// letter here takes two bytes as well.
char32_t SmallLetterOf(char32_t code) {
    const bool even = code % 2 == 0;
    if ((code >= 0xC0 && code <= 0xDE && code != 0xD7) || (code >= 0x391 && code <= 0x3AB) ||
        (code >= 0x410 && code <= 0x42F)) {
        return code + 0x20;  // Latin-1's, Greek's and Cyrillic's capitals lie 0x20 below
    }
    if (code >= 0x400 && code <= 0x40F) {
        return code + 0x50;
    }
    if (code == 0x178) {
        return 0xFF;  // Ÿ, whose small letter is Latin-1's
    }
    // Latin Extended-A pairs each capital with the small letter after it; the dotted and dotless
    // i (0x130, 0x131) and kra (0x138) have no partner there.
    if ((code >= 0x100 && code <= 0x12F && even) || (code >= 0x132 && code <= 0x137 && even) ||
        (code >= 0x139 && code <= 0x148 && !even) || (code >= 0x14A && code <= 0x177 && even) ||
        (code >= 0x179 && code <= 0x17E && !even)) {
        return code + 1;
    }
    return code;
}

void FoldUtf8(std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0xC2 || lead > 0xDF) {
            continue;  // ASCII, folded already, or no letter of two bytes
        }
        const auto next = static_cast<unsigned char>(text[i + 1]);
        const char32_t small = SmallLetterOf(((lead & 0x1Fu) << 6) | (next & 0x3Fu));
        text[i] = static_cast<char>(0xC0 | (small >> 6));
        text[i + 1] = static_cast<char>(0x80 | (small & 0x3F));
        ++i;
    }
}

void FoldWindows1252(std::string& text) {
    for (char& byte : text) {
        const auto code = static_cast<unsigned char>(byte);
        if (code == 0x8A || code == 0x8C || code == 0x8E) {
            byte = static_cast<char>(code + 0x10);  // Š, Œ, Ž
        } else if (code == 0x9F) {
            byte = static_cast<char>(0xFF);  // Ÿ
        } else if (code >= 0xC0 && code <= 0xDE && code != 0xD7) {
            byte = static_cast<char>(code + 0x20);
        }
    }
}

}  // namespace

void FoldCase(std::string& text) {
    bool ascii = true;
    for (char& byte : text) {
        if (byte >= 'A' && byte <= 'Z') {
            byte = static_cast<char>(byte - 'A' + 'a');
        }
        ascii = ascii && static_cast<unsigned char>(byte) < 0x80;
    }
    // Almost every logon name is ASCII; only the others need to be told apart.
    if (ascii) {
        return;
    }
    if (IsValidUtf8(text)) {
        FoldUtf8(text);
    } else {
        FoldWindows1252(text);
    }
}

}  // namespace staffmerge

#include "texttools/textencoding.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace staffmerge {
namespace {

#if !defined(_WIN32)
// The code points of valid UTF-8, or nothing.
std::optional<std::u32string> CodePointsOf(std::string_view bytes) {
    std::u32string codes;
    for (size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int more = 0;
        char32_t code = 0;
        char32_t least = 0;
        if (lead < 0x80) {
            code = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1, code = lead & 0x1F, least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2, code = lead & 0x0F, least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3, code = lead & 0x07, least = 0x10000;
        } else {
            return std::nullopt;
        }
        if (bytes.size() - i <= static_cast<size_t>(more)) {
            return std::nullopt;
        }
        for (int k = 1; k <= more; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points past Unicode's last are not UTF-8.
        if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
            return std::nullopt;
        }
        codes.push_back(code);
        i += static_cast<size_t>(more) + 1;
    }
    return codes;
}
#endif

#if defined(_WIN32)
std::string AnsiAsUtf8(std::string_view bytes) {
    const int size = static_cast<int>(bytes.size());
    const int wide = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    std::wstring text(static_cast<size_t>(wide), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, text.data(), wide);
    const int narrow =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(narrow), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, utf8.data(), narrow, nullptr, nullptr);
    return utf8;
}
#else
// Each byte's UTF-8 as Windows-1252 reads it: its length and its up to three bytes.
struct Utf8OfByte {
    unsigned char length;
    std::array<char, 3> bytes;
};

constexpr std::array<Utf8OfByte, 256> kUtf8Of1252 = [] {
    std::array<Utf8OfByte, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        const char32_t code = (byte >= 0x80 && byte <= 0x9F) ? kWindows1252From0x80[byte - 0x80]
                                                             : static_cast<char32_t>(byte);
        Utf8OfByte& utf8 = table[byte];
        if (code < 0x80) {
            utf8 = {1, {static_cast<char>(code), 0, 0}};
        } else if (code < 0x800) {
            utf8 = {2,
                    {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F)),
                     0}};
        } else {
            // Windows-1252's letters are all in the first plane.
            utf8 = {3,
                    {static_cast<char>(0xE0 | (code >> 12)),
                     static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
                     static_cast<char>(0x80 | (code & 0x3F))}};
        }
    }
    return table;
}();

constexpr uint64_t kHighBits = 0x8080808080808080U;

// Whether the eight bytes at `at` are all ASCII, which stay as they are; they are put in `eight`.
bool EightAscii(const char* at, uint64_t& eight) {
    std::memcpy(&eight, at, sizeof(eight));
    return (eight & kHighBits) == 0;
}

std::string AnsiAsUtf8(std::string_view bytes) {
    std::string utf8(Utf8SizeOfAnsi(bytes), '\0');
    WriteAnsiAsUtf8(bytes, utf8.data());
    return utf8;
}
#endif

}  // namespace

// Well-formed UTF-8 as Unicode's table of byte sequences gives it: the ranges of each sequence's
// second byte leave out the overlong forms, the surrogates and code points past U+10FFFF, so no
// code point needs decoding. Every cell of an export beside a workbook passes through here,
// nearly all of its bytes ASCII: eight bytes are taken at once while none has its high bit set.
bool IsValidUtf8(std::string_view bytes) {
    constexpr uint64_t kNotAscii = 0x8080808080808080U;
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = at + bytes.size();
    while (at < end) {
        uint64_t eight = 0;
        if (end - at >= 8 && (std::memcpy(&eight, at, 8), (eight & kNotAscii) == 0)) {
            at += 8;
            continue;
        }
        const unsigned lead = *at;
        if (lead < 0x80) {
            ++at;
            continue;
        }
        ptrdiff_t more = 0;
        unsigned least = 0x80;
        unsigned most = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            least = lead == 0xE0 ? 0xA0 : least;
            most = lead == 0xED ? 0x9F : most;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            least = lead == 0xF0 ? 0x90 : least;
            most = lead == 0xF4 ? 0x8F : most;
        } else {
            return false;
        }
        if (end - at <= more || at[1] < least || at[1] > most) {
            return false;
        }
        for (ptrdiff_t k = 2; k <= more; ++k) {
            if ((at[k] & 0xC0) != 0x80) {
                return false;
            }
        }
        at += more + 1;
    }
    return true;
}

#if defined(_WIN32)
size_t Utf8SizeOfAnsi(std::string_view bytes) {
    return AnsiAsUtf8(bytes).size();
}

char* WriteAnsiAsUtf8(std::string_view bytes, char* out) {
    const std::string utf8 = AnsiAsUtf8(bytes);
    return std::copy(utf8.begin(), utf8.end(), out);
}
#else
size_t Utf8SizeOfAnsi(std::string_view bytes) {
    size_t size = 0;
    for (size_t i = 0; i < bytes.size();) {
        uint64_t eight = 0;
        if (bytes.size() - i >= sizeof(eight) && EightAscii(bytes.data() + i, eight)) {
            size += sizeof(eight);
            i += sizeof(eight);
            continue;
        }
        size += kUtf8Of1252[static_cast<unsigned char>(bytes[i++])].length;
    }
    return size;
}

char* WriteAnsiAsUtf8(std::string_view bytes, char* out) {
    for (size_t i = 0; i < bytes.size();) {
        uint64_t eight = 0;
        if (bytes.size() - i >= sizeof(eight) && EightAscii(bytes.data() + i, eight)) {
            std::memcpy(out, &eight, sizeof(eight));
            out += sizeof(eight);
            i += sizeof(eight);
            continue;
        }
        const Utf8OfByte& utf8 = kUtf8Of1252[static_cast<unsigned char>(bytes[i++])];
        out[0] = utf8.bytes[0];
        if (utf8.length > 1) {
            out[1] = utf8.bytes[1];
            if (utf8.length > 2) {
                out[2] = utf8.bytes[2];
            }
        }
        out += utf8.length;
    }
    return out;
}
#endif

std::string Utf8ForDisplay(std::string_view bytes) {
    return EscapedControlCharacters(Utf8OfFileText(bytes));
}

std::string Utf8OfFileText(std::string_view bytes) {
    return IsValidUtf8(bytes) ? std::string(bytes) : AnsiAsUtf8(bytes);
}

std::string EscapedControlCharacters(std::string_view utf8) {
    constexpr std::string_view kHexDigits = "0123456789abcdef";
    // U+0080 to U+009F, the C1 controls, are this byte and one from 0x80 to 0x9F.
    constexpr unsigned char kC1Lead = 0xC2;
    constexpr unsigned char kC1Last = 0x9F;
    std::string shown;
    shown.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const unsigned char next =
            i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
        unsigned char control = 0;
        if (byte < 0x20 || byte == 0x7F) {
            control = byte;
        } else if (byte == kC1Lead && next >= 0x80 && next <= kC1Last) {
            control = next;
            ++i;
        } else {
            shown.push_back(utf8[i]);
            continue;
        }
        shown += "\\x";
        shown.push_back(kHexDigits[control >> 4]);
        shown.push_back(kHexDigits[control & 0xF]);
    }
    return shown;
}

std::optional<std::string> AnsiFromUtf8(std::string_view utf8) {
#if defined(_WIN32)
    if (!IsValidUtf8(utf8)) {
        return std::nullopt;
    }
    const int size = static_cast<int>(utf8.size());
    const int wide = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring text(static_cast<size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), wide);
    BOOL lost = FALSE;
    const int narrow = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), wide, nullptr,
                                           0, nullptr, &lost);
    std::string ansi(static_cast<size_t>(narrow), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), wide, ansi.data(), narrow,
                        nullptr, &lost);
    if (lost) {
        return std::nullopt;
    }
    return ansi;
#else
    const std::optional<std::u32string> codes = CodePointsOf(utf8);
    if (!codes) {
        return std::nullopt;
    }
    std::string ansi;
    for (const char32_t code : *codes) {
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            ansi.push_back(static_cast<char>(code));
            continue;
        }
        const auto high = std::find(kWindows1252From0x80.begin(), kWindows1252From0x80.end(), code);
        if (high == kWindows1252From0x80.end()) {
            return std::nullopt;
        }
        ansi.push_back(static_cast<char>(0x80 + (high - kWindows1252From0x80.begin())));
    }
    return ansi;
#endif
}

}  // namespace staffmerge

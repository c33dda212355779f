#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace staffmerge {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F. The five bytes it leaves undefined map to
// the control characters of the same value, as Windows itself converts them.
inline constexpr std::array<char16_t, 32> kWindows1252From0x80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

[[nodiscard]] bool IsValidUtf8(std::string_view bytes);

// Text from a file as a message shows it, in UTF-8: bytes that are valid UTF-8 as they are, any
// other bytes read in the system's ANSI code page (on other systems than Windows, Windows-1252),
// the rule the grids show cells by; and then its control characters escaped
// (EscapedControlCharacters), as a message is no cell: it goes to a terminal or a label.
[[nodiscard]] std::string Utf8ForDisplay(std::string_view bytes);

// Text from a file in UTF-8 by the same rule, every character kept: for comparing, not showing.
[[nodiscard]] std::string Utf8OfFileText(std::string_view bytes);

// Bytes that are no UTF-8 read by that rule, as Utf8OfFileText reads them: how long their UTF-8
// is, and it written at `out`, returning where it ends. For converting many cells into one
// buffer sized beforehand, without a string for each.
[[nodiscard]] size_t Utf8SizeOfAnsi(std::string_view bytes);
char* WriteAnsiAsUtf8(std::string_view bytes, char* out);

// UTF-8 text with each control character written as \x and two hex digits of its code point
// (ESC as \x1b): those below 0x20, DEL and the C1 controls 0x80 to 0x9F. A file's text in a
// message would otherwise steer the terminal it is printed on (ESC [2K clears the line) or break
// the line the message stands on. Everything else, a backslash too, stays as it is.
[[nodiscard]] std::string EscapedControlCharacters(std::string_view utf8);

// UTF-8 text in the system's ANSI code page (on other systems than Windows, Windows-1252), as a
// file written there would hold it; nothing when a letter has no byte there.
[[nodiscard]] std::optional<std::string> AnsiFromUtf8(std::string_view utf8);

}  // namespace staffmerge

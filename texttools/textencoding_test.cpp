#include "texttools/textencoding.h"

#include <gtest/gtest.h>

#include <string>

namespace staffmerge {
namespace {

TEST(Utf8ForDisplay, ControlCharactersAreEscapedAndAllElseDecoded) {
    const struct {
        std::string bytes;
        std::string shown;
    } cases[] = {
        {"Logon", "Logon"},
        // ESC [2K clears the terminal's line; BEL rings.
        {"Voll\x1b[2Kname\a", "Voll\\x1b[2Kname\\x07"},
        {std::string("\0\t\n\r\x1f\x7f", 6), "\\x00\\x09\\x0a\\x0d\\x1f\\x7f"},
        // The C1 controls, in UTF-8; the no-break space beside them is none.
        {"\xc2\x9b"
         "2K \xc2\x85 \xc2\xa0",
         "\\x9b"
         "2K \\x85 \xc2\xa0"},
        {"J\xc3\xbcrgen \xe2\x82\xac", "J\xc3\xbcrgen \xe2\x82\xac"},
        // A backslash stays: a domain before a logon name reads as it always did.
        {"FIRMA\\jmueller", "FIRMA\\jmueller"},
        {"", ""},
#if !defined(_WIN32)
        // Windows-1252, where 0x81 is undefined and read as the C1 control of that value.
        {"M\xfcller\x81\x1b", "M\xc3\xbcller\\x81\\x1b"},
        // No UTF-8: the lead byte of a C1 control before DEL is a letter.
        {"\xc2\x7f", "\xc3\x82\\x7f"},
#endif
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ForDisplay(c.bytes), c.shown) << c.bytes;
    }
}

}  // namespace
}  // namespace staffmerge

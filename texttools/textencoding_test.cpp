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
        // Its letters of two and of three bytes in UTF-8.
        {"\x80\x82\x9f\xa0\xff", "\xe2\x82\xac\xe2\x80\x9a\xc5\xb8\xc2\xa0\xc3\xbf"},
        // No UTF-8: the lead byte of a C1 control before DEL is a letter.
        {"\xc2\x7f", "\xc3\x82\\x7f"},
#endif
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ForDisplay(c.bytes), c.shown) << c.bytes;
    }
}

// The answers of a decoder that checks each sequence's code point, at every kind of fault and on
// both sides of eight bytes of ASCII, which a check may skip at once.
TEST(IsValidUtf8, TakesWellFormedSequencesOnly) {
    const struct {
        std::string bytes;
        bool valid;
    } cases[] = {
        {"", true},
        {std::string("\0\x7f", 2), true},
        {"Logon;M\xc3\xbcller;\xe2\x82\xac;\xf0\x9f\x98\x80", true},
        // The least and the greatest of each length.
        {"\xc2\x80\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf", true},
        // Overlong forms.
        {"\xc0\x80", false},
        {"\xc1\xbf", false},
        {"\xe0\x9f\xbf", false},
        {"\xf0\x8f\xbf\xbf", false},
        // Surrogates, and the code points beside them.
        {"\xed\x9f\xbf\xee\x80\x80", true},
        {"\xed\xa0\x80", false},
        {"\xed\xbf\xbf", false},
        // Beyond U+10FFFF, and lead bytes no sequence has.
        {"\xf4\x90\x80\x80", false},
        {"\xf5\x80\x80\x80", false},
        {"\xf8\x88\x80\x80\x80", false},
        {"\xff", false},
        // A continuation byte with no lead, a lead with too few or wrong ones.
        {"\x80", false},
        {"a\xbf", false},
        {"\xc3", false},
        {"\xe2\x82", false},
        {"\xf0\x9f\x98", false},
        {"\xc3(", false},
        {"\xe2\x28\xac", false},
        {"\xe2\x82\x28", false},
        {"\xf0\x9f\x28\x80", false},
        {"\xc3\xbc\xbc", false},
        // Windows-1252, as a directory export holds it.
        {"M\xfcller", false},
        // Around eight bytes of ASCII.
        {"Anmeldename\xc3\xbc", true},
        {"Anmelden\xc3\xbc", true},
        {"Anmelde\xc3\xbc", true},
        {"Anmelden\xfc", false},
        {"Anmelde\xfc", false},
        {"Anmeldename\xfc", false},
        {"Anmeldename;Anmelden\xfc", false},
        {"Anmelde\xc3", false},
        {"Anmelden\xc3", false},
        {"\xfc"
         "Anmeldename;Anmeldename",
         false},
        {"\xc3\xbc"
         "Anmeldename;Anmeldename",
         true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes;
    }
}

}  // namespace
}  // namespace staffmerge

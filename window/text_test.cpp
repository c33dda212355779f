#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#endif

#include <QString>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

#include "tablestore/stringtable.h"
#include "testsupport/tables.h"
#include "texttools/textencoding.h"
#include "window/applicationtitle.h"
#include "window/cellstext.h"
#include "window/decodefordisplay.h"
#include "window/placement.h"

namespace staffmerge {
namespace {

TEST(DecodeForDisplay, Utf8WhenValidElseWindows1252) {
#if defined(Q_OS_WIN)
    if (GetACP() != 1252) {
        GTEST_SKIP() << "these cases are Windows-1252's, the system's is " << GetACP();
    }
#endif
    const struct {
        std::string bytes;
        QString shown;
    } cases[] = {
        {"Logon", QString::fromUtf8("Logon")},
        {"J\xC3\xBCrgen", QString::fromUtf8("Jürgen")},  // UTF-8
        {"M\xFCller", QString::fromUtf8("Müller")},      // Windows-1252
        {"\x80 5 \x9F", QString::fromUtf8("€ 5 Ÿ")},     // where Windows-1252 is not Latin-1
        {"\x81\x8D",
         QString::fromUtf16(u"\u0081\u008D")},  // undefined in Windows-1252: kept as controls
        {"\xC3\xBC \xFC", QString::fromUtf8("Ã¼ ü")},       // UTF-8 only when the whole cell is
        {"\xC0\xAF", QString::fromUtf8("À¯")},              // an overlong form is no UTF-8
        {"\xED\xA0\x80", QString::fromUtf16(u"í\u00A0€")},  // nor is a surrogate
        {"\xEF\xBB\xBFX", QChar(0xFEFF) + QString("X")},    // a byte-order mark stays in the cell
        {std::string("a\0b", 3), QString::fromUtf16(u"a\u0000b", 3)},
        {"", QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeForDisplay(c.bytes), c.shown) << c.bytes;
        // The UTF-8 form that copying uses says the same.
        std::string utf8(MaxUtf8ForDisplay(c.bytes.size()) + 1, '|');
        const char* const end = WriteUtf8ForDisplay(c.bytes, utf8.data());
        EXPECT_EQ(QByteArray(utf8.data(), end - utf8.data()), c.shown.toUtf8()) << c.bytes;
        EXPECT_EQ(utf8.back(), '|') << "wrote beyond the room it asks for";
        // Messages built without Qt, such as those naming a header's column, decode alike, and
        // escape the control characters a cell keeps.
        EXPECT_EQ(Utf8ForDisplay(c.bytes), EscapedControlCharacters(c.shown.toStdString()))
            << c.bytes;
    }
}

#if defined(Q_OS_WIN)
// Wine takes the ANSI code page from the Linux locale; CMakeLists.txt runs this test once more
// under a Cyrillic one and says which code page that must give.
TEST(DecodeForDisplay, OnWindowsNotUtf8ReadsInTheAnsiCodePage) {
    const struct {
        UINT codePage;
        std::string bytes;
        QString shown;
    } cases[] = {
        {1252, "M\xFCller \x80", QString::fromUtf8("Müller €")},
        {1251, "\xC4\xF3\xE1\xEB\xFC \x88", QString::fromUtf8("Дубль €")},
        {1250, "\x8A\xED\xF8 \x80", QString::fromUtf8("Šíř €")},
    };
    const UINT system = GetACP();
    if (const char* expected = std::getenv("STAFFMERGE_ANSI_CODE_PAGE")) {
        ASSERT_EQ(system, static_cast<UINT>(std::atoi(expected)));
    }
    const auto known = std::find_if(std::begin(cases), std::end(cases),
                                    [&](const auto& c) { return c.codePage == system; });
    if (known == std::end(cases)) {
        GTEST_SKIP() << "no case for the code page " << system << " of this system";
    }
    EXPECT_EQ(DecodeForDisplay(known->bytes), known->shown);
    std::string utf8(MaxUtf8ForDisplay(known->bytes.size()), '\0');
    const char* const end = WriteUtf8ForDisplay(known->bytes, utf8.data());
    EXPECT_EQ(QByteArray(utf8.data(), end - utf8.data()), known->shown.toUtf8());
}
#endif

TEST(CellsAsText, BreaksBecomeSpacesAndLettersStayWhole) {
    StringTable table(2);
    // "Å" in Windows-1252 is C3 85 in UTF-8: its second byte is no line break.
    testsupport::LoadCells(table, {{0, 0, "\xC5ngstr\xF6m"},
                                   {1, 0, "a\tb"},
                                   {0, 1, "Zeile\xE2\x80\xA8zwei"},
                                   {1, 1, "\xC3\x85se"}});
    EXPECT_EQ(CellsAsText(table, {0, 1, 0, 1}),
              QString::fromUtf8("Ångström\ta b\nZeile zwei\tÅse").toUtf8());

    // Letters that take three bytes of UTF-8 for one byte in Windows-1252 ("€"), more than the
    // text's first estimate holds.
    StringTable euros(2);
    const std::string manyEuros(1000, '\x80');
    testsupport::LoadCells(euros, {{0, 0, manyEuros}, {1, 0, "x"}, {0, 1, manyEuros}});
    QByteArray expected;
    for (int i = 0; i < 1000; ++i) {
        expected += "\xE2\x82\xAC";
    }
    EXPECT_EQ(CellsAsText(euros, {0, 1, 0, 1}), expected + "\tx\n" + expected + "\t");

    // Asked to stop, it ends with part of the text at most.
    std::stop_source stop;
    stop.request_stop();
    EXPECT_LT(CellsAsText(table, {0, 1, 0, 1}, stop.get_token()).size(), 8);
}

TEST(ApplicationTitle, FileNameCutBeforeFirstDotRestLowerCase) {
    const struct {
        const char* path;
        QString title;
    } cases[] = {
        {"/usr/bin/staffmerge", QString::fromUtf8("staffmerge")},
        {"/opt/tools/StaffMerge.BIN", QString::fromUtf8("Staffmerge")},
        {"/a.b/Merge.Tool.exe", QString::fromUtf8("Merge")},
        {"ÄRGER", QString::fromUtf8("Ärger")},
        {"/x/.hidden", QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ApplicationTitle(QString::fromUtf8(c.path)), c.title) << c.path;
    }
}

TEST(CentredOn, MiddleOfTheScreenAndNeverLargerThanIt) {
    const struct {
        QRect screen;
        QSize outer;
        QRect placed;
    } cases[] = {
        {{0, 0, 1920, 1080}, {1305, 751}, {307, 164, 1305, 751}},
        {{1920, 0, 2560, 1440}, {1305, 751}, {1920 + 627, 344, 1305, 751}},
        // Too narrow, too low, both; the screen's area below a task bar at the top.
        {{0, 0, 1024, 768}, {1305, 751}, {0, 8, 1024, 751}},
        {{0, 0, 1600, 700}, {1305, 751}, {147, 0, 1305, 700}},
        {{0, 30, 800, 570}, {1305, 751}, {0, 30, 800, 570}},
        // 1920 x 1080 at 150 %: 1280 x 720 device-independent pixels, a task bar of 48 below.
        {{0, 0, 1280, 688}, {1305, 751}, {0, 0, 1280, 688}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CentredOn(c.screen, c.outer), c.placed)
            << c.screen.width() << "x" << c.screen.height();
    }
}

}  // namespace
}  // namespace staffmerge

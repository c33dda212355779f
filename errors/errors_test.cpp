#include <gtest/gtest.h>

#include "errors/displaytext.h"
#include "errors/ioerror.h"

namespace staffmerge {
namespace {

TEST(IoError, MessageFollowsCode) {
    const struct {
        int code;
        const char* message;
    } cases[] = {
        {2, "Datei nicht gefunden"},
        {3, "Ungültiger Dateiname"},
        {4, "Zu viele geöffnete Dateien"},
        {5, "Dateizugriff verweigert"},
        {32, "E/A-Fehler 32"},
        {112, "E/A-Fehler 112"},
        {29, "E/A-Fehler 29"},
    };
    for (const auto& c : cases) {
        const IoError error(c.code, "x.csv");
        EXPECT_EQ(error.Message(), c.message) << c.code;
        EXPECT_EQ(error.Code(), c.code);
        EXPECT_EQ(error.FileName(), "x.csv");
    }
}

TEST(DisplayText, AddsFullStopOnlyAfterBytesSortingAfterIt) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Datei nicht gefunden", "Datei nicht gefunden."},
        {"E/A-Fehler 32", "E/A-Fehler 32."},
        {"Schon fertig.", "Schon fertig."},
        {"Liste,", "Liste,"},       // "," sorts before "."
        {"Ende /", "Ende /."},      // "/" sorts right after "."
        {"Umlaut ü", "Umlaut ü."},  // bytes of 128 and above sort after "."
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DisplayText(c.message), c.shown) << c.message;
    }
}

}  // namespace
}  // namespace staffmerge

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

#include "errors/closingfullstop.h"
#include "errors/failure.h"
#include "errors/ioerror.h"

namespace staffmerge {
namespace {

TEST(IoError, MessageFollowsCode) {
    const struct {
        IoCode code;
        const char* message;
    } cases[] = {
        {WindowsErrorCode(2), "Datei nicht gefunden"},
        {WindowsErrorCode(3), "Ungültiger Dateiname"},
        {WindowsErrorCode(4), "Zu viele geöffnete Dateien"},
        {WindowsErrorCode(5), "Dateizugriff verweigert"},
        {WindowsErrorCode(32), "E/A-Fehler 32"},
        {WindowsErrorCode(112), "E/A-Fehler 112"},
        {WindowsErrorCode(29), "E/A-Fehler 29"},
        // The system's own numbers never pick a row of the table, whatever row shares them.
        {SystemCode(2), "E/A-Fehler 2"},
        {SystemCode(3), "E/A-Fehler 3"},
        {SystemCode(4), "E/A-Fehler 4"},
        {SystemCode(5), "E/A-Fehler 5"},
        {SystemCode(75), "E/A-Fehler 75"},
    };
    for (const auto& c : cases) {
        const IoError error(c.code, "x.csv");
        EXPECT_EQ(error.Message(), c.message) << c.code.number;
        EXPECT_EQ(error.Code(), c.code.number);
        EXPECT_EQ(error.FileName(), "x.csv");
    }
}

TEST(WithClosingFullStop, AddsFullStopOnlyAfterBytesSortingAfterIt) {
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
        EXPECT_EQ(WithClosingFullStop(c.message), c.shown) << c.message;
    }
}

TEST(DescribeCurrentException, NamesEveryKindOfFailure) {
    const struct {
        std::function<void()> fail;
        std::optional<std::string> fileName;
        const char* message;
    } cases[] = {
        {[] { throw IoError(WindowsErrorCode(5), "ziel.csv"); }, "ziel.csv",
         "Dateizugriff verweigert"},
        {[] { throw std::bad_alloc(); }, std::nullopt, "Nicht genug Arbeitsspeicher"},
        {[] { throw std::out_of_range("row 7"); }, std::nullopt, "Interner Fehler: row 7"},
        {[] { throw 42; }, std::nullopt, "Interner Fehler: unbekannte Ausnahme"},
    };
    for (const auto& c : cases) {
        try {
            c.fail();
            ADD_FAILURE() << "nothing thrown";
        } catch (...) {
            const Failure failure = DescribeCurrentException();
            EXPECT_EQ(failure.fileName, c.fileName) << c.message;
            EXPECT_EQ(failure.message, c.message);
        }
    }
}

}  // namespace
}  // namespace staffmerge

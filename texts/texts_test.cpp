#include <gtest/gtest.h>

#include <map>
#include <string>

#include "texts/language.h"
#include "texts/translated.h"

namespace staffmerge {
namespace {

const char* NameOf(Language language) {
    return language == Language::kGerman ? "German" : "English";
}

TEST(Language, OfEnvironmentFollowsGettextsOrder) {
    using Environment = std::map<std::string, std::string>;
    const struct {
        const char* label;
        Environment environment;
        Language language;
    } cases[] = {
        {"nothing set", {}, Language::kGerman},
        {"C", {{"LANG", "C"}}, Language::kGerman},
        {"POSIX", {{"LC_ALL", "POSIX"}}, Language::kGerman},
        {"C.UTF-8", {{"LANG", "C.UTF-8"}}, Language::kGerman},
        {"German", {{"LANG", "de_DE.UTF-8"}}, Language::kGerman},
        {"Austrian", {{"LANG", "de_AT"}}, Language::kGerman},
        {"language alone", {{"LANG", "de"}}, Language::kGerman},
        {"with modifier", {{"LANG", "de_DE@euro"}}, Language::kGerman},
        {"English", {{"LANG", "en_US.UTF-8"}}, Language::kEnglish},
        {"French", {{"LANG", "fr_FR.UTF-8"}}, Language::kEnglish},
        {"Danish is not German", {{"LANG", "da_DK.UTF-8"}}, Language::kEnglish},
        {"empty LANG", {{"LANG", ""}}, Language::kGerman},
        {"LC_MESSAGES over LANG",
         {{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}},
         Language::kGerman},
        {"LC_ALL over LC_MESSAGES",
         {{"LC_ALL", "en_GB.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}, {"LANG", "de_DE.UTF-8"}},
         Language::kEnglish},
        {"empty LC_ALL skipped", {{"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}}, Language::kEnglish},
        {"C in LC_ALL over English LANG",
         {{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}},
         Language::kGerman},
        {"LANGUAGE first entry",
         {{"LANGUAGE", "en_GB:de"}, {"LANG", "de_DE.UTF-8"}},
         Language::kEnglish},
        {"LANGUAGE German", {{"LANGUAGE", "de:en"}, {"LANG", "en_US.UTF-8"}}, Language::kGerman},
        {"LANGUAGE other", {{"LANGUAGE", "fr:de"}, {"LANG", "de_DE.UTF-8"}}, Language::kEnglish},
        {"empty LANGUAGE", {{"LANGUAGE", ""}, {"LANG", "en_US.UTF-8"}}, Language::kEnglish},
        // As with gettext, the C locale keeps the source texts whatever LANGUAGE says.
        {"LANGUAGE under C", {{"LANGUAGE", "en"}, {"LC_ALL", "C"}}, Language::kGerman},
        {"LANGUAGE without locale", {{"LANGUAGE", "en"}}, Language::kGerman},
    };
    for (const auto& c : cases) {
        const Language language = LanguageOfEnvironment([&](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        });
        EXPECT_EQ(NameOf(language), std::string(NameOf(c.language))) << c.label;
    }
}

TEST(Language, OfWindowsLanguageIdTakesThePrimaryLanguage) {
    const struct {
        unsigned short id;
        Language language;
    } cases[] = {
        {0x0407, Language::kGerman},   // Germany
        {0x0C07, Language::kGerman},   // Austria
        {0x0807, Language::kGerman},   // Switzerland
        {0x0409, Language::kEnglish},  // United States
        {0x0809, Language::kEnglish},  // United Kingdom
        {0x040C, Language::kEnglish},  // France
        {0x0406, Language::kEnglish},  // Denmark
        {0x0000, Language::kEnglish},  // neutral
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NameOf(LanguageOfWindowsLanguageId(c.id)), std::string(NameOf(c.language)))
            << std::hex << c.id;
    }
}

TEST(WithArguments, FillsEachPlaceOnce) {
    const struct {
        const char* pattern;
        std::initializer_list<std::string_view> arguments;
        const char* text;
    } cases[] = {
        {"E/A-Fehler %1", {"32"}, "E/A-Fehler 32"},
        {"%2 before %1", {"one", "two"}, "two before one"},
        {"%1 and %1", {"x"}, "x and x"},
        {"%1", {"%2"}, "%2"},             // an argument is never filled itself
        {"%3 stays", {"a"}, "%3 stays"},  // a place without argument is left as written
        {"100 % sure, %", {}, "100 % sure, %"},
        {"%10", {"a"}, "a0"},
        {"", {"a"}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithArguments(c.pattern, c.arguments), c.text) << c.pattern;
    }
}

TEST(Translated, SourceUnlessTheCatalogueHasTheText) {
    EXPECT_EQ(Translated("Test", "Fertig"), "Fertig");
    InstallTextCatalogue([](const char* context, const char* source) -> std::optional<std::string> {
        if (std::string(context) == "Test" && std::string(source) == "Fertig") {
            return "Done";
        }
        return std::nullopt;
    });
    EXPECT_EQ(Translated("Test", "Fertig"), "Done");
    EXPECT_EQ(Translated("Other", "Fertig"), "Fertig");
    EXPECT_EQ(Translated("Test", "Datei nicht gefunden"), "Datei nicht gefunden");
    InstallTextCatalogue(nullptr);
    EXPECT_EQ(Translated("Test", "Fertig"), "Fertig");
}

}  // namespace
}  // namespace staffmerge

#include "texts/language.h"

#include <cstdlib>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace staffmerge {
namespace {

// Windows' primary language identifier of German (LANG_GERMAN), whichever country's.
constexpr unsigned short kWindowsGerman = 0x07;

bool IsSet(const char* value) {
    return value != nullptr && *value != '\0';
}

// The language part of a locale name: "de" of "de_AT.UTF-8@euro", "C" of "C.UTF-8".
std::string_view LanguagePart(std::string_view name) {
    return name.substr(0, name.find_first_of("_.@"));
}

bool IsPortableLocale(std::string_view name) {
    return LanguagePart(name) == "C" || LanguagePart(name) == "POSIX";
}

}  // namespace

Language LanguageOfLocaleName(std::string_view name) {
    if (LanguagePart(name) == "de" || LanguagePart(name).empty() || IsPortableLocale(name)) {
        return Language::kGerman;
    }
    return Language::kEnglish;
}

Language LanguageOfEnvironment(const std::function<const char*(const char* name)>& variable) {
    const char* locale = nullptr;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = variable(name); IsSet(value)) {
            locale = value;
            break;
        }
    }
    if (locale == nullptr || IsPortableLocale(locale)) {
        return Language::kGerman;
    }
    // LANGUAGE lists languages in the order the user prefers them; the first one we speak of
    // them would be the right one, and German or English is always the first.
    if (const char* languages = variable("LANGUAGE"); IsSet(languages)) {
        const std::string_view list(languages);
        const std::string_view first = list.substr(0, list.find(':'));
        if (!first.empty()) {
            return LanguageOfLocaleName(first);
        }
    }
    return LanguageOfLocaleName(locale);
}

Language LanguageOfWindowsLanguageId(unsigned short languageId) {
    // The low ten bits are the primary language, the rest the country (PRIMARYLANGID).
    return (languageId & 0x3FF) == kWindowsGerman ? Language::kGerman : Language::kEnglish;
}

Language UserLanguage() {
    const auto variable = [](const char* name) { return std::getenv(name); };
#if defined(_WIN32)
    // As GNU tools ported to Windows do, a locale set in the environment (a script's LC_ALL=C, a
    // shell of MSYS or Cygwin) counts first; otherwise the user's UI language.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (IsSet(variable(name))) {
            return LanguageOfEnvironment(variable);
        }
    }
    return LanguageOfWindowsLanguageId(GetUserDefaultUILanguage());
#else
    return LanguageOfEnvironment(variable);
#endif
}

}  // namespace staffmerge

#pragma once

#include <functional>
#include <string_view>

namespace staffmerge {

// The languages the programs speak. German is the source of every text; English is the one
// catalogue.
enum class Language { kGerman, kEnglish };

// The language of a locale or language name ("de", "de_AT.UTF-8", "en_US@euro"): German for
// German, English for any other language. "C" and "POSIX" are German, so that scripts that read
// the programs' output under them get the texts they always got.
[[nodiscard]] Language LanguageOfLocaleName(std::string_view name);

// The language the environment asks for, as GNU gettext reads it: the locale of messages is the
// first of LC_ALL, LC_MESSAGES and LANG that is set and not empty; none, "C" or "POSIX" give
// German, and LANGUAGE is then ignored; otherwise the first entry of LANGUAGE decides where it is
// set, the locale where it is not. `variable` answers a name with its value or nullptr.
[[nodiscard]] Language LanguageOfEnvironment(
    const std::function<const char*(const char* name)>& variable);

// The language of a Windows language identifier (GetUserDefaultUILanguage): German for any German
// sublanguage, English for every other.
[[nodiscard]] Language LanguageOfWindowsLanguageId(unsigned short languageId);

// The language of this process's user: the environment on Linux; on Windows the environment too
// when it sets LC_ALL, LC_MESSAGES or LANG, and the user's UI language otherwise.
[[nodiscard]] Language UserLanguage();

}  // namespace staffmerge

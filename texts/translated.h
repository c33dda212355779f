#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace staffmerge {

// Marks a text for the catalogue where it is defined but translated later, where it is shown (a
// table of labels). It leaves the text as it is; lupdate reads it as QT_TRANSLATE_NOOP.
#define STAFFMERGE_TEXT(context, source) source

// What a front end looks a text up in: the translation of `source`, or nothing when the catalogue
// has none.
using TextCatalogue =
    std::function<std::optional<std::string>(const char* context, const char* source)>;

// Installs the catalogue every later Translated call reads, or none (the source texts again).
// Called once at start-up, before any thread that reads texts runs.
void InstallTextCatalogue(TextCatalogue catalogue);

// The text the user reads for a German source text: the installed catalogue's translation, or the
// source itself. lupdate collects every call with two literals (-tr-function-alias
// translate+=Translated), so both arguments must be string literals where it is called.
[[nodiscard]] std::string Translated(const char* context, const char* source);

// `pattern` with %1 to %9 replaced by the arguments, in one pass: an argument that itself holds
// "%2" stays as it is. A translation may put the arguments in another order than the source.
[[nodiscard]] std::string WithArguments(std::string_view pattern,
                                        std::initializer_list<std::string_view> arguments);

}  // namespace staffmerge

#include "texts/translated.h"

#include <utility>

namespace staffmerge {
namespace {

TextCatalogue& InstalledCatalogue() {
    static TextCatalogue catalogue;
    return catalogue;
}

}  // namespace

void InstallTextCatalogue(TextCatalogue catalogue) {
    InstalledCatalogue() = std::move(catalogue);
}

std::string Translated(const char* context, const char* source) {
    if (const TextCatalogue& catalogue = InstalledCatalogue()) {
        if (std::optional<std::string> translation = catalogue(context, source)) {
            return std::move(*translation);
        }
    }
    return source;
}

std::string WithArguments(std::string_view pattern,
                          std::initializer_list<std::string_view> arguments) {
    std::string text;
    text.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
            pattern[i + 1] <= '9') {
            const auto number = static_cast<size_t>(pattern[i + 1] - '1');
            if (number < arguments.size()) {
                text += *(arguments.begin() + number);
                ++i;
                continue;
            }
        }
        text += pattern[i];
    }
    return text;
}

}  // namespace staffmerge

#pragma once

#include "texts/language.h"
#include "translations/catalogue.h"

namespace staffmerge::testsupport {

// Speaks `language` in this process for as long as it lives, as main does at start-up, and German,
// the texts' sources and what every other test expects, again after.
class SpokenLanguage {
public:
    explicit SpokenLanguage(Language language) { SpeakLanguage(language); }
    ~SpokenLanguage() { SpeakLanguage(Language::kGerman); }
    SpokenLanguage(const SpokenLanguage&) = delete;
    SpokenLanguage& operator=(const SpokenLanguage&) = delete;
};

}  // namespace staffmerge::testsupport

#pragma once

#include "texts/language.h"

namespace staffmerge {

// Makes both programs speak `language`: Translated reads the catalogue built into the program,
// and so does tr() once a QCoreApplication exists. German takes the catalogue away again, since
// its texts are the sources. Called at start-up, before any thread that reads texts runs.
void SpeakLanguage(Language language);

}  // namespace staffmerge

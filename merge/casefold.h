#pragma once

#include <string>

namespace staffmerge {

// Makes letters that differ only in case the same, as the directory does when it compares logon
// names: ASCII letters always; other letters in the text's own encoding, UTF-8 when the bytes are
// valid UTF-8, else Windows-1252, the encodings these files come in. Capitals become small
// letters of the same byte length (Latin, Greek and Cyrillic letters of two UTF-8 bytes); other
// bytes stay as they are, so a text in another encoding is never broken, at worst not folded.
void FoldCase(std::string& text);

}  // namespace staffmerge

#pragma once

#include <string_view>

namespace staffmerge {

// Cuts the next field off the front of `line` and stores it in `field`, stripped of blanks
// (bytes of 32 and below) and of one closing quote. A field that opens with a double quote runs
// to the first quote that is directly followed by the separator, so the separator may stand
// inside it. Quotes are never unescaped; every input yields a field. `field` is always a piece of
// the bytes `line` looked at, so a caller that keeps those bytes alive can keep the field without
// copying it.
void NextField(std::string_view& line, char separator, std::string_view& field);

}  // namespace staffmerge

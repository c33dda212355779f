#pragma once

#include <string_view>

namespace staffmerge {

// Whether an HR list's employment status says someone has left, its words compared without
// regard to case, in UTF-8 or Windows-1252: German "ausgetreten", "inaktiv", "gekündigt",
// "ehemalig", English "terminated", "inactive", "left", "separated", "former", "resigned",
// "retired". Any other word ("aktiv", "active", "Elternzeit") says nobody has: nobody leaves on
// a guess.
[[nodiscard]] bool StatusSaysLeft(std::string_view cell);

}  // namespace staffmerge

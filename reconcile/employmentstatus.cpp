#include "reconcile/employmentstatus.h"

#include <algorithm>
#include <array>
#include <string>

#include "merge/casefold.h"

namespace staffmerge {
namespace {

// Small letters, as FoldCase leaves them; "gekündigt" in both encodings the lists come in.
constexpr std::array<std::string_view, 12> kLeftWords = {"ausgetreten",
                                                         "inaktiv",
                                                         "gek\xc3\xbc"
                                                         "ndigt",
                                                         "gek\xfc"
                                                         "ndigt",
                                                         "ehemalig",
                                                         "terminated",
                                                         "inactive",
                                                         "left",
                                                         "separated",
                                                         "former",
                                                         "resigned",
                                                         "retired"};

}  // namespace

bool StatusSaysLeft(std::string_view cell) {
    // No status word is longer, and a long note in the column costs no folding.
    if (cell.empty() || cell.size() > 16) {
        return false;
    }
    std::string word(cell);
    FoldCase(word);
    return std::ranges::find(kLeftWords, word) != kLeftWords.end();
}

}  // namespace staffmerge

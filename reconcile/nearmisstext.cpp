/*
 * Turns a near miss into three pieces of text. The lead is a fixed phrase, the middle is the
 * entry's key cell, and the rest joins its line, the relaxations' names and the number of further
 * entries. Phrases pass through Words, which keeps the German or translates it, before arguments
 * are filled in.
 */
#include "reconcile/nearmisstext.h"

#include <array>
#include <vector>

#include "layout/columns.h"
#include "texts/translated.h"

namespace staffmerge {
namespace {

struct RelaxationName {
    Relaxations relaxation;
    const char* name;
};

// In the order they are named.
constexpr std::array<RelaxationName, 4> kRelaxationNames = {{
    {kCaseRelaxed, STAFFMERGE_TEXT("Hints", "Gross-/Kleinschreibung")},
    {kDomainRelaxed, STAFFMERGE_TEXT("Hints", "Domain (DOMAIN\\user)")},
    {kSignInRelaxed, STAFFMERGE_TEXT("Hints", "Anmeldeform user@domain")},
    {kLeadingZerosRelaxed, STAFFMERGE_TEXT("Hints", "fuehrende Nullen")},
}};

// The report's German words, or the user's.
std::string Words(HintWords words, const char* source) {
    return words == HintWords::kReport ? std::string(source) : Translated("Hints", source);
}

}  // namespace

std::string RelaxationNames(Relaxations relaxations, HintWords words) {
    std::vector<std::string> names;
    // The table sets the order; a bit it does not list goes unnamed, and no bits give an empty
    // text.
    for (const RelaxationName& known : kRelaxationNames) {
        if ((relaxations & known.relaxation) != 0) {
            names.push_back(Words(words, known.name));
        }
    }
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            // Only the last name follows " und ": three read "A, B und C", two "A und B".
            text += i + 1 == names.size() ? Words(words, STAFFMERGE_TEXT("Hints", " und ")) : ", ";
        }
        text += names[i];
    }
    return text;
}

NearMissText DescribeNearMiss(const NearMiss& miss, const StringTable& directory,
                              const RecordLines& lines, HintWords words, int keyColumn) {
    std::string rest = WithArguments(
        Words(words, STAFFMERGE_TEXT("Hints", ", Zeile %1, nur %2")),
        {std::to_string(lines.LineOf(miss.entryRow)), RelaxationNames(miss.relaxations, words)});
    // One further entry takes the singular phrase; with 0 nothing is added.
    if (miss.othersCount == 1) {
        rest += Words(words, STAFFMERGE_TEXT("Hints", ", und 1 weiterer"));
    } else if (miss.othersCount > 1) {
        rest += WithArguments(Words(words, STAFFMERGE_TEXT("Hints", ", und %1 weitere")),
                              {std::to_string(miss.othersCount)});
    }
    // The logon is a view of the table's bytes, so `directory` must outlive the result; lead and
    // rest own theirs.
    return {Words(words, STAFFMERGE_TEXT("Hints", "fast gleich: ")),
            directory.Cell(keyColumn, miss.entryRow), std::move(rest)};
}

}  // namespace staffmerge

#include "merge/nearmisstext.h"

#include <array>
#include <vector>

#include "layout/columns.h"

namespace staffmerge {
namespace {

struct RelaxationName {
    Relaxations relaxation;
    std::string_view name;
};

// In the order they are named.
constexpr std::array<RelaxationName, 3> kRelaxationNames = {{
    {kCaseRelaxed, "Gross-/Kleinschreibung"},
    {kDomainRelaxed, "Domain (DOMAIN\\user)"},
    {kSignInRelaxed, "Anmeldeform user@domain"},
}};

}  // namespace

std::string RelaxationNames(Relaxations relaxations) {
    std::vector<std::string_view> names;
    for (const RelaxationName& known : kRelaxationNames) {
        if ((relaxations & known.relaxation) != 0) {
            names.push_back(known.name);
        }
    }
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            text += i + 1 == names.size() ? " und " : ", ";
        }
        text += names[i];
    }
    return text;
}

NearMissText DescribeNearMiss(const NearMiss& miss, const StringTable& directory, int headerLine) {
    std::string rest = ", Zeile " + std::to_string(miss.entryRow + headerLine) + ", nur " +
                       RelaxationNames(miss.relaxations);
    if (miss.othersCount == 1) {
        rest += ", und 1 weiterer";
    } else if (miss.othersCount > 1) {
        rest += ", und " + std::to_string(miss.othersCount) + " weitere";
    }
    return {"fast gleich: ", directory.Cell(columns::kDirectoryLogon, miss.entryRow),
            std::move(rest)};
}

}  // namespace staffmerge

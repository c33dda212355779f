#include "layout/filelayout.h"

#include <algorithm>

#include "texttools/nextfield.h"

namespace staffmerge {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Windows PowerShell's Export-Csv starts with this line unless told not to.
constexpr std::string_view kTypeLine = "#TYPE ";

// The line that starts at byte `start`, without its line end.
std::string_view LineAt(std::string_view text, size_t start) {
    std::string_view line = text.substr(std::min(start, text.size()));
    line = line.substr(0, line.find('\n'));
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    return line;
}

char SeparatorOf(std::string_view header) {
    if (header.find(kSeparator) != std::string_view::npos) {
        return kSeparator;
    }
    if (header.find('\t') != std::string_view::npos) {
        return '\t';
    }
    if (header.find(',') != std::string_view::npos) {
        return ',';
    }
    return kSeparator;
}

// A header line may be any line of any length, a whole file of separators even: only so many of
// its names are looked at, and only so much of each, far more than any directory tool writes.
constexpr size_t kMostHeaderColumns = 1024;
constexpr size_t kLongestHeaderName = 256;

std::vector<std::string> NamesOf(std::string_view header, char separator) {
    std::vector<std::string> names;
    std::string_view field;
    while (!header.empty() && names.size() < kMostHeaderColumns) {
        NextField(header, separator, field);
        names.emplace_back(field.substr(0, kLongestHeaderName));
    }
    return names;
}

const NamedColumn* NamedFor(const ColumnRules& rules, InputFile input, const ColumnRole& role) {
    const auto named =
        std::find_if(rules.named.begin(), rules.named.end(), [&](const NamedColumn& column) {
            return column.input == input && column.role == role.key;
        });
    return named == rules.named.end() ? nullptr : &*named;
}

// The columns whose names are among `wanted`, the first of them taken, the others kept aside.
void FindColumns(RoleColumn& found, const std::vector<std::string>& comparable,
                 const std::vector<std::string>& shown, auto wanted) {
    for (size_t column = 0; column < comparable.size(); ++column) {
        if (!wanted(comparable[column])) {
            continue;
        }
        HeaderColumn match{static_cast<int>(column), shown[column]};
        if (found.taken.column < 0) {
            found.taken = std::move(match);
        } else {
            found.others.push_back(std::move(match));
        }
    }
}

bool AmongNames(std::span<const std::string_view> names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Each role's column in its place, the file's other columns in the places left, in their order.
std::vector<int> PlacesOf(const std::vector<RoleColumn>& roles, int fileColumns, int tableColumns) {
    std::vector<int> fileColumnOf(static_cast<size_t>(tableColumns), -1);
    std::vector<bool> rolePlace(static_cast<size_t>(tableColumns), false);
    std::vector<bool> taken(static_cast<size_t>(fileColumns), false);
    for (const RoleColumn& found : roles) {
        if (found.role->column >= tableColumns) {
            continue;
        }
        rolePlace[static_cast<size_t>(found.role->column)] = true;
        if (found.taken.column >= 0) {
            fileColumnOf[static_cast<size_t>(found.role->column)] = found.taken.column;
            taken[static_cast<size_t>(found.taken.column)] = true;
        }
    }
    int next = 0;
    for (size_t place = 0; place < rolePlace.size(); ++place) {
        if (rolePlace[place]) {
            continue;
        }
        while (next < fileColumns && taken[static_cast<size_t>(next)]) {
            ++next;
        }
        if (next < fileColumns) {
            fileColumnOf[place] = next++;
        }
    }
    bool inOrder = true;
    for (size_t place = 0; place < fileColumnOf.size(); ++place) {
        inOrder = inOrder && fileColumnOf[place] == static_cast<int>(place);
    }
    if (inOrder) {
        fileColumnOf.clear();
    }
    return fileColumnOf;
}

std::string Quoted(std::string_view name) {
    return "\xE2\x80\x9E" + std::string(name) + "\xE2\x80\x9C";
}

std::string Described(const HeaderColumn& column) {
    return "Spalte " + std::to_string(column.column + 1) + " " + Quoted(column.name);
}

}  // namespace

FileLayout LayoutOf(std::string_view text, InputFile input, int tableColumns,
                    const ColumnRules& rules, const std::filesystem::path& fileName) {
    FileLayout layout;
    const size_t markSize = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    std::string_view header = LineAt(text, markSize);
    if (header.starts_with(kTypeLine)) {
        const size_t lineEnd = text.find('\n', markSize);
        layout.headerStart = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
        layout.headerLine = 2;
        header = LineAt(text, layout.headerStart);
    }
    layout.separator = SeparatorOf(header);
    if (rules.rule == ColumnRule::kByPosition) {
        return layout;
    }

    const std::vector<std::string> shown = NamesOf(header, layout.separator);
    std::vector<std::string> comparable;
    for (const std::string& name : shown) {
        comparable.push_back(ComparableHeaderName(name));
    }
    std::vector<RoleColumn> roles;
    bool named = false;
    for (const ColumnRole& role : RolesOf(input)) {
        RoleColumn found{&role, {}, {}};
        if (const NamedColumn* column = NamedFor(rules, input, role)) {
            named = true;
            const std::string wanted = ComparableHeaderName(column->headerName);
            FindColumns(found, comparable, shown,
                        [&](const std::string& name) { return name == wanted; });
            if (found.taken.column < 0) {
                throw ColumnNotFoundError(fileName, "Keine Spalte " + Quoted(column->headerName) +
                                                        " in der Kopfzeile, genannt für " +
                                                        std::string(role.label));
            }
        } else {
            FindColumns(found, comparable, shown, [&](const std::string& name) {
                return AmongNames(role.headerNames, name);
            });
            if (found.taken.column < 0) {
                FindColumns(found, comparable, shown, [&](const std::string& name) {
                    return AmongNames(role.lastResortNames, name);
                });
            }
        }
        roles.push_back(std::move(found));
    }
    // The logon name comes first: without it a file merges nobody, whatever else it names.
    const bool namesLogon = roles.front().taken.column >= 0;
    const bool namesAnother = std::any_of(roles.begin() + 1, roles.end(),
                                          [](const RoleColumn& r) { return r.taken.column >= 0; });
    // A file whose named columns all stand where the design has them is in the design's layout,
    // whatever it calls its other columns: it is read by position, as it always was.
    const bool movesAColumn = std::any_of(roles.begin(), roles.end(), [](const RoleColumn& r) {
        return r.taken.column >= 0 && r.taken.column != r.role->column;
    });
    layout.byName =
        rules.rule == ColumnRule::kByName || named || (namesLogon && namesAnother && movesAColumn);
    if (layout.byName) {
        layout.fileColumnOf = PlacesOf(roles, static_cast<int>(shown.size()), tableColumns);
        layout.roles = std::move(roles);
        if (!layout.fileColumnOf.empty()) {
            // The header row is a new one: it loses the mark, which would otherwise stick to
            // the name of whichever column lands first.
            layout.headerStart = std::max(layout.headerStart, markSize);
        }
    }
    return layout;
}

std::vector<std::string> LayoutNotices(const FileLayout& layout) {
    std::vector<std::string> notices;
    for (const RoleColumn& found : layout.roles) {
        const std::string label(found.role->label);
        if (found.taken.column < 0) {
            notices.push_back("Keine Spalte für " + label + ", sie bleibt leer");
        }
        for (const HeaderColumn& other : found.others) {
            notices.push_back(label + " mehrfach benannt, es gilt " + Described(found.taken) +
                              ", nicht " + Described(other));
        }
    }
    return notices;
}

}  // namespace staffmerge

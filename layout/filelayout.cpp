#include "layout/filelayout.h"

#include <algorithm>

#include "layout/columns.h"
#include "layout/firstlines.h"
#include "layout/headerroles.h"
#include "layout/linesofonefield.h"
#include "texts/translated.h"
#include "texttools/textencoding.h"

namespace staffmerge {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Windows PowerShell's Export-Csv starts with this line unless told not to.
constexpr std::string_view kTypeLine = "#TYPE ";
// The separators a header without ';' is tried with, in this order.
constexpr char kOtherSeparators[] = {'\t', ','};

// The line that starts at byte `start`, without its line end.
std::string_view LineAt(std::string_view text, size_t start) {
    std::string_view line = text.substr(std::min(start, text.size()));
    line = line.substr(0, line.find('\n'));
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    return line;
}

// Where the line after the one starting at `start` starts, or the text's end.
size_t NextLineStart(std::string_view text, size_t start) {
    const size_t lineEnd = text.find('\n', std::min(start, text.size()));
    return lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
}

// A header line read at one separator, and the columns it names.
struct HeaderReading {
    InputFile input = InputFile::kEmployeeList;
    char separator = kSeparator;
    HeaderNames names;
    std::vector<RoleColumn> roles;
};

HeaderReading ReadingAt(HeaderNames names, char separator, InputFile input,
                        const ColumnRules& rules) {
    HeaderReading reading{input, separator, std::move(names), {}};
    reading.roles = RoleColumnsOf(reading.names, input, rules);
    return reading;
}

// A single name cannot say where a file's columns stand, whichever it is.
bool MovesAFile(const HeaderReading& reading) {
    return reading.names.shown.size() > 1 && MovesOffTheFixedLayout(reading.roles, reading.input);
}

// The header read at ';', unless, read at another separator, it holds that one and no ';'
// outside quotes and names the logon column, or by the sign-in name moves the file off the fixed
// layout; and the row below it does not hold more ';' than that separator, as a title line above
// rows cut at ';' would. A separator inside a quoted field counts for nothing, and which fields
// are quoted is seen as the other separator reads them: "a","b;c" is cut at ','.
HeaderReading ReadingOf(std::string_view text, size_t start, InputFile input,
                        const ColumnRules& rules) {
    for (const char separator : kOtherSeparators) {
        FirstRecords other = FirstRecordsAt(text.substr(std::min(start, text.size())), separator);
        if (!MayBeCutAt(other)) {
            continue;
        }
        HeaderReading reading = ReadingAt(std::move(other.names), separator, input, rules);
        if (NamesLogonColumn(reading.roles) || MovesAFile(reading)) {
            return reading;
        }
    }
    return ReadingAt(FirstRecordsAt(text.substr(std::min(start, text.size())), kSeparator).names,
                     kSeparator, input, rules);
}

// Each role's column in its place, the file's other columns in the places left, in their order.
// A role the header names no column for keeps its place empty: a leftover column is no role's
// on a guess (the first name as the company, a personnel number as the name). In the employee
// list every place is a role's, so nothing else fills one.
std::vector<int> PlacesOf(const std::vector<RoleColumn>& roles, InputFile input, int fileColumns,
                          int tableColumns) {
    std::vector<int> fileColumnOf(static_cast<size_t>(tableColumns), -1);
    std::vector<bool> keptEmpty(static_cast<size_t>(tableColumns), false);
    std::vector<bool> taken(static_cast<size_t>(fileColumns), false);
    for (const RoleColumn& found : roles) {
        if (found.role->column >= tableColumns) {
            continue;
        }
        const auto place = static_cast<size_t>(found.role->column);
        if (found.taken.column >= 0) {
            fileColumnOf[place] = found.taken.column;
            taken[static_cast<size_t>(found.taken.column)] = true;
        } else {
            keptEmpty[place] = found.role->merged || input == InputFile::kEmployeeList;
        }
    }
    int next = 0;
    for (size_t place = 0; place < fileColumnOf.size(); ++place) {
        if (keptEmpty[place] || fileColumnOf[place] >= 0) {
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

// Where the employee list names no column for the whole name but its parts, the name is made of
// them: the given name, the middle name and the surname, in that order.
std::vector<HeaderColumn> NamePartsOf(const std::vector<RoleColumn>& roles) {
    if (NamedRole(roles, "name") != nullptr) {
        return {};
    }
    std::vector<HeaderColumn> parts;
    for (const std::string_view key : {"givenname", "middlename", "surname"}) {
        if (const RoleColumn* part = NamedRole(roles, key)) {
            parts.push_back(part->taken);
        }
    }
    // A middle name alone is no name.
    if (parts.size() == 1 && NamedRole(roles, "middlename") != nullptr) {
        parts.clear();
    }
    return parts;
}

std::string Quoted(std::string_view name) {
    return WithArguments(Translated("Layout", "„%1“"), {Utf8ForDisplay(name)});
}

void ThrowForNamedColumnsNotFound(const std::vector<RoleColumn>& roles, InputFile input,
                                  const ColumnRules& rules, const std::filesystem::path& fileName) {
    for (const RoleColumn& found : roles) {
        if (!found.namedOnCommandLine || found.taken.column >= 0) {
            continue;
        }
        const NamedColumn* named = NamedColumnFor(rules, input, found.role->key);
        throw ColumnNotFoundError(
            fileName,
            WithArguments(Translated("Layout", "Keine Spalte %1 in der Kopfzeile, genannt für %2"),
                          {Quoted(named->headerName), ShownLabel(*found.role)}));
    }
}

}  // namespace

namespace {

// Where a file's header was found, and what else its layout is decided on.
struct FoundHeader {
    HeaderReading reading;
    // Bytes before the header line (a type line) and of the byte-order mark: a text's only.
    size_t headerStart = 0;
    size_t markSize = 0;
    int headerLine = 1;
    std::vector<std::string> firstLines;
    // A sheet's header row: its cells are the names, no separator cut them, and the line of one
    // field says nothing of how its rows are cut.
    bool ofCells = false;
};

FoundHeader HeaderOfText(std::string_view text, InputFile input, const ColumnRules& rules) {
    FoundHeader found;
    found.markSize = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    const std::string_view header = LineAt(text, found.markSize);
    const size_t next = NextLineStart(text, found.markSize);
    found.reading = ReadingOf(text, found.markSize, input, rules);
    if (header.starts_with(kTypeLine)) {
        // The type line is PowerShell's only when a header follows it; otherwise it is the
        // header row, as the first line of a file always is.
        HeaderReading below = ReadingOf(text, next, input, rules);
        if (NamesAnyRole(below.roles)) {
            found.headerStart = next;
            found.reading = std::move(below);
        }
    }
    found.headerLine = found.headerStart > 0 ? 2 : 1;
    found.firstLines = FirstLinesOf(text, std::max(found.headerStart, found.markSize));
    return found;
}

// The one decision of a layout, for a text's header line and a sheet's header row alike.
FileLayout LayoutOfHeader(FoundHeader found, InputFile input, int tableColumns,
                          const ColumnRules& rules, const std::filesystem::path& fileName) {
    FileLayout layout;
    HeaderReading& reading = found.reading;
    layout.headerNames = reading.names.shown;
    layout.firstLines = std::move(found.firstLines);
    layout.fromSheet = found.ofCells;
    if (found.ofCells) {
        // A sheet's rows are counted from its header row whichever way its columns are taken.
        layout.headerLine = found.headerLine;
        layout.lines = RecordLines(layout.headerLine);
    }
    if (rules.rule == ColumnRule::kByPosition) {
        // Asked for, the fixed layout is taken as it stands: cut at ';', every line a row.
        const RoleColumn& logon = reading.roles.front();
        if (reading.names.shown.size() > 1 && NamesLogonColumn(reading.roles) &&
            logon.taken.column != logon.role->column) {
            layout.remarks.push_back(
                WithArguments(Translated("Layout",
                                         "Spalten nach Position verlangt, doch die Kopfzeile nennt "
                                         "den Anmeldenamen in %1"),
                              {DescribedColumn(logon.taken)}));
        }
        return layout;
    }

    ThrowForNamedColumnsNotFound(reading.roles, input, rules, fileName);
    const bool namedOnCommandLine =
        std::any_of(reading.roles.begin(), reading.roles.end(),
                    [](const RoleColumn& role) { return role.namedOnCommandLine; });
    layout.separator = reading.separator;
    layout.headerStart = found.headerStart;
    layout.headerLine = found.headerLine;
    layout.byName = rules.rule == ColumnRule::kByName || namedOnCommandLine || MovesAFile(reading);
    layout.lines = RecordLines(layout.headerLine);
    layout.quotedAsWritten = !found.ofCells && (layout.byName || layout.separator != kSeparator);
    if (layout.quotedAsWritten) {
        // The mark is no part of the header's first name, nor of the header row.
        layout.headerStart = std::max(layout.headerStart, found.markSize);
    }
    if (!layout.byName) {
        if (layout.separator == kSeparator && !found.ofCells) {
            if (std::optional<std::string> remark = RemarkOnLinesOfOneField(layout.firstLines)) {
                layout.remarks.push_back(std::move(*remark));
            }
        }
        return layout;
    }
    layout.fileColumnOf =
        PlacesOf(reading.roles, input, static_cast<int>(reading.names.shown.size()), tableColumns);
    layout.nameParts = NamePartsOf(reading.roles);
    layout.roles = std::move(reading.roles);
    return layout;
}

// By position the list has its three fields and nothing more: the columns beside them in the
// table are only ever a list's read by name.
FileLayout WithEmployeeListPlaces(FileLayout layout, InputFile input, int tableColumns) {
    if (!layout.byName && input == InputFile::kEmployeeList &&
        tableColumns > columns::kEmployeeColumns) {
        layout.fileColumnOf.assign(static_cast<size_t>(tableColumns), -1);
        for (int column = 0; column < columns::kEmployeeColumns; ++column) {
            layout.fileColumnOf[static_cast<size_t>(column)] = column;
        }
    }
    return layout;
}

}  // namespace

FileLayout LayoutOf(std::string_view text, InputFile input, int tableColumns,
                    const ColumnRules& rules, const std::filesystem::path& fileName) {
    return WithEmployeeListPlaces(
        LayoutOfHeader(HeaderOfText(text, input, rules), input, tableColumns, rules, fileName),
        input, tableColumns);
}

FileLayout LayoutOfCells(std::span<const std::string_view> headerCells, int headerRow,
                         InputFile input, int tableColumns, const ColumnRules& rules,
                         const std::filesystem::path& fileName) {
    FoundHeader found;
    found.reading = ReadingAt(HeaderNamesOf(headerCells), kSeparator, input, rules);
    found.headerLine = headerRow;
    found.ofCells = true;
    AddLineOfCells(found.firstLines, headerCells);
    return WithEmployeeListPlaces(
        LayoutOfHeader(std::move(found), input, tableColumns, rules, fileName), input,
        tableColumns);
}

const NamedSheet* NamedSheetFor(const ColumnRules& rules, InputFile input) {
    const auto named =
        std::find_if(rules.sheets.begin(), rules.sheets.end(),
                     [input](const NamedSheet& sheet) { return sheet.input == input; });
    return named == rules.sheets.end() ? nullptr : &*named;
}

bool NamesAKey(const FileLayout& layout) {
    const bool employeeList =
        !layout.roles.empty() && layout.roles.front().role->column == columns::kLogon;
    return employeeList && NamesAnHrKey(layout.roles);
}

std::string DescribedColumn(const HeaderColumn& column) {
    return WithArguments(Translated("Layout", "Spalte %1 %2"),
                         {std::to_string(column.column + 1), Quoted(column.name)});
}

std::vector<std::string> LayoutNotices(const FileLayout& layout) {
    std::vector<std::string> notices;
    if (!layout.sheetNotice.empty()) {
        notices.push_back(layout.sheetNotice);
    }
    for (const RoleColumn& found : layout.roles) {
        if (!found.role->merged) {
            continue;
        }
        const std::string label = ShownLabel(*found.role);
        if (found.role->key == "name" && !layout.nameParts.empty()) {
            std::string parts;
            for (const HeaderColumn& part : layout.nameParts) {
                parts += (parts.empty() ? "" : " + ") + DescribedColumn(part);
            }
            notices.push_back(
                WithArguments(Translated("Layout", "%1 aus %2 zusammengesetzt"), {label, parts}));
        } else if (found.taken.column < 0 && !(found.role->key == "logon" && NamesAKey(layout))) {
            notices.push_back(WithArguments(
                Translated("Layout", "Keine Spalte für %1, sie bleibt leer"), {label}));
        }
        for (const HeaderColumn& other : found.others) {
            notices.push_back(
                WithArguments(Translated("Layout", "%1 mehrfach benannt, es gilt %2, nicht %3"),
                              {label, DescribedColumn(found.taken), DescribedColumn(other)}));
        }
    }
    notices.insert(notices.end(), layout.remarks.begin(), layout.remarks.end());
    return notices;
}

}  // namespace staffmerge

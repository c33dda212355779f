#include "reconcile/nobodymerged.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "layout/columns.h"
#include "layout/headerroles.h"
#include "layout/linesofonefield.h"
#include "texts/translated.h"
#include "texttools/fileformat.h"
#include "texttools/textencoding.h"

namespace staffmerge {
namespace {

// The rows whose logon names show what kind of column holds them: as many as a file's first
// lines hold (FirstLinesOf).
constexpr int kRowsLookedAt = 8;

// A file and the input it is, with where the join took its logon names from.
struct Side {
    const ExplainedInput& file;
    InputFile input;

    [[nodiscard]] int LogonPlace() const {
        return input == InputFile::kEmployeeList ? columns::kLogon : columns::kDirectoryLogon;
    }

    // The file's column the join compared, -1 when the file has none for the logon name.
    [[nodiscard]] HeaderColumn Compared() const {
        if (file.layout.byName) {
            return file.layout.roles.empty() ? HeaderColumn{} : file.layout.roles.front().taken;
        }
        return HeaderColumn{LogonPlace(), std::string(file.table.Cell(LogonPlace(), 0))};
    }

    [[nodiscard]] std::string Name() const { return std::string(file.shownName); }
};

// The option that names the file's logon column; the column's name in double quotes when it holds
// a blank, so that a shell takes it as one argument.
std::string NamingTheLogon(InputFile input, std::string_view column, ColumnRule rule) {
    std::string value = "logon=" + std::string(column);
    if (value.find(' ') != std::string::npos) {
        value = '"' + value + '"';
    }
    const std::string option =
        (input == InputFile::kEmployeeList ? "--master-column=" : "--ad-column=") + value;
    // Beside --columns=positions no column may be named.
    return rule == ColumnRule::kByPosition ? "--columns=auto " + option : option;
}

// The column of a header that names the sign-in name and no logon name, read at ';' or at a tab
// or a ',' where the layout would cut it there too (MayBeCutAt: the separators a named column is
// looked for at), unless it is the column the join compared.
std::optional<HeaderColumn> SpareSignInColumn(const Side& side) {
    const FileLayout& layout = side.file.layout;
    if (layout.firstLines.empty() ||
        (!layout.roles.empty() && layout.roles.front().namedOnCommandLine)) {
        return std::nullopt;
    }
    // The header and the row below it, as the layout looked at them.
    std::string firstRecords = layout.firstLines.front();
    if (layout.firstLines.size() > 1) {
        firstRecords += '\n' + layout.firstLines[1];
    }
    for (const char separator : {'\t', ',', kSeparator}) {
        FirstRecords records = FirstRecordsAt(firstRecords, separator);
        if (separator != kSeparator && !MayBeCutAt(records)) {
            continue;
        }
        const std::vector<RoleColumn> roles =
            RoleColumnsOf(std::move(records.names), side.input, {});
        const RoleColumn& logon = roles.front();
        if (!logon.bySignInName) {
            continue;
        }
        if (separator == layout.separator && logon.taken.column == side.Compared().column) {
            return std::nullopt;
        }
        return logon.taken;
    }
    return std::nullopt;
}

enum class ValueKind { kLogonNames, kNames, kAddresses, kNumbers, kNothing };

// What the logon column's first values look like: the kind more than half of them are.
ValueKind KindOfLogonColumn(const Side& side) {
    const StringTable& table = side.file.table;
    int values = 0;
    int addresses = 0;
    int names = 0;
    int numbers = 0;
    for (int row = 1; row < std::min(table.RowCount(), kRowsLookedAt + 1); ++row) {
        const std::string_view value = table.Cell(side.LogonPlace(), row);
        if (value.empty()) {
            continue;
        }
        ++values;
        if (value.find('@') != std::string_view::npos) {
            ++addresses;
        } else if (value.find(' ') != std::string_view::npos) {
            ++names;
        } else if (std::all_of(value.begin(), value.end(),
                               [](char c) { return c >= '0' && c <= '9'; })) {
            ++numbers;
        }
    }
    if (values == 0) {
        return ValueKind::kNothing;
    }
    for (const auto& [count, kind] :
         {std::pair{addresses, ValueKind::kAddresses}, std::pair{names, ValueKind::kNames},
          std::pair{numbers, ValueKind::kNumbers}}) {
        if (2 * count > values) {
            return kind;
        }
    }
    return ValueKind::kLogonNames;
}

std::string SignInColumnLine(const Side& side, const HeaderColumn& column, ColumnRule rule) {
    return WithArguments(
        Translated("Merge",
                   "Niemand zusammengeführt: %1 nennt in %2 nur den Anmeldenamen für die "
                   "Anmeldung, keinen Anmeldenamen; als solchen nimmt ihn %3"),
        {side.Name(), DescribedColumn(column),
         NamingTheLogon(side.input, Utf8ForDisplay(column.name), rule)});
}

std::string OtherSeparatorLine(const Side& side, char separator, ColumnRule rule) {
    // A named column makes the file be cut at a tab or a ',', not at any other byte; cut so, its
    // header may name the logon column, as a file read by position on request does.
    if (separator == ',' || separator == '\t') {
        const std::vector<RoleColumn> roles = RoleColumnsOf(
            FirstRecordsAt(side.file.layout.firstLines.front(), separator).names, side.input, {});
        const std::string logon =
            NamesLogonColumn(roles) ? Utf8ForDisplay(roles.front().taken.name) : "NAME";
        return WithArguments(
            Translated("Merge",
                       "Niemand zusammengeführt: %1 scheint die Felder nicht durch ';' zu "
                       "trennen, sondern durch %2; welche Spalte den Anmeldenamen hält, sagt %3"),
            {side.Name(),
             separator == ',' ? Translated("Merge", "Kommas") : Translated("Merge", "Tabulatoren"),
             NamingTheLogon(side.input, logon, rule)});
    }
    return WithArguments(
        Translated("Merge",
                   "Niemand zusammengeführt: %1 scheint die Felder nicht durch ';' zu trennen, "
                   "sondern durch %2; gelesen werden nur Felder, die ';', ',' oder Tabulatoren "
                   "trennen"),
        {side.Name(), WithArguments(Translated("Merge", "„%1“"), {std::string(1, separator)})});
}

std::string KindLine(const Side& side, ValueKind kind, ColumnRule rule) {
    const std::string option = NamingTheLogon(side.input, "NAME", rule);
    const HeaderColumn compared = side.Compared();
    if (kind == ValueKind::kNothing) {
        return WithArguments(
            Translated("Merge",
                       "Niemand zusammengeführt: %1 hat in %2 keine Werte; welche Spalte den "
                       "Anmeldenamen hält, sagt %3"),
            {side.Name(), DescribedColumn(compared), option});
    }
    const std::string looks =
        kind == ValueKind::kNames       ? Translated("Merge", "Namen (Werte mit Leerzeichen)")
        : kind == ValueKind::kAddresses ? Translated("Merge", "Adressen (Werte mit @)")
                                        : Translated("Merge", "Zahlen (nur Ziffern)");
    return WithArguments(
        Translated("Merge",
                   "Niemand zusammengeführt: %1 hält in %2 offenbar %3 statt Anmeldenamen; welche "
                   "Spalte den Anmeldenamen hält, sagt %4"),
        {side.Name(), DescribedColumn(compared), looks, option});
}

}  // namespace

std::optional<std::string> WhyNobodyMerged(const ExplainedInput& employeeList,
                                           const ExplainedInput& directoryExport,
                                           const JoinResults& join, ColumnRule rule) {
    if (join.EmployeeCount() == 0 || join.MergedCount() > 0) {
        return std::nullopt;
    }
    const Side employees{employeeList, InputFile::kEmployeeList};
    const Side directory{directoryExport, InputFile::kDirectoryExport};
    if (join.DirectoryCount() == 0) {
        return WithArguments(
            Translated("Merge",
                       "Niemand zusammengeführt: %1 hat keine Einträge unter der Kopfzeile"),
            {directory.Name()});
    }
    if (join.Key().employee != columns::kLogon) {
        // Joined on a personnel number or an address: the two columns share no value.
        const auto keyColumnOf = [](const Side& side, int place) {
            for (const RoleColumn& found : side.file.layout.roles) {
                if (found.role->column == place && found.taken.column >= 0) {
                    return found.taken;
                }
            }
            return HeaderColumn{};
        };
        return WithArguments(
            Translated("Merge",
                       "Niemand zusammengeführt: kein Wert aus %1 von %2 steht in %3 "
                       "von %4"),
            {DescribedColumn(keyColumnOf(employees, join.Key().employee)), employees.Name(),
             DescribedColumn(keyColumnOf(directory, join.Key().directory)), directory.Name()});
    }
    for (const Side& side : {directory, employees}) {
        if (const std::optional<HeaderColumn> signIn = SpareSignInColumn(side)) {
            return SignInColumnLine(side, *signIn, rule);
        }
    }
    for (const Side& side : {directory, employees}) {
        // A sheet's cells are the fields: no separator could have been missed.
        if (side.file.layout.separator != kSeparator || side.file.layout.fromSheet) {
            continue;
        }
        if (const char separator = SeparatorOfLinesOfOneField(side.file.layout.firstLines)) {
            return OtherSeparatorLine(side, separator, rule);
        }
    }
    if (employees.file.layout.byName && employees.Compared().column < 0) {
        // An employee list with nothing to join on: the columns it has, and the options that
        // name one as a key.
        std::string found;
        const std::vector<std::string>& names = employees.file.layout.headerNames;
        constexpr size_t kNamesSaid = 6;
        for (size_t column = 0; column < std::min(names.size(), kNamesSaid); ++column) {
            found += (column == 0 ? "" : ", ") +
                     DescribedColumn(HeaderColumn{static_cast<int>(column), names[column]});
        }
        if (names.size() > kNamesSaid) {
            found += ", …";
        }
        return WithArguments(
            Translated("Merge",
                       "Niemand zusammengeführt: %1 nennt weder Anmeldenamen noch Personalnummer "
                       "noch E-Mail-Adresse, nur %2; die Spalte zum Verknüpfen nennt %3, "
                       "--master-column=employee-id=NAME oder --master-column=mail=NAME"),
            {employees.Name(), found, NamingTheLogon(employees.input, "NAME", rule)});
    }
    for (const Side& side : {directory, employees}) {
        if (side.Compared().column < 0) {
            return WithArguments(Translated("Merge",
                                            "Niemand zusammengeführt: %1 hat keine Spalte für den "
                                            "Anmeldenamen; welche ihn hält, sagt %2"),
                                 {side.Name(), NamingTheLogon(side.input, "NAME", rule)});
        }
    }
    // The join found no value the two logon columns share; one that holds something else shows
    // which file to name the right column of.
    const ValueKind kinds[] = {KindOfLogonColumn(directory), KindOfLogonColumn(employees)};
    for (size_t k = 0; k < 2; ++k) {
        if (kinds[k] != ValueKind::kLogonNames && kinds[k] != kinds[1 - k]) {
            return KindLine(k == 0 ? directory : employees, kinds[k], rule);
        }
    }
    return WithArguments(Translated("Merge",
                                    "Niemand zusammengeführt: kein Anmeldename aus %1 von %2 "
                                    "steht in %3 von %4"),
                         {DescribedColumn(employees.Compared()), employees.Name(),
                          DescribedColumn(directory.Compared()), directory.Name()});
}

}  // namespace staffmerge

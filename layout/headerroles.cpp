#include "layout/headerroles.h"

#include <algorithm>

#include "layout/columns.h"
#include "texttools/csvreader.h"
#include "texttools/fileformat.h"

namespace staffmerge {
namespace {

constexpr size_t kLongestHeaderName = 256;

bool AmongNames(std::span<const std::string_view> names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The columns whose names are among `wanted`: the one at the role's place taken when there is
// one, else the first; the others kept aside.
void FindColumns(RoleColumn& found, const HeaderNames& header, auto wanted) {
    std::vector<HeaderColumn> matches;
    for (size_t column = 0; column < header.comparable.size(); ++column) {
        if (wanted(header.comparable[column])) {
            matches.push_back(HeaderColumn{static_cast<int>(column), header.shown[column]});
        }
    }
    if (matches.empty()) {
        return;
    }
    const auto atPlace = std::find_if(matches.begin(), matches.end(), [&](const HeaderColumn& c) {
        return c.column == found.role->column;
    });
    const auto taken = atPlace != matches.end() ? atPlace : matches.begin();
    found.taken = std::move(*taken);
    matches.erase(taken);
    found.others = std::move(matches);
}

bool Named(const RoleColumn& found) {
    return found.taken.column >= 0;
}

bool OffItsPlace(const RoleColumn& found) {
    return Named(found) && found.taken.column != found.role->column;
}

// An export whose header has the logon name and two or more contact columns at their fixed places
// is in the fixed layout, whatever it calls its other columns: a column left free there that is
// called "Telefon" holds some other number, not the one the contact columns already place.
bool HoldsTheFixedLayout(const std::vector<RoleColumn>& roles) {
    const RoleColumn& logon = roles.front();
    if (!Named(logon) || logon.bySignInName || OffItsPlace(logon)) {
        return false;
    }
    const auto contactsAtPlace =
        std::count_if(roles.begin() + 1, roles.end(), [](const RoleColumn& r) {
            return r.role->merged && r.role->column >= columns::kFirstContact && Named(r) &&
                   !OffItsPlace(r);
        });
    return contactsAtPlace >= 2;
}

// So many bytes of a file are enough to read any header this program looks at and the row below.
constexpr size_t kBytesOfFirstRecords = size_t{1} << 20;

size_t SemicolonsOutsideQuotes(const CsvReader& reader) {
    size_t count = 0;
    for (size_t field = 0; field < reader.Fields().size(); ++field) {
        if (!reader.Quoted(field)) {
            const std::string_view value = reader.Fields()[field];
            count += static_cast<size_t>(std::count(value.begin(), value.end(), kSeparator));
        }
    }
    return count;
}

}  // namespace

const NamedColumn* NamedColumnFor(const ColumnRules& rules, InputFile input,
                                  std::string_view role) {
    const auto named = std::find_if(
        rules.named.begin(), rules.named.end(),
        [&](const NamedColumn& column) { return column.input == input && column.role == role; });
    return named == rules.named.end() ? nullptr : &*named;
}

HeaderNames HeaderNamesOf(std::span<const std::string_view> fields) {
    // A separator that closes the line adds no name: "SamAccountName;" is a single name still.
    while (!fields.empty() && fields.back().empty()) {
        fields = fields.first(fields.size() - 1);
    }
    HeaderNames names;
    for (const std::string_view field : fields.first(std::min(fields.size(), kMostHeaderColumns))) {
        names.shown.emplace_back(field.substr(0, kLongestHeaderName));
        names.comparable.push_back(ComparableHeaderName(names.shown.back()));
    }
    return names;
}

FirstRecords FirstRecordsAt(std::string_view text, char separator) {
    std::string copy(text.substr(0, kBytesOfFirstRecords));
    CsvReader reader(copy.data(), copy.size(), separator, kMostHeaderColumns);
    FirstRecords first;
    if (reader.Next()) {
        first.names = HeaderNamesOf(reader.Fields());
        first.headerFields = reader.FieldCount();
        first.headerSemicolons = SemicolonsOutsideQuotes(reader);
    }
    if (reader.Next()) {
        first.rowFields = reader.FieldCount();
        first.rowSemicolons = SemicolonsOutsideQuotes(reader);
    }
    return first;
}

bool MayBeCutAt(const FirstRecords& records) {
    return records.headerFields > 1 && records.headerSemicolons == 0 &&
           records.rowFields - std::min<size_t>(records.rowFields, 1) >= records.rowSemicolons;
}

std::vector<RoleColumn> RoleColumnsOf(const HeaderNames& header, InputFile input,
                                      const ColumnRules& rules) {
    std::vector<RoleColumn> roles;
    for (const ColumnRole& role : RolesOf(input)) {
        RoleColumn found{&role, {}, {}};
        if (const NamedColumn* column = NamedColumnFor(rules, input, role.key)) {
            found.namedOnCommandLine = true;
            const std::vector<std::string> wanted = ComparableForms(column->headerName);
            FindColumns(found, header, [&](const std::string& name) {
                return std::find(wanted.begin(), wanted.end(), name) != wanted.end();
            });
        } else {
            FindColumns(found, header, [&](const std::string& name) {
                return AmongNames(role.headerNames, name);
            });
            if (!Named(found) && !role.lastResortNames.empty()) {
                FindColumns(found, header, [&](const std::string& name) {
                    return AmongNames(role.lastResortNames, name);
                });
                found.bySignInName = Named(found);
            }
        }
        roles.push_back(std::move(found));
    }
    return roles;
}

bool NamesLogonColumn(const std::vector<RoleColumn>& roles) {
    return Named(roles.front()) && !roles.front().bySignInName;
}

const RoleColumn* NamedRole(const std::vector<RoleColumn>& roles, std::string_view key) {
    const auto found = std::find_if(roles.begin(), roles.end(), [key](const RoleColumn& r) {
        return r.role->key == key && Named(r);
    });
    return found == roles.end() ? nullptr : &*found;
}

bool NamesAnHrKey(const std::vector<RoleColumn>& roles) {
    return NamedRole(roles, "employee-id") != nullptr || NamedRole(roles, "mail") != nullptr;
}

bool NamesAnyRole(const std::vector<RoleColumn>& roles) {
    return std::any_of(roles.begin(), roles.end(), Named);
}

bool MovesOffTheFixedLayout(const std::vector<RoleColumn>& roles, InputFile input) {
    if (HoldsTheFixedLayout(roles)) {
        return false;
    }
    const RoleColumn& logon = roles.front();
    if (input == InputFile::kEmployeeList && !Named(logon)) {
        // "Firma;Name;Kennung;E-Mail" is the fixed layout's, its logon column under a name of
        // its own.
        const bool namesAPlace = std::any_of(roles.begin(), roles.end(), [](const RoleColumn& r) {
            return r.role->merged && Named(r) && !OffItsPlace(r);
        });
        return NamesAnHrKey(roles) && !namesAPlace;
    }
    if (NamesLogonColumn(roles) && OffItsPlace(logon)) {
        return true;
    }
    // The sign-in name never moves a file by itself: only beside other columns off their places,
    // as a cloud directory's download has them, does it stand for the logon name. Columns the
    // merge only shows move nothing.
    const bool anotherOff = std::any_of(roles.begin() + 1, roles.end(), [](const RoleColumn& r) {
        return r.role->merged && OffItsPlace(r);
    });
    return Named(logon) && anotherOff;
}

}  // namespace staffmerge

#include "layout/columnroles.h"

#include <algorithm>
#include <array>

#include "layout/columns.h"
#include "texts/translated.h"
#include "texttools/textencoding.h"

namespace staffmerge {
namespace {

// Okta's flattened user export: `profile.login`, `profile.department`, ..., as compared.
constexpr std::string_view kProfilePrefix = "profile.";

// The tools' names for each column, in the form ComparableHeaderName gives them: PowerShell's
// Get-ADUser properties, the directory's own LDAP attribute names, a cloud directory's user
// download, the column names of this program's merged file, and the German ones of exports
// made by hand.
constexpr std::array<std::string_view, 9> kLogonNames = {
    "samaccountname", "logon",    "logonname", "login", "anmeldename",
    "benutzername",   "username", "benutzer",  "uid"};
// A cloud directory's download has no logon name of the local directory, only the sign-in name.
constexpr std::array<std::string_view, 2> kSignInNames = {"userprincipalname", "upn"};

constexpr std::array<std::string_view, 4> kCompanyNames = {"firma", "company", "companyname",
                                                           "unternehmen"};
constexpr std::array<std::string_view, 8> kNameNames = {
    "name",     "displayname", "anzeigename",  "fullname",
    "vollname", "mitarbeiter", "employeename", "vollständigername"};
// The parts of a name, as HR systems keep them, in German, English, French and Finnish.
constexpr std::array<std::string_view, 7> kGivenNameNames = {
    "givenname", "firstname", "vorname", "forename", "prenom", "prénom", "etunimi"};
constexpr std::array<std::string_view, 5> kMiddleNameNames = {
    "middlename", "middleinitial", "initials", "zweitervorname", "secondname"};
// The keys HR keeps beside the name: the personnel number and the e-mail address; the export's
// own names for the number (Get-ADUser's EmployeeID, LDAP's employeeNumber) are among them.
constexpr std::array<std::string_view, 14> kEmployeeIdNames = {
    "personalnummer", "mitarbeiternummer", "employeeid", "empid",
    "eeid",           "employeenumber",    "persnr",     "personalnr",
    "staffid",        "personnelnumber",   "workerid",   "henkilonumero",
    "personalnumber", "employeeno"};
// When and whether an employee left.
constexpr std::array<std::string_view, 9> kExitDateNames = {
    "austrittsdatum", "austritt",       "exitdate",   "terminationdate", "enddate",
    "leavingdate",    "lastworkingday", "austrittam", "separationdate"};
constexpr std::array<std::string_view, 6> kEmploymentStatusNames = {
    "status",         "beschäftigungsstatus", "employmentstatus",
    "employeestatus", "mitarbeiterstatus",    "workerstatus"};
constexpr std::array<std::string_view, 7> kSurnameNames = {
    "surname", "lastname", "nachname", "familyname", "familienname", "nom", "sukunimi"};

constexpr std::array<std::string_view, 2> kDepartmentNames = {"department", "abteilung"};
constexpr std::array<std::string_view, 5> kTitleNames = {"title", "jobtitle", "position",
                                                         "stellenbezeichnung", "funktion"};
constexpr std::array<std::string_view, 3> kManagerNames = {"manager", "vorgesetzter",
                                                           "vorgesetzte"};
constexpr std::array<std::string_view, 10> kTelephoneNames = {
    "telephonenumber", "officephone",    "telephone", "phone",         "phonenumber",
    "businessphone",   "businessphones", "telefon",   "telefonnummer", "primaryphone"};
constexpr std::array<std::string_view, 6> kMobileNames = {
    "mobile", "mobilephone", "mobilephonenumber", "mobiltelefon", "mobil", "handy"};
constexpr std::array<std::string_view, 6> kMailNames = {
    "mail", "emailaddress", "primarysmtpaddress", "email", "emailadresse", "smtpaddress"};

// The export's display name, which names an entry to the user; the fixed layout's first column.
constexpr std::array<std::string_view, 6> kDisplayNames = {
    "displayname", "name", "cn", "commonname", "anzeigename", "fullname"};
// Whether the account may sign in: PowerShell's and a cloud directory's true/false, and the LDAP
// attribute userAccountControl, whose bit 2 disables an account.
constexpr std::array<std::string_view, 6> kEnabledNames = {
    "enabled", "accountenabled", "useraccountcontrol", "aktiviert", "kontoaktiviert", "kontoaktiv"};
// When the account last signed in: PowerShell's date, the LDAP attribute's Windows file time, a
// cloud directory's sign-in time.
constexpr std::array<std::string_view, 7> kLastSignInNames = {
    "lastlogondate",      "lastlogontimestamp", "lastlogon",
    "lastsignindatetime", "lastsignin",         "approximatelastsignindatetime",
    "letzteanmeldung"};

// The parts of a name only make the name where no column names the whole of it; they never move a
// file off the fixed layout.
// The keys and the leaving columns, neither of which the fixed layout has, move no file either.
constexpr std::array<ColumnRole, 10> kEmployeeListRoles = {{
    {"logon", STAFFMERGE_TEXT("Columns", "Anmeldename"), columns::kLogon, kLogonNames,
     kSignInNames},
    {"company", STAFFMERGE_TEXT("Columns", "Firma"), columns::kCompany, kCompanyNames},
    {"name", STAFFMERGE_TEXT("Columns", "Name"), columns::kName, kNameNames},
    {"givenname", STAFFMERGE_TEXT("Columns", "Vorname"), kNoPlace, kGivenNameNames, {}, false},
    {"middlename",
     STAFFMERGE_TEXT("Columns", "Zweiter Vorname"),
     kNoPlace,
     kMiddleNameNames,
     {},
     false},
    {"surname", STAFFMERGE_TEXT("Columns", "Nachname"), kNoPlace, kSurnameNames, {}, false},
    {"employee-id",
     STAFFMERGE_TEXT("Columns", "Personalnummer"),
     columns::kEmployeeId,
     kEmployeeIdNames,
     {},
     false},
    {"mail",
     STAFFMERGE_TEXT("Columns", "E-Mail-Adresse"),
     columns::kEmployeeMail,
     kMailNames,
     {},
     false},
    {"exitdate",
     STAFFMERGE_TEXT("Columns", "Austrittsdatum"),
     columns::kExitDate,
     kExitDateNames,
     {},
     false},
    {"status",
     STAFFMERGE_TEXT("Columns", "Beschäftigungsstatus"),
     columns::kEmploymentStatus,
     kEmploymentStatusNames,
     {},
     false},
}};

// Places of the fixed layout that the merge leaves alone, for the columns it only shows.
constexpr int kDisplayNamePlace = 0;
constexpr int kEnabledPlace = 2;
constexpr int kLastSignInPlace = 3;

constexpr std::array<ColumnRole, 11> kDirectoryExportRoles = {{
    {"logon", STAFFMERGE_TEXT("Columns", "Anmeldename"), columns::kDirectoryLogon, kLogonNames,
     kSignInNames},
    {"department", STAFFMERGE_TEXT("Columns", "Abteilung"), columns::kFirstContact,
     kDepartmentNames},
    {"title", STAFFMERGE_TEXT("Columns", "Stellenbezeichnung"), columns::kFirstContact + 1,
     kTitleNames},
    {"manager", STAFFMERGE_TEXT("Columns", "Vorgesetzter"), columns::kFirstContact + 2,
     kManagerNames},
    {"telephone", STAFFMERGE_TEXT("Columns", "Telefon"), columns::kFirstContact + 3,
     kTelephoneNames},
    {"mobile", STAFFMERGE_TEXT("Columns", "Mobiltelefon"), columns::kFirstContact + 4,
     kMobileNames},
    {"mail", STAFFMERGE_TEXT("Columns", "E-Mail-Adresse"), columns::kFirstContact + 5, kMailNames},
    {"displayname",
     STAFFMERGE_TEXT("Columns", "Anzeigename"),
     kDisplayNamePlace,
     kDisplayNames,
     {},
     false},
    {"enabled", STAFFMERGE_TEXT("Columns", "Konto aktiv"), kEnabledPlace, kEnabledNames, {}, false},
    {"employee-id",
     STAFFMERGE_TEXT("Columns", "Personalnummer"),
     columns::kDirectoryEmployeeId,
     kEmployeeIdNames,
     {},
     false},
    {"lastsignin",
     STAFFMERGE_TEXT("Columns", "Letzte Anmeldung"),
     kLastSignInPlace,
     kLastSignInNames,
     {},
     false},
}};
static_assert(columns::kFirstContact + 5 == columns::kLastContact);

}  // namespace

std::span<const ColumnRole> RolesOf(InputFile input) {
    if (input == InputFile::kEmployeeList) {
        return kEmployeeListRoles;
    }
    return kDirectoryExportRoles;
}

std::string ShownLabel(const ColumnRole& role) {
    // Every label is a literal of the tables above, so its bytes end in a NUL.
    return Translated("Columns", role.label.data());
}

const ColumnRole* FindRole(InputFile input, std::string_view key) {
    const std::span<const ColumnRole> roles = RolesOf(input);
    const auto found = std::find_if(roles.begin(), roles.end(),
                                    [key](const ColumnRole& role) { return role.key == key; });
    return found == roles.end() ? nullptr : &*found;
}

std::string ComparableHeaderName(std::string_view name) {
    std::string comparable;
    comparable.reserve(name.size());
    for (const char c : Utf8OfFileText(name)) {
        if (c == ' ' || c == '\t' || c == '-' || c == '_') {
            continue;
        }
        comparable.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    // Okta's flattened export writes each attribute of a user's profile under this prefix.
    if (comparable.starts_with(kProfilePrefix) && comparable.size() > kProfilePrefix.size()) {
        comparable.erase(0, kProfilePrefix.size());
    }
    return comparable;
}

std::vector<std::string> ComparableForms(std::string_view typed) {
    std::vector<std::string> forms = {ComparableHeaderName(typed)};
    if (const std::optional<std::string> ansi = AnsiFromUtf8(typed); ansi && *ansi != typed) {
        forms.push_back(ComparableHeaderName(*ansi));
    }
    return forms;
}

}  // namespace staffmerge

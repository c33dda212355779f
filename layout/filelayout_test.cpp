#include "layout/filelayout.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#endif

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "layout/columnroles.h"
#include "layout/columns.h"

namespace staffmerge {
namespace {

constexpr int kNone = -1;

// The export's table columns 1 and 9 to 14 from these file columns, every other one empty.
std::vector<int> ExportPlaces(int logon, std::vector<int> contacts, std::vector<int> rest = {}) {
    std::vector<int> places(columns::kDirectoryColumns, kNone);
    places[columns::kDirectoryLogon] = logon;
    for (size_t k = 0; k < contacts.size(); ++k) {
        places[columns::kFirstContact + k] = contacts[k];
    }
    const int restPlaces[] = {0, 2, 3, 4, 5, 6, 7, 8};
    for (size_t k = 0; k < rest.size(); ++k) {
        places[static_cast<size_t>(restPlaces[k])] = rest[k];
    }
    return places;
}

struct LayoutCase {
    std::string name;
    std::string text;
    InputFile input;
    ColumnRules rules;
    char separator;
    bool byName;
    std::vector<int> places;  // empty: the file's columns in order
    std::vector<std::string> notices;
    size_t headerStart = 0;
};

// Files that merge right in the fixed layout, whose header lines look like something else: each is
// read as it always was, cut at ';' with its first line as the header row.
TEST(LayoutOf, KeepsFilesInTheFixedLayoutWhateverTheirFirstLineLooksLike) {
    const std::string exportRow = "\r\nAnna Alt;anna;;;;;;;;IT;;;;;a@x\r\n";
    const struct {
        std::string name;
        std::string text;
        InputFile input;
        std::vector<std::string> notices;
    } cases[] = {
        {"a title line with a comma",
         "Mitarbeiterliste, Stand 1.5.2024\r\nACME;Anna Alt;anna\r\n",
         InputFile::kEmployeeList,
         {}},
        {"a title line with tabs",
         "Liste\tMai\r\nACME;Anna Alt;anna\r\n",
         InputFile::kEmployeeList,
         {}},
        {"a title line whose first word is a logon name",
         "Benutzer, Stand Mai" + exportRow,
         InputFile::kDirectoryExport,
         {}},
        {"an unknown logon name beside a spare sign-in column",
         "Firma;Name;Kennung;UPN\r\nACME;Anna Alt;anna;anna@x.example\r\n",
         InputFile::kEmployeeList,
         {}},
        {"the logon named twice, once at its place",
         "Firma;Benutzer;Anmeldename\r\nACME;Anna Alt;anna\r\n",
         InputFile::kEmployeeList,
         {}},
        {"a header of values", "ACME;Anna Alt;anna\r\n", InputFile::kEmployeeList, {}},
        {"an empty first line", "\r\nACME;Anna Alt;anna\r\n", InputFile::kEmployeeList, {}},
        {"a quoted header",
         "\"Firma\";\"Name\";\"Logon\"\r\nACME;Anna Alt;anna\r\n",
         InputFile::kEmployeeList,
         {}},
        {"a header of a single field, a logon name",
         "Anmeldename" + exportRow,
         InputFile::kDirectoryExport,
         {}},
        {"a header of a single field, a name",
         "Mitarbeiter\r\nACME;Anna Alt;anna\r\n",
         InputFile::kEmployeeList,
         {}},
        {"a first line like PowerShell's type line above rows",
         "#TYPE Liste\r\nACME;Anna;anna\r\n",
         InputFile::kEmployeeList,
         {}},
        {"the fixed layout's own names",
         "Name;Logon;V;N;B;S;O;P;L;Department;Job Title;Manager;Telephone;Mobile Phone Number;"
         "Primary SMTP Address" +
             exportRow,
         InputFile::kDirectoryExport,
         {}},
        {"the logon at its place, the title named at its place and off it",
         "Name;Logon;Title;N;B;S;O;P;L;Department;Job Title;Manager;Telephone;Mobile;Mail" +
             exportRow,
         InputFile::kDirectoryExport,
         {}},
        {"the sign-in name alone, off the logon's place",
         "UPN;Logon-Name?;V\r\nanna@x;Anna;x\r\n",
         InputFile::kDirectoryExport,
         {}},
        {"lines of one field, cut at commas",
         "Firma,Name,sam\r\nACME,Anna Alt,anna\r\n",
         InputFile::kEmployeeList,
         {"Jede Zeile hat, an ';' getrennt, nur ein Feld"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int tableColumns = c.input == InputFile::kEmployeeList ? columns::kEmployeeColumns
                                                                     : columns::kDirectoryColumns;
        const FileLayout layout = LayoutOf(c.text, c.input, tableColumns, {}, "in.csv");
        EXPECT_EQ(layout.separator, ';');
        EXPECT_FALSE(layout.byName);
        EXPECT_TRUE(layout.fileColumnOf.empty());
        EXPECT_EQ(layout.headerStart, 0u);
        EXPECT_EQ(layout.headerLine, 1);
        EXPECT_EQ(LayoutNotices(layout), c.notices);
    }
}

TEST(LayoutOf, FindsTheColumnsTheToolsName) {
    const std::string bom = "\xEF\xBB\xBF";
    const ColumnRules byPosition{ColumnRule::kByPosition, {}, {}};
    const ColumnRules byName{ColumnRule::kByName, {}, {}};
    const ColumnRules upnAsLogon{
        ColumnRule::kAuto, {{InputFile::kDirectoryExport, "logon", "User Principal Name"}}, {}};
    const std::string powerShell =
        R"("SamAccountName","Department","Title","Manager","OfficePhone","MobilePhone",)"
        R"("EmailAddress")";
    const std::vector<std::string> allFound;
    const LayoutCase cases[] = {
        {"the fixed layout's export",
         "Name;Logon;Vorname;Nachname;B;S;O;P;L;Department;Job Title;"
         "Manager;Telephone;Mobile Phone Number;Primary SMTP Address\r\nx;y\r\n",
         InputFile::kDirectoryExport,
         {},
         ';',
         false,
         {},
         {}},
        {"the fixed layout's export with names of its own",
         "N;Logon;V;N;B;S;O;P;L;Department;Job;Chef;"
         "Tel;Mobile;\"a;b\"\r\n",
         InputFile::kDirectoryExport,
         {},
         ';',
         false,
         {},
         {}},
        {"the fixed layout's employee list",
         "\xEF\xBB\xBF"
         "Firma;Name;Logon\r\n",
         InputFile::kEmployeeList,
         {},
         ';',
         false,
         {},
         {}},
        {"a header naming only the logon",
         "a;Logon;c\r\n",
         InputFile::kDirectoryExport,
         {},
         ';',
         false,
         {},
         {}},
        {"a header naming no logon: no reason to cut at commas, and that is said",
         "Name,Department,mail\n",
         InputFile::kDirectoryExport,
         {},
         ';',
         false,
         {},
         {"Jede Zeile hat, an ';' getrennt, nur ein Feld"}},
        {"the logon alone, off its place",
         "GivenName,Surname,SamAccountName\r\n",
         InputFile::kDirectoryExport,
         {},
         ',',
         true,
         ExportPlaces(2, {kNone, kNone, kNone, kNone, kNone, kNone}, {0, 1}),
         {"Keine Spalte für Abteilung, sie bleibt leer",
          "Keine Spalte für Stellenbezeichnung, sie bleibt leer",
          "Keine Spalte für Vorgesetzter, sie bleibt leer",
          "Keine Spalte für Telefon, sie bleibt leer",
          "Keine Spalte für Mobiltelefon, sie bleibt leer",
          "Keine Spalte für E-Mail-Adresse, sie bleibt leer"}},
        {"an LDAP listing: the logon at its place, the mail off its place",
         "dn,uid,cn,sn,givenName,mail\n",
         InputFile::kDirectoryExport,
         {},
         ',',
         true,
         ExportPlaces(1, {kNone, kNone, kNone, kNone, kNone, 5}, {2, 0, 3, 4}),
         {"Keine Spalte für Abteilung, sie bleibt leer",
          "Keine Spalte für Stellenbezeichnung, sie bleibt leer",
          "Keine Spalte für Vorgesetzter, sie bleibt leer",
          "Keine Spalte für Telefon, sie bleibt leer",
          "Keine Spalte für Mobiltelefon, sie bleibt leer"}},
        {"a Windows-1252 name in a notice, said in UTF-8",
         "Anmeldename;Firma;Vollst\xE4ndiger Name;Name\r\n",
         InputFile::kEmployeeList,
         {},
         ';',
         true,
         {1, 2, 0},
         {"Name mehrfach benannt, es gilt Spalte 3 „Vollständiger Name“, nicht Spalte 4 „Name“"}},
        // A leftover column is no role's on a guess: read so, this list's names would be its
        // personnel numbers.
        {"an employee list by name leaves a role it does not name empty",
         "Logon;Firma;Personalnummer\r\n",
         InputFile::kEmployeeList,
         {},
         ';',
         true,
         {1, kNone, 0},
         {"Keine Spalte für Name, sie bleibt leer"}},
        {"an employee list by name whose name is in parts",
         "Personalnummer;Vorname;Zweiter Vorname;Nachname;Benutzername\r\n",
         InputFile::kEmployeeList,
         {},
         ';',
         true,
         {kNone, kNone, 4},
         {"Keine Spalte für Firma, sie bleibt leer",
          "Name aus Spalte 2 „Vorname“ + Spalte 3 „Zweiter Vorname“ + Spalte 4 „Nachname“ "
          "zusammengesetzt"}},
        {"PowerShell, commas",
         powerShell + "\r\n",
         InputFile::kDirectoryExport,
         {},
         ',',
         true,
         ExportPlaces(0, {1, 2, 3, 4, 5, 6}),
         allFound},
        {"PowerShell, its type line and a mark",
         bom + "#TYPE Selected.Microsoft.ActiveDirectory.Management.ADUser\r\n" + powerShell +
             "\r\n\"jan\"",
         InputFile::kDirectoryExport,
         {},
         ',',
         true,
         ExportPlaces(0, {1, 2, 3, 4, 5, 6}),
         allFound,
         63},
        {"PowerShell with -UseCulture",
         "\"SamAccountName\";\"Department\";\"mail\"\r\n",
         InputFile::kDirectoryExport,
         {},
         ';',
         true,
         ExportPlaces(0, {1, kNone, kNone, kNone, kNone, 2}),
         {"Keine Spalte für Stellenbezeichnung, sie bleibt leer",
          "Keine Spalte für Vorgesetzter, sie bleibt leer",
          "Keine Spalte für Telefon, sie bleibt leer",
          "Keine Spalte für Mobiltelefon, sie bleibt leer"}},
        {"tabs",
         "department\tsAMAccountName\ttitle\tmanager\ttelephoneNumber\tmobile\tmail\n",
         InputFile::kDirectoryExport,
         {},
         '\t',
         true,
         ExportPlaces(1, {0, 2, 3, 4, 5, 6}),
         allFound},
        {"LDAP attributes, the contacts past the 15th",
         "DN,objectClass,cn,sn,givenName,a6,a7,a8,a9,a10,a11,a12,a13,a14,a15,a16,"
         "sAMAccountName,department,title,manager,telephoneNumber,mobile,mail,a24\n",
         InputFile::kDirectoryExport,
         {},
         ',',
         true,
         ExportPlaces(16, {17, 18, 19, 20, 21, 22}, {2, 0, 1, 3, 4, 5, 6, 7}),
         allFound},
        {"a cloud directory: the sign-in name as the logon, with a mark",
         bom + "userPrincipalName,displayName,jobTitle,department,telephoneNumber,mobilePhone,"
               "mail\n",
         InputFile::kDirectoryExport,
         {},
         ',',
         true,
         ExportPlaces(0, {3, 2, kNone, 4, 5, 6}, {1}),
         {"Keine Spalte für Vorgesetzter, sie bleibt leer"},
         3},
        {"the logon name wins over the sign-in name before it",
         "userPrincipalName,mail,sAMAccountName\n",
         InputFile::kDirectoryExport,
         {},
         ',',
         true,
         ExportPlaces(2, {kNone, kNone, kNone, kNone, kNone, 1}, {0}),
         {"Keine Spalte für Abteilung, sie bleibt leer",
          "Keine Spalte für Stellenbezeichnung, sie bleibt leer",
          "Keine Spalte für Vorgesetzter, sie bleibt leer",
          "Keine Spalte für Telefon, sie bleibt leer",
          "Keine Spalte für Mobiltelefon, sie bleibt leer"}},
        {"a role named twice",
         "sAMAccountName,telephoneNumber,department,OfficePhone\n",
         InputFile::kDirectoryExport,
         {},
         ',',
         true,
         ExportPlaces(0, {2, kNone, kNone, 1, kNone, kNone}, {3}),
         {"Keine Spalte für Stellenbezeichnung, sie bleibt leer",
          "Keine Spalte für Vorgesetzter, sie bleibt leer",
          "Telefon mehrfach benannt, es gilt Spalte 2 „telephoneNumber“, nicht Spalte 4 "
          "„OfficePhone“",
          "Keine Spalte für Mobiltelefon, sie bleibt leer",
          "Keine Spalte für E-Mail-Adresse, sie bleibt leer"}},
        {"an account's status, past the fifteenth column, kept in the places the merge leaves",
         "SamAccountName,Name,Department,a,b,c,d,e,f,g,h,i,j,k,l,m,Enabled,LastLogonDate\r\n",
         InputFile::kDirectoryExport,
         {},
         ',',
         true,
         ExportPlaces(0, {2, kNone, kNone, kNone, kNone, kNone}, {1, 16, 17, 3, 4, 5, 6, 7}),
         {"Keine Spalte für Stellenbezeichnung, sie bleibt leer",
          "Keine Spalte für Vorgesetzter, sie bleibt leer",
          "Keine Spalte für Telefon, sie bleibt leer",
          "Keine Spalte für Mobiltelefon, sie bleibt leer",
          "Keine Spalte für E-Mail-Adresse, sie bleibt leer"}},
        {"an earlier merged file as the export",
         "Firma;Name;Logon;Department;Job Title;Manager;Telephone;Mobile Phone Number;"
         "Primary SMTP Address\r\n",
         InputFile::kDirectoryExport,
         {},
         ';',
         true,
         ExportPlaces(2, {3, 4, 5, 6, 7, 8}, {1, 0}),
         allFound},
        {"an employee list by other names",
         "\"SamAccountName\",\"DisplayName\",\"Company\"\r\n",
         InputFile::kEmployeeList,
         {},
         ',',
         true,
         {2, 1, 0},
         allFound},
        {"forced by position: cut at ';', said when the header names the logon elsewhere",
         powerShell + "\n",
         InputFile::kDirectoryExport,
         byPosition,
         ';',
         false,
         {},
         {"Spalten nach Position verlangt, doch die Kopfzeile nennt den Anmeldenamen in Spalte "
          "1 „SamAccountName“"}},
        {"forced by name",
         "a;b\n",
         InputFile::kEmployeeList,
         byName,
         ';',
         true,
         {kNone, kNone, kNone},
         {"Keine Spalte für Anmeldename, sie bleibt leer",
          "Keine Spalte für Firma, sie bleibt leer", "Keine Spalte für Name, sie bleibt leer"}},
        {"a column named for the logon",
         "upn,userprincipalname,Department\n",
         InputFile::kDirectoryExport,
         upnAsLogon,
         ',',
         true,
         ExportPlaces(1, {2, kNone, kNone, kNone, kNone, kNone}, {0}),
         {"Keine Spalte für Stellenbezeichnung, sie bleibt leer",
          "Keine Spalte für Vorgesetzter, sie bleibt leer",
          "Keine Spalte für Telefon, sie bleibt leer",
          "Keine Spalte für Mobiltelefon, sie bleibt leer",
          "Keine Spalte für E-Mail-Adresse, sie bleibt leer"}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int tableColumns = c.input == InputFile::kEmployeeList ? columns::kEmployeeColumns
                                                                     : columns::kDirectoryColumns;
        const FileLayout layout = LayoutOf(c.text, c.input, tableColumns, c.rules, "in.csv");
        EXPECT_EQ(layout.separator, c.separator);
        EXPECT_EQ(layout.byName, c.byName);
        EXPECT_EQ(layout.fileColumnOf, c.places);
        EXPECT_EQ(LayoutNotices(layout), c.notices);
        EXPECT_EQ(layout.headerStart, c.headerStart);
        EXPECT_EQ(layout.headerLine, c.text.find("#TYPE") == std::string::npos ? 1 : 2);
    }
}

TEST(LayoutOf, RefusesAColumnNamedForARoleThatTheHeaderLacks) {
    const ColumnRules rules{ColumnRule::kAuto, {{InputFile::kEmployeeList, "logon", "UPN"}}, {}};
    try {
        (void)LayoutOf("Firma;Name;Logon\r\n", InputFile::kEmployeeList, 3, rules, "liste.csv");
        FAIL() << "no error";
    } catch (const ColumnNotFoundError& error) {
        EXPECT_EQ(error.FileName(), "liste.csv");
        EXPECT_EQ(error.Message(), "Keine Spalte „UPN“ in der Kopfzeile, genannt für Anmeldename");
    }
    // A name for the other input's column is not looked for in this one.
    EXPECT_NO_THROW((void)LayoutOf("Name;Logon\r\n", InputFile::kDirectoryExport, 15, rules, "a"));
}

// A name typed on a terminal is UTF-8; a header written on Windows is often Windows-1252.
TEST(LayoutOf, FindsAColumnNamedInUtf8InAWindows1252Header) {
#if defined(_WIN32)
    if (GetACP() != 1252) {
        GTEST_SKIP() << "the header is Windows-1252, the system's code page is " << GetACP();
    }
#endif
    const ColumnRules rules{ColumnRule::kAuto,
                            {{InputFile::kDirectoryExport, "telephone", "Telefon geschäftlich"}},
                            {}};
    for (const std::string header : {"sAMAccountName;Telefon gesch\xE4"
                                     "ftlich\r\n",
                                     "sAMAccountName;Telefon geschäftlich\r\n"}) {
        const FileLayout layout =
            LayoutOf(header, InputFile::kDirectoryExport, columns::kDirectoryColumns, rules, "a");
        EXPECT_EQ(layout.fileColumnOf.at(columns::kFirstContact + 3), 1) << header;
    }
}

std::string SourceFile(const std::string& name) {
    std::ifstream file(std::string(STAFFMERGE_SOURCE_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The words of a text, cut at blanks, line ends and ';'.
std::set<std::string> WordsOf(const std::string& text) {
    std::set<std::string> words;
    std::string word;
    for (const char c : text + ' ') {
        if (c == ' ' || c == '\n' || c == ';') {
            words.insert(word);
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    return words;
}

// A name as the manual's source writes it: its letters beyond ASCII as troff's escapes.
std::string InTroff(std::string_view name) {
    std::string troff(name);
    for (const auto& [letter, escape] :
         {std::pair{"ä", "\\(:a"}, std::pair{"ö", "\\(:o"}, std::pair{"ü", "\\(:u"},
          std::pair{"é", "\\('e"}, std::pair{"-", "\\-"}}) {
        for (size_t at = troff.find(letter); at != std::string::npos;
             at = troff.find(letter, at + std::string_view(escape).size())) {
            troff.replace(at, std::string_view(letter).size(), escape);
        }
    }
    return troff;
}

// The manual and the docs print the tables of names; they must not fall behind the code's.
TEST(ColumnRoles, TheManualAndTheDocsListEveryNameAndKey) {
    const std::set<std::string> manual = WordsOf(SourceFile("packaging/man/staffmerge-batch.1.in"));
    const std::string docs = SourceFile("docs/columns.md");
    ASSERT_FALSE(manual.empty());
    ASSERT_FALSE(docs.empty());
    for (const InputFile input : {InputFile::kEmployeeList, InputFile::kDirectoryExport}) {
        for (const ColumnRole& role : RolesOf(input)) {
            EXPECT_TRUE(manual.contains(InTroff(role.key))) << role.key;
            EXPECT_NE(docs.find("(`" + std::string(role.key) + "`)"), std::string::npos)
                << role.key;
            for (const auto names : {role.headerNames, role.lastResortNames}) {
                for (const std::string_view name : names) {
                    EXPECT_EQ(ComparableHeaderName(name), name) << "not as compared: " << name;
                    EXPECT_TRUE(manual.contains(InTroff(name))) << name;
                    EXPECT_NE(docs.find("`" + std::string(name) + "`"), std::string::npos) << name;
                }
            }
        }
    }
}

}  // namespace
}  // namespace staffmerge

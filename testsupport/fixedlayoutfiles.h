#pragma once

#include <string>
#include <vector>

namespace staffmerge::testsupport {

// A pair of inputs in the fixed layout whose header lines look like something else: a title line,
// a header of values, names no table knows beside names it does. Each must merge exactly as it
// does read by position.
struct FixedLayoutPair {
    std::string name;
    std::string employeeList;
    std::string directoryExport;
};

inline const std::string kFixedLayoutEmployeeList = "Firma;Name;Logon\r\nACME;Anna Alt;anna\r\n";
inline const std::string kFixedLayoutExportRow = "Anna Alt;anna;;;;;;;;IT;;;;;a@x\r\n";
inline const std::string kFixedLayoutExport =
    "Name;Logon;V;N;B;S;O;P;L;Department;Job Title;Manager;Telephone;Mobile Phone Number;"
    "Primary SMTP Address\r\n" +
    kFixedLayoutExportRow;

// What each pair merges into: Anna, found.
inline const std::string kFixedLayoutMerged =
    "Firma;Name;Logon;Department;Job Title;Manager;Telephone;Mobile Phone Number;"
    "Primary SMTP Address\r\n"
    "ACME;Anna Alt;anna;\"IT\";\"\";\"\";\"\";\"\";\"a@x\";\r\n";

inline std::vector<FixedLayoutPair> FixedLayoutPairs() {
    const std::string list = kFixedLayoutEmployeeList;
    const std::string ad = kFixedLayoutExport;
    const std::string annaListed = "ACME;Anna Alt;anna\r\n";
    return {
        {"a title line with a comma", "Mitarbeiterliste, Stand 1.5.2024\r\n" + annaListed, ad},
        {"a title line with tabs", "Mitarbeiterliste\tStand Mai\r\n" + annaListed, ad},
        {"an export's title line that starts with a logon name", list,
         "Benutzer, Stand 1.5.2024\r\n" + kFixedLayoutExportRow},
        {"an unknown logon name beside a spare sign-in column",
         "Firma;Name;Kennung;UPN\r\nACME;Anna Alt;anna;anna@x.example\r\n", ad},
        {"two logon names, one at its place", "Firma;Benutzer;Anmeldename\r\n" + annaListed, ad},
        // An address beside the fixed layout's columns, whose logon column has a name of its own.
        {"a logon column under a name of its own beside an address",
         "Firma;Name;Kennung;E-Mail\r\nACME;Anna Alt;anna;a@x\r\n", ad},
        {"a header of values", "ACME;Bob Bau;bob\r\n" + annaListed, ad},
        {"an empty first line", "\r\n" + annaListed, "\r\n" + kFixedLayoutExportRow},
        {"quoted headers", "\"Firma\";\"Name\";\"Logon\"\r\n" + annaListed,
         "\"Name\";\"Logon\";\"V\";\"N\";\"B\";\"S\";\"O\";\"P\";\"L\";\"Department\";\"Title\";"
         "\"Manager\";\"Telephone\";\"Mobile\";\"Mail\"\r\n" +
             kFixedLayoutExportRow},
        // The logon name and two contact columns at their places: the 5th column, free in the
        // fixed layout, holds a private number, however it is called.
        {"free columns that carry role names", list,
         "Anzeigename;Anmeldename;Vorname;Nachname;Telefon;B\xc3\xbcro;Ort;PLZ;Land;Abteilung;"
         "Titel;"
         "Vorgesetzter;Telefon (B\xc3\xbcro);Mobil;E-Mail\r\n"
         "Anna Alt;anna;Anna;Alt;0171 privat;;;;;IT;;;;;a@x\r\n"},
        {"headers of a single field", "Mitarbeiter\r\n" + annaListed,
         "Anmeldename\r\n" + kFixedLayoutExportRow},
        {"a first line like PowerShell's type line", "#TYPE Mitarbeiter\r\n" + annaListed,
         "#TYPE Export\r\n" + kFixedLayoutExportRow},
    };
}

}  // namespace staffmerge::testsupport

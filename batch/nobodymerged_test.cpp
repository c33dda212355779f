#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "batch/batchrun_test.h"
#include "testsupport/fixedlayoutfiles.h"
#include "testsupport/spokenlanguage.h"
#include "testsupport/tempdir.h"

namespace staffmerge {
namespace {

using testsupport::Outcome;

const std::string kMergedHeader =
    "Firma;Name;Logon;Department;Job Title;Manager;Telephone;Mobile Phone Number;"
    "Primary SMTP Address\r\n";

// The text with each "{m}" and "{ad}" replaced by the name the messages give the file.
std::string WithFileNames(std::string text, const testsupport::TempDir& dir) {
    for (const auto& [mark, name] : {std::pair{std::string("{m}"), dir.File("m.csv")},
                                     std::pair{std::string("{ad}"), dir.File("ad.csv")}}) {
        for (size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + name.size())) {
            text.replace(at, mark.size(), name);
        }
    }
    return text;
}

Outcome MergeFiles(const testsupport::TempDir& dir, std::vector<std::string> options) {
    options.insert(options.end(), {dir.File("m.csv"), dir.File("ad.csv"), dir.File("out.csv")});
    const std::vector<std::filesystem::path> arguments(options.begin(), options.end());
    return testsupport::RunBatchMain(arguments);
}

// Pairs of files that merge nobody, each with what the batch command says before "Fertig": the
// likeliest cause the files show. Where it names an option, or where naming the right column
// would help, that call merges someone.
TEST(NobodyMerged, TheLikeliestCauseIsSaidWithTheOptionThatHelps) {
    const std::string list = testsupport::kFixedLayoutEmployeeList;
    const std::string exportHeader =
        "Name;Logon;V;N;B;S;O;P;L;Department;Job Title;Manager;Telephone;Mobile Phone Number;"
        "Primary SMTP Address\r\n";
    const struct {
        std::string name;
        std::string employeeList;
        std::string directoryExport;
        std::vector<std::string> options;
        std::string said;                  // before "Fertig"
        std::vector<std::string> helping;  // options that merge someone; none when no option can
    } cases[] = {
        // Cut at ';' inside its OU paths, read by position: the 2nd field holds parts of paths.
        {"a comma export that names the sign-in name and no logon name",
         "Firma;Name;Logon\r\nACME;Anna Alt;anna@x.example\r\nACME;Bob Bau;bob@x.example\r\n",
         "name,upn,password,groups,oupath\r\n"
         "Anna Alt,anna@x.example,geheim,Vertrieb,\"OU=Vertrieb;OU=Berlin\"\r\n"
         "Bob Bau,bob@x.example,geheim,IT,\"OU=IT;OU=Bonn\"\r\n",
         {},
         "Niemand zusammengeführt: {ad} nennt in Spalte 2 „upn“ nur den Anmeldenamen für die "
         "Anmeldung, keinen Anmeldenamen; als solchen nimmt ihn --ad-column=logon=upn\n",
         {"--ad-column=logon=upn"}},
        // The ';' in quotes is no separator: the header is cut at ',', as the layout would cut it.
        {"a comma export with a ';' in a quoted header name, naming the sign-in name",
         "Firma;Name;Logon\r\nACME;Anna Alt;anna@x.example\r\n",
         "\"name\",\"upn\",\"userCertificate;binary\"\r\n\"Anna Alt\",\"anna@x.example\",\"x\"\r\n",
         {},
         "{ad}: Jede Zeile hat, an ';' getrennt, nur ein Feld\n"
         "Niemand zusammengeführt: {ad} nennt in Spalte 2 „upn“ nur den Anmeldenamen für die "
         "Anmeldung, keinen Anmeldenamen; als solchen nimmt ihn --ad-column=logon=upn\n",
         {"--ad-column=logon=upn"}},
        {"an employee list that names the sign-in name beside an unknown logon name",
         "Firma;Name;Kennung;UPN\r\nACME;Anna Alt;a001;anna@x.example\r\n",
         exportHeader + "Anna Alt;anna@x.example;;;;;;;;IT;;;;;a@x\r\n",
         {},
         "Niemand zusammengeführt: {m} nennt in Spalte 4 „UPN“ nur den Anmeldenamen für die "
         "Anmeldung, keinen Anmeldenamen; als solchen nimmt ihn --master-column=logon=UPN\n",
         {"--master-column=logon=UPN"}},
        // Names alone: nothing to join on, the columns it has said.
        {"an employee list read by name that names no key",
         "Nachname;Vorname;AdressId\r\nAlt;Anna;anna\r\n",
         testsupport::kFixedLayoutExport,
         {"--columns=names"},
         "{m}: Keine Spalte für Anmeldename, sie bleibt leer\n"
         "{m}: Keine Spalte für Firma, sie bleibt leer\n"
         "{m}: Name aus Spalte 2 „Vorname“ + Spalte 1 „Nachname“ zusammengesetzt\n"
         "Niemand zusammengeführt: {m} nennt weder Anmeldenamen noch Personalnummer noch "
         "E-Mail-Adresse, nur Spalte 1 „Nachname“, Spalte 2 „Vorname“, Spalte 3 „AdressId“; die "
         "Spalte zum Verknüpfen nennt --master-column=logon=NAME, "
         "--master-column=employee-id=NAME oder --master-column=mail=NAME\n",
         {"--master-column=logon=AdressId"}},
        {"an export separated by stars",
         list,
         "Name*Logon*Department\r\nAnna Alt*anna*IT\r\n",
         {},
         "{ad}: Jede Zeile hat, an ';' getrennt, nur ein Feld\n"
         "Niemand zusammengeführt: {ad} scheint die Felder nicht durch ';' zu trennen, sondern "
         "durch „*“; gelesen werden nur Felder, die ';', ',' oder Tabulatoren trennen\n",
         {}},
        {"an employee list separated by tabs, naming no logon column",
         "Firma\tName\tKennung\r\nACME\tAnna Alt\tanna\r\n",
         testsupport::kFixedLayoutExport,
         {},
         "{m}: Jede Zeile hat, an ';' getrennt, nur ein Feld\n"
         "Niemand zusammengeführt: {m} scheint die Felder nicht durch ';' zu trennen, sondern "
         "durch Tabulatoren; welche Spalte den Anmeldenamen hält, sagt "
         "--master-column=logon=NAME\n",
         {"--master-column=logon=Kennung"}},
        // Asked for by position, a PowerShell export's lines are one field each; the option that
        // helps has to lift the request.
        {"by position, an export cut at commas that names its logon column",
         list,
         "SamAccountName,Department\r\nanna,IT\r\n",
         {"--columns=positions"},
         "{ad}: Spalten nach Position verlangt, doch die Kopfzeile nennt den Anmeldenamen in "
         "Spalte 1 „SamAccountName“\n"
         "Niemand zusammengeführt: {ad} scheint die Felder nicht durch ';' zu trennen, sondern "
         "durch Kommas; welche Spalte den Anmeldenamen hält, sagt --columns=auto "
         "--ad-column=logon=SamAccountName\n",
         {"--columns=positions", "--columns=auto", "--ad-column=logon=SamAccountName"}},
        {"an export whose logon place holds names",
         list,
         "Kennung;Anzeigename;V;N;B;S;O;P;L;Department;Job Title;Manager;Telephone;Mobile;Mail\r\n"
         "anna;Anna Alt;;;;;;;;IT;;;;;a@x\r\nbob;Bob Bau\r\n",
         {},
         "Niemand zusammengeführt: {ad} hält in Spalte 2 „Anzeigename“ offenbar Namen (Werte mit "
         "Leerzeichen) statt Anmeldenamen; welche Spalte den Anmeldenamen hält, sagt "
         "--ad-column=logon=NAME\n",
         {"--ad-column=logon=Kennung"}},
        // The sign-in name at the logon's place is the column compared already.
        {"an employee list of sign-in names beside an export of logon names",
         "Firma;Name;UPN\r\nACME;Anna Alt;anna@x.example\r\n",
         testsupport::kFixedLayoutExport,
         {},
         "Niemand zusammengeführt: {m} hält in Spalte 3 „UPN“ offenbar Adressen (Werte mit @) "
         "statt Anmeldenamen; welche Spalte den Anmeldenamen hält, sagt "
         "--master-column=logon=NAME\n",
         {}},
        {"an employee list of personnel numbers where the logon names belong",
         "Firma;Name;Nummer;Kennung\r\nACME;Anna Alt;1001;anna\r\nACME;Bob Bau;1002;bob\r\n",
         testsupport::kFixedLayoutExport,
         {},
         "Niemand zusammengeführt: {m} hält in Spalte 3 „Nummer“ offenbar Zahlen (nur Ziffern) "
         "statt Anmeldenamen; welche Spalte den Anmeldenamen hält, sagt "
         "--master-column=logon=NAME\n",
         {"--master-column=logon=Kennung"}},
        {"an employee list without logon names",
         "Firma;Name;Logon\r\nACME;Anna Alt;\r\n",
         testsupport::kFixedLayoutExport,
         {},
         "Niemand zusammengeführt: {m} hat in Spalte 3 „Logon“ keine Werte; welche Spalte den "
         "Anmeldenamen hält, sagt --master-column=logon=NAME\n",
         {}},
        {"logon names the export does not have",
         "Firma;Name;Logon\r\nACME;Bob Bau;bob\r\n",
         testsupport::kFixedLayoutExport,
         {},
         "Niemand zusammengeführt: kein Anmeldename aus Spalte 3 „Logon“ von {m} steht in "
         "Spalte 2 „Logon“ von {ad}\n",
         {}},
        {"an export without entries",
         list,
         exportHeader,
         {},
         "Niemand zusammengeführt: {ad} hat keine Einträge unter der Kopfzeile\n",
         {}},
        // Nobody to merge is nothing to explain.
        {"an employee list without employees",
         "Firma;Name;Logon\r\n",
         testsupport::kFixedLayoutExport,
         {},
         "",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testsupport::TempDir dir;
        testsupport::WriteBytes(dir.File("m.csv"), c.employeeList);
        testsupport::WriteBytes(dir.File("ad.csv"), c.directoryExport);
        const Outcome outcome = MergeFiles(dir, c.options);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.out, WithFileNames(c.said, dir) + "Fertig\n");
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(testsupport::ReadBytes(dir.File("out.csv")), kMergedHeader);
        if (!c.helping.empty()) {
            const Outcome helped = MergeFiles(dir, c.helping);
            EXPECT_EQ(helped.status, 0) << helped.err;
            EXPECT_FALSE(helped.out.find("Niemand") != std::string::npos) << helped.out;
            EXPECT_GT(testsupport::ReadBytes(dir.File("out.csv")).size(), kMergedHeader.size());
        }
    }
}

// The line speaks the user's language, the options and the file's names as they are.
TEST(NobodyMerged, TheLineIsInTheUsersLanguage) {
    const testsupport::TempDir dir;
    testsupport::WriteBytes(dir.File("m.csv"), "Firma;Name;Logon\r\nACME;Bob Bau;bob\r\n");
    testsupport::WriteBytes(dir.File("ad.csv"), testsupport::kFixedLayoutExport);
    const testsupport::SpokenLanguage english(Language::kEnglish);
    const Outcome outcome = MergeFiles(dir, {});
    EXPECT_EQ(outcome.out,
              WithFileNames("Nobody merged: no logon name in Column 3 “Logon” of {m} is "
                            "in Column 2 “Logon” of {ad}\nDone\n",
                            dir));
}

}  // namespace
}  // namespace staffmerge

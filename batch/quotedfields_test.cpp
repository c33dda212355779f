#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "batch/batchrun_test.h"
#include "testsupport/tempdir.h"

namespace staffmerge {
namespace {

using testsupport::Outcome;

const std::string kEmployees =
    "Firma;Name;Logon\r\nACME;John Doe;jdoe\r\nACME;Anna Smith;asmith\r\n";
const std::string kMergedHeader =
    "Firma;Name;Logon;Department;Job Title;Manager;Telephone;Mobile Phone Number;"
    "Primary SMTP Address\r\n";
const std::string kJohnInSales = "ACME;John Doe;jdoe;\"Sales\";\"Rep\";\"\";\"\";\"\";\"\";\r\n";

// Exports written as the tools that quote their fields write them, merged as those tools' own
// readers (Python's csv module among them) read them.
TEST(QuotedFields, ExportsMergeAsTheirToolsReadThem) {
    const struct {
        std::string name;
        std::string directoryExport;
        std::string merged;
    } cases[] = {
        {"doubled quotes inside a value",
         "\"SamAccountName\",\"Description\",\"Department\",\"Title\"\r\n"
         "\"jdoe\",\"Sagt \"\"hallo\"\", dann tschuess\",\"Sales\",\"Rep\"\r\n"
         "\"asmith\",\"x\",\"IT\",\"Leiter \"\"Nord\"\"\"\r\n",
         kMergedHeader + kJohnInSales +
             "ACME;Anna Smith;asmith;\"IT\";\"Leiter \"Nord\"\";\"\";\"\";\"\";\"\";\r\n"},
        {"a doubled quote at a line end inside a value, and a line starting with one",
         "\"SamAccountName\",\"Description\",\"Department\",\"Title\"\r\n"
         "\"jdoe\",\"Spitzname \"\"Jupp\"\"\r\nRaum 4\",\"Sales\",\"Rep\"\r\n"
         "\"asmith\",\"Erste\r\n\"\"Zitat\"\", zweite\",\"IT\",\"Dev\"\r\n",
         kMergedHeader + kJohnInSales +
             "ACME;Anna Smith;asmith;\"IT\";\"Dev\";\"\";\"\";\"\";\"\";\r\n"},
        {"a ';' inside a quoted header name",
         "\"SamAccountName\",\"Department\",\"Title\",\"userCertificate;binary\"\r\n"
         "\"jdoe\",\"Sales\",\"Rep\",\"x\"\r\n",
         kMergedHeader + kJohnInSales},
        {"a first row with more ';' in quotes than it has commas",
         "SamAccountName,Department,Title,proxyAddresses\r\n"
         "jdoe,Sales,Rep,\"SMTP:a@x;smtp:b@x;smtp:c@x;smtp:d@x\"\r\n",
         kMergedHeader + kJohnInSales},
        // The logon name and four contact columns at their places: the fixed layout, though a
        // free column is called "Telefon".
        {"the fixed layout with role names in its free columns",
         "Anzeigename;Anmeldename;Vorname;Nachname;Telefon;B\xc3\xbcro;Ort;PLZ;Land;Abteilung;"
         "Titel;Vorgesetzter;Telefon (B\xc3\xbcro);Mobil;E-Mail\r\n"
         "John Doe;jdoe;John;Doe;0171 privat;R1;Ort;PLZ;DE;Sales;Rep;Boss;089 123;0170 555;j@x\r\n",
         kMergedHeader +
             "ACME;John Doe;jdoe;\"Sales\";\"Rep\";\"Boss\";\"089 123\";\"0170 555\";\"j@x\";\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testsupport::TempDir dir;
        const Outcome outcome =
            testsupport::MergeFilesIn(dir, kEmployees, c.directoryExport, {"--summary"});
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(testsupport::ReadBytes(dir.File("out.csv")), c.merged);
        // No line of a value became an entry of its own.
        EXPECT_NE(outcome.out.find("Verzeichniseinträge ohne Mitarbeiter: 0\n"), std::string::npos)
            << outcome.out;
    }
}

TEST(QuotedFields, AStrayQuoteInAnEmployeeListReadByNameSwallowsNoEmployee) {
    const testsupport::TempDir dir;
    const Outcome outcome = testsupport::MergeFilesIn(
        dir,
        "Logon;Firma;Name\r\njdoe;ACME;\"Johnny D.\r\nasmith;ACME;Anna Smith\r\n"
        "bbrown;ACME;Bob \"Bobby\" Brown\r\nkkarl;ACME;Karl \"Kalle\"\r\n",
        "Name;Logon;V;N;B;S;O;P;L;Department;Job Title;Manager;Telephone;Mobile Phone Number;"
        "Primary SMTP Address\r\n"
        "J;jdoe;;;;;;;;IT;;;;;j@x\r\nA;asmith;;;;;;;;IT;;;;;a@x\r\n"
        "B;bbrown;;;;;;;;IT;;;;;b@x\r\nK;kkarl;;;;;;;;IT;;;;;k@x\r\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out,
              dir.File("m.csv") +
                  ": Zeile 2: ein Anführungszeichen in Spalte 3 „Name“ schließt kein Feld, es "
                  "gilt als Zeichen\nFertig\n");
    EXPECT_EQ(testsupport::ReadBytes(dir.File("out.csv")),
              kMergedHeader + "ACME;\"\"Johnny D.\";jdoe;\"IT\";\"\";\"\";\"\";\"\";\"j@x\";\r\n" +
                  "ACME;Anna Smith;asmith;\"IT\";\"\";\"\";\"\";\"\";\"a@x\";\r\n" +
                  "ACME;Bob \"Bobby\" Brown;bbrown;\"IT\";\"\";\"\";\"\";\"\";\"b@x\";\r\n" +
                  "ACME;Karl \"Kalle\";kkarl;\"IT\";\"\";\"\";\"\";\"\";\"k@x\";\r\n");
}

TEST(QuotedFields, AHintNamesTheLineItsEntryStartsOnBelowAValueOverSeveralLines) {
    const testsupport::TempDir dir;
    const Outcome outcome =
        testsupport::MergeFilesIn(dir, kEmployees,
                                  "\"SamAccountName\",\"Description\",\"Department\"\r\n"
                                  "\"asmith\",\"eins\r\nzwei\r\ndrei\",\"IT\"\r\n"
                                  "\"JDoe\",\"x\",\"Sales\"\r\n",
                                  {"--unmatched=" + dir.File("u.csv")});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(testsupport::ReadBytes(dir.File("u.csv")),
              "Firma;Name;Logon;Hinweis\r\n"
              "ACME;John Doe;jdoe;fast gleich: JDoe, Zeile 5, nur Gross-/Kleinschreibung\r\n");
}

}  // namespace
}  // namespace staffmerge

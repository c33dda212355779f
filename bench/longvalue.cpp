// Writes a directory export as PowerShell's Export-Csv writes one (a "#TYPE" line, a header of
// attribute names, every value quoted, commas, CR LF) whose one entry has a note (the "Info"
// attribute) running over LINES lines, between ordinary entries; the employee list of everyone
// in it; and the merged file staffmerge-batch must write from the two, for bench/longvalue.sh.
// The note comes before the contact columns, so that its entry's department is read right only
// when the whole note is read as one value.
//
//   bench_longvalue LINES OUTDIR    (writes OUTDIR/master.csv, ad.csv and expected.csv)

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// Entries before and after the one with the long note.
constexpr int kOrdinaryEntries = 1000;

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kTypeLine = "#TYPE Selected.Microsoft.ActiveDirectory.Management.ADUser";
constexpr std::string_view kExportHeader =
    R"("SamAccountName","Name","Info","Department","Title","Manager","OfficePhone",)"
    R"("MobilePhone","EmailAddress","Enabled")";
constexpr std::string_view kEmployeeHeader = "Firma;Name;Anmeldename";
constexpr std::string_view kMergedHeader =
    "Firma;Name;Logon;Department;Job Title;Manager;Telephone;Mobile Phone Number;"
    "Primary SMTP Address";
constexpr std::string_view kCompany = "Musterfirma GmbH";
constexpr std::string_view kManager = "CN=Gross\\, Eva,OU=Benutzer,DC=firma,DC=local";

struct Entry {
    std::string logon;
    std::string name;
    std::string department;
    std::string title;
    std::string telephone;
    std::string mobile;
    std::string mail;
};

Entry OrdinaryEntry(int number) {
    const std::string digits = std::to_string(100000 + number).substr(1);
    return Entry{"p" + digits,
                 "Person " + digits,
                 "Abteilung " + std::to_string(number % 17),
                 "Sachbearbeitung",
                 "+49 221 555 " + digits,
                 "+49 171 555 " + digits,
                 "p" + digits + "@firma.example"};
}

Entry LongNoteEntry() {
    return Entry{"archiv",          "Archiv, Anna",    "Archiv und Registratur",   "Archivarin",
                 "+49 221 555 999", "+49 171 555 999", "anna.archiv@firma.example"};
}

// Export-Csv quotes every value (the note's quotes come doubled, as it doubles them); no value is
// empty here, so the merged file holds no empty field either.
void AppendQuoted(std::string& line, std::string_view value) {
    if (!line.empty()) {
        line.push_back(',');
    }
    line.push_back('"');
    line += value;
    line.push_back('"');
}

void WriteExportEntry(std::ofstream& out, const Entry& entry, std::string_view note) {
    std::string line;
    AppendQuoted(line, entry.logon);
    AppendQuoted(line, entry.name);
    AppendQuoted(line, note);
    for (const std::string_view value :
         {std::string_view(entry.department), std::string_view(entry.title), kManager,
          std::string_view(entry.telephone), std::string_view(entry.mobile),
          std::string_view(entry.mail), std::string_view("True")}) {
        AppendQuoted(line, value);
    }
    out << line << kLineEnd;
}

// The merged file writes the employee's fields bare and each contact field in quotes, each
// followed by ';'.
void WriteMergedRecord(std::ofstream& out, const Entry& entry) {
    out << kCompany << ';' << entry.name << ';' << entry.logon << ';';
    for (const std::string_view value :
         {std::string_view(entry.department), std::string_view(entry.title), kManager,
          std::string_view(entry.telephone), std::string_view(entry.mobile),
          std::string_view(entry.mail)}) {
        out << '"' << value << "\";";
    }
    out << kLineEnd;
}

// The note's lines as an administrator's notes read, each with a quoted word (doubled, as
// Export-Csv writes it), joined by CR LF as a value written on Windows holds them.
std::string LongNote(long lines) {
    std::string note;
    for (long line = 1; line <= lines; ++line) {
        if (line > 1) {
            note += kLineEnd;
        }
        note += "Vermerk " + std::to_string(line) + ": Schluessel fuer \"\"Archiv\"\" ausgegeben";
    }
    return note;
}

}  // namespace

int main(int argc, char** argv) {
    long lines = 0;
    const std::string_view count = argc == 3 ? argv[1] : "";
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), lines);
    if (argc != 3 || error != std::errc() || end != count.data() + count.size() || lines < 1) {
        std::fprintf(stderr, "usage: bench_longvalue LINES OUTDIR (LINES at least 1)\n");
        return 2;
    }
    const std::filesystem::path dir = argv[2];
    std::error_code made;
    std::filesystem::create_directories(dir, made);
    std::ofstream ad(dir / "ad.csv", std::ios::binary);
    std::ofstream master(dir / "master.csv", std::ios::binary);
    std::ofstream expected(dir / "expected.csv", std::ios::binary);
    if (made || !ad || !master || !expected) {
        std::fprintf(stderr, "bench_longvalue: cannot write into %s\n", argv[2]);
        return 1;
    }
    ad << kTypeLine << kLineEnd << kExportHeader << kLineEnd;
    master << kEmployeeHeader << kLineEnd;
    expected << kMergedHeader << kLineEnd;
    for (int number = 0; number <= 2 * kOrdinaryEntries; ++number) {
        const bool longNote = number == kOrdinaryEntries;
        const Entry entry = longNote ? LongNoteEntry() : OrdinaryEntry(number);
        WriteExportEntry(ad, entry, longNote ? LongNote(lines) : "Keine Vermerke");
        master << kCompany << ';' << entry.name << ';' << entry.logon << kLineEnd;
        WriteMergedRecord(expected, entry);
    }
    ad.close();
    master.close();
    expected.close();
    if (!ad || !master || !expected) {
        std::fprintf(stderr, "bench_longvalue: writing into %s failed\n", argv[2]);
        return 1;
    }
    return 0;
}

#include "batch/batchmain.h"

#include <optional>
#include <string>
#include <vector>

#include "batch/batchoptions.h"
#include "batch/standardstreamcalls.h"
#include "errors/closingfullstop.h"
#include "errors/failure.h"
#include "errors/filename.h"
#include "layout/columns.h"
#include "loading/readcommand.h"
#include "loading/workbookrows.h"
#include "merge/filesoftherun.h"
#include "merge/join.h"
#include "merge/joinkey.h"
#include "merge/writecommand.h"
#include "reconcile/accountstatus.h"
#include "reconcile/leavers.h"
#include "reconcile/nearmissfinder.h"
#include "reconcile/nobodymerged.h"
#include "reconcile/reports.h"
#include "reconcile/summary.h"
#include "reconcile/today.h"
#include "staffmerge/version.h"
#include "tablestore/stringtable.h"
#include "texts/translated.h"

namespace staffmerge {
namespace {

constexpr std::string_view kProgram = "staffmerge-batch";

void PrintUsage(std::ostream& stream) {
    stream << WithArguments(Translated("Batch", "Aufruf: %1 [OPTION]... MASTER AD ZIEL"),
                            {kProgram})
           << '\n';
}

void PrintHelp(std::ostream& out) {
    PrintUsage(out);
    // The names of the header, the report's values and the options' words are the files' and
    // the command line's, in every language.
    out << Translated(
        "Batch",
        "\n"
        "Führt eine Mitarbeiterliste mit dem Benutzerexport des Verzeichnisses zu einer\n"
        "Mitarbeiterdatei zusammen.\n"
        "\n"
        "  MASTER  die Mitarbeiterliste: Firma;Name;Anmeldename, ein Mitarbeiter je\n"
        "          Zeile, die erste Zeile eine Kopfzeile\n"
        "  AD      der Benutzerexport des Verzeichnisses: fünfzehn Felder je Zeile, der\n"
        "          Anmeldename an zweiter, Abteilung, Stellenbezeichnung, Vorgesetzter,\n"
        "          Telefon, Mobiltelefon und SMTP-Adresse an letzter Stelle; die erste\n"
        "          Zeile eine Kopfzeile\n"
        "  ZIEL    die zu schreibende zusammengeführte Datei: angelegt, oder ersetzt,\n"
        "          wenn es sie gibt, doch nie MASTER oder AD\n"
        "\n"
        "Der obige Aufbau, der feste Aufbau, getrennt an ';', gilt ohne Weiteres und in\n"
        "jedem Zweifel. Exporte anderer Werkzeuge werden nur dann nach Spaltennamen\n"
        "gelesen, wenn die Kopfzeile Spalten klar an anderer Stelle nennt: den\n"
        "Anmeldenamen abseits seines Platzes (und keinen Anmeldenamen an ihm) oder eine\n"
        "andere Spalte, die die Zusammenführung nutzt, abseits ihres Platzes neben einem\n"
        "Anmeldenamen (PowerShells SamAccountName, Department, Title, ...; LDAPs\n"
        "sAMAccountName oder uid, ..., telephoneNumber, mobile, mail; Oktas\n"
        "profile.login, ...; und weitere, verglichen ohne Groß- und Kleinschreibung,\n"
        "Leerzeichen, '-', '_' und ein vorangestelltes \"profile.\"). Ein Name an seinem\n"
        "Platz behält seine Spalte. Der Anmeldename für die Anmeldung\n"
        "(userPrincipalName) gilt als Anmeldename nur in einer Datei, die aus anderen\n"
        "Gründen nach Namen gelesen wird. Eine nach Namen gelesene Mitarbeiterliste gibt\n"
        "die Spalten, die sie keiner Rolle zuordnet, den Rollen, die sie nicht nennt. Was\n"
        "so genommen wurde, und jede fehlende oder doppelt genannte Spalte, steht vor\n"
        "\"Fertig\". Eine Kopfzeile ohne ';' außerhalb von Anführungszeichen, die an einem\n"
        "Tabulator oder ',' getrennt den Anmeldenamen nennt, wird daran getrennt, und\n"
        "eine erste Zeile \"#TYPE ...\" über einer solchen Kopfzeile wird übersprungen;\n"
        "jede andere erste Zeile, auch eine Titelzeile, ist die Kopfzeile. Eine nach\n"
        "Namen oder an Tabulator oder ',' getrennte Datei wird gelesen, wie CSV\n"
        "geschrieben wird: ein Feld in Anführungszeichen reicht bis zu seinem\n"
        "schließenden, \"\" darin ist ein \", ein Zeilenumbruch darin gehört zum Wert;\n"
        "ein Anführungszeichen, das kein Feld schließt, gilt als Zeichen des Felds.\n"
        "Eine Datei im festen Aufbau wird wie immer Zeile für Zeile getrennt.\n"
        "\n"
        "MASTER und AD dürfen auch Arbeitsmappen (.xlsx) sein, erkannt am Inhalt, nicht\n"
        "am Namen: gelesen wird ihr erstes sichtbares Blatt, jede Zelle, wie Excel sie\n"
        "zeigt (Datumswerte als JJJJ-MM-TT), nach denselben Regeln; die erste Zeile mit\n"
        "einem Wert ist die Kopfzeile, eine Zelle bleibt ein Feld, was sie auch enthält.\n"
        "Ist die andere Datei eine CSV-Datei, die kein UTF-8 ist, wird sie als\n"
        "Windows-1252 gelesen und in UTF-8 umgewandelt; ZIEL wird dann, wie bei zwei\n"
        "Arbeitsmappen, in UTF-8 mit Byte-Order-Mark geschrieben. Eine .xls-, eine .ods-\n"
        "und eine verschlüsselte Datei werden abgelehnt, mit 1.\n"
        "\n"
        "Jeder Mitarbeiter, dessen Anmeldenamen der Export hat, erhält eine Zeile: Firma,\n"
        "Name, Anmeldename und die sechs Kontaktfelder des ersten Eintrags des Exports\n"
        "mit diesem Namen. Gibt \"Fertig\" aus und endet mit 0, wenn alles getan ist; bei\n"
        "einem Fehler nennt es die Datei, endet mit 1 und schreibt nichts, wenn das Lesen\n"
        "scheiterte. Falsche Argumente enden mit 2. Führt es niemanden zusammen, sagt vor\n"
        "\"Fertig\" eine Zeile den wahrscheinlichsten Grund und die Option, die hilft.\n"
        "\n"
        "MASTER oder AD als '-' wird von der Standardeingabe gelesen, ZIEL als '-' auf\n"
        "die Standardausgabe geschrieben, ein Bericht ebenso, wenn ZIEL nicht '-' ist.\n"
        "Die Standardausgabe enthält dann nur die Bytes dieser Datei: \"Fertig\" und alles\n"
        "andere Ausgegebene gehen auf die Standardfehlerausgabe. Meldungen nennen\n"
        "Standardein- und -ausgabe '-'; die Regeln einer Datei gelten ebenso.\n"
        "\n"
        "Optionen, vor den Dateien (\"--\" beendet sie):\n"
        "  --unmatched=DATEI  die Mitarbeiter schreiben, die ZIEL auslässt, da kein\n"
        "                     Eintrag des Exports ihren Anmeldenamen hat: die Zeile\n"
        "                     Firma;Name;Logon;Hinweis, dann die drei Felder jedes von\n"
        "                     ihnen und ein Hinweis, leer, wenn es keinen gibt: der erste\n"
        "                     Eintrag des Exports, dessen Anmeldename bis auf Groß- und\n"
        "                     Kleinschreibung, eine Domain (DOMAIN\\user) oder die\n"
        "                     Anmeldeform (user@domain) gleich ist, seine Zeile und was\n"
        "                     abweicht. Ein Hinweis ist nie eine Übereinstimmung.\n"
        "  --unclaimed=DATEI  die Einträge des Exports schreiben, mit denen kein\n"
        "                     Mitarbeiter zusammengeführt wurde: seine Kopfzeile, dann\n"
        "                     die fünfzehn Felder jedes solchen Eintrags, und ob sein\n"
        "                     Konto aktiv oder deaktiviert ist und wann es sich zuletzt\n"
        "                     angemeldet hat, wo ein nach Namen gelesener Export es sagt\n"
        "  --leavers=DATEI    die Mitarbeiter schreiben, die ausgetreten sind und mit\n"
        "                     einem Konto zusammengeführt wurden, das der Export aktiv\n"
        "                     nennt: die Zeile\n"
        "                     Firma;Name;Logon;Austrittsdatum;Konto;Letzte Anmeldung,\n"
        "                     dann ihre drei Felder, das Austrittsdatum als ISO-Datum\n"
        "                     (leer, wenn nur der Status es sagt), aktiv und die letzte\n"
        "                     Anmeldung. Ausgetreten ist, wessen Austrittsdatum (Spalte\n"
        "                     Austrittsdatum, Exit Date, ...) vor dem Stichtag liegt oder\n"
        "                     wessen Status (Spalte Status, ...) ausgetreten, inaktiv,\n"
        "                     gekündigt, ehemalig, terminated, inactive, left, separated,\n"
        "                     former, resigned oder retired lautet; Daten wie 05/01/2024\n"
        "                     nach dem, was die Spalte zeigt, sonst keines aus ihr\n"
        "  --as-of=DATUM      der Stichtag, JJJJ-MM-TT; ohne sie heute\n"
        "  --all-left         alle Mitarbeiter der Liste sind ausgetreten, wie in einer\n"
        "                     Liste der Ausgetretenen\n"
        "  --summary          vor \"Fertig\" ausgeben, wie viele Mitarbeiter es gibt, wie\n"
        "                     viele zusammengeführt und ausgelassen wurden (und wie viele\n"
        "                     von diesen einen Hinweis haben), wie viele Einträge niemand\n"
        "                     beansprucht und wie viele einem früheren Eintrag desselben\n"
        "                     Anmeldenamens unterlagen; und, wo die Liste ein\n"
        "                     Austrittsdatum oder einen Status nennt oder --all-left\n"
        "                     gilt, wie viele Ausgetretene ein aktives Konto haben\n"
        "  --ignore-case      Anmeldenamen zusammenführen, die sich nur in Groß- und\n"
        "                     Kleinschreibung unterscheiden (ASCII-Buchstaben, und andere\n"
        "                     in UTF-8 oder sonst Windows-1252), wie das Verzeichnis sie\n"
        "                     vergleicht; ohne sie müssen sie Byte für Byte gleich sein\n"
        "  --columns=WIE      wo die Spalten gefunden werden: auto (wie oben), names\n"
        "                     (immer nach Namen) oder positions (nie; immer an ';'\n"
        "                     getrennt, die erste Zeile die Kopfzeile)\n"
        "  --match=SCHLÜSSEL  worüber verknüpft wird: logon (der Anmeldename),\n"
        "                     employee-id (die Personalnummer) oder mail (die\n"
        "                     E-Mail-Adresse, ohne Groß- und Kleinschreibung); ohne\n"
        "                     sie der Anmeldename, wo die Mitarbeiterliste einen hat,\n"
        "                     sonst die Personalnummer, sonst die Adresse, wo beide\n"
        "                     Dateien sie nennen. Hat die Liste keinen Anmeldenamen,\n"
        "                     nimmt ZIEL den des Verzeichniseintrags\n"
        "  --master-column=ROLLE=NAME, --ad-column=ROLLE=NAME\n"
        "                     ROLLE aus der Spalte nehmen, die die Kopfzeile NAME nennt,\n"
        "                     und diese Datei nach Namen lesen; ROLLE für MASTER: logon,\n"
        "                     company, name, die Teile eines Namens: givenname,\n"
        "                     middlename, surname, und employee-id, mail, exitdate,\n"
        "                     status; für AD: logon, department, title, manager,\n"
        "                     telephone, mobile, mail, und nur angezeigt: displayname,\n"
        "                     enabled, employee-id, lastsignin. Ein NAME, den die\n"
        "                     Kopfzeile nicht hat, endet mit 2.\n"
        "  --master-sheet=BLATT, --ad-sheet=BLATT\n"
        "                     aus der Arbeitsmappe das Blatt BLATT lesen (gleich\n"
        "                     geschrieben, sonst ohne Groß- und Kleinschreibung) statt\n"
        "                     des ersten sichtbaren; ein Blatt, das sie nicht hat, und\n"
        "                     eine Datei, die keine Arbeitsmappe ist, enden mit 2\n"
        "  -h, --help         diese Hilfe zeigen und beenden\n"
        "      --version      die Version zeigen und beenden\n"
        "ZIEL ist nie dieselbe Datei wie MASTER oder AD; ein Bericht wird nach ZIEL\n"
        "geschrieben und nie in dieselbe Datei wie MASTER, AD, ZIEL oder ein anderer\n"
        "Bericht: ein solcher Name, auch ein anderer Weg zu jener Datei, endet mit 2,\n"
        "bevor etwas gelesen wird; ein Name, der erst beim Öffnen des Berichts dorthin\n"
        "führt (eine Verknüpfung), endet mit 1, und jene Datei bleibt erhalten.\n"
        "\n"
        "Bash ergänzt die Optionen, die Werte von --columns und die Rollen von\n"
        "--master-column und --ad-column, wo die Ergänzung des Pakets installiert ist.\n"
        "\n"
        "Die Sprache folgt LANGUAGE, LC_ALL, LC_MESSAGES und LANG (unter Windows der\n"
        "Anzeigesprache des Benutzers): Englisch für jede Sprache außer Deutsch; Deutsch\n"
        "im Gebietsschema C oder POSIX oder wenn keines gesetzt ist.\n");
}

// A call the program cannot run: exit 2 after the problem and how to call it.
int RefuseCall(std::ostream& err, std::string_view problem) {
    err << kProgram << ": " << problem << '\n';
    PrintUsage(err);
    err << WithArguments(Translated("Batch", "„%1 --help“ gibt weitere Informationen."), {kProgram})
        << '\n';
    return kExitUsage;
}

// The files of the run under the names the messages give them; a merged file or a report named
// like an earlier one of them is refused here, before anything is read or written. A `-` is known
// by the file its stream stands on, if any (`<in.csv`, `>out.csv`).
FilesOfTheRun FilesOf(const BatchOptions& options, StandardStreamCalls& streams) {
    FilesOfTheRun run;
    for (const auto& [label, input] :
         {std::pair{"MASTER", &options.employeeList}, std::pair{"AD", &options.directoryExport}}) {
        if (IsStandardStream(*input)) {
            run.AddStream(label, *input, streams.IdentityOfStream(OpenFor::kReading));
        } else {
            run.Add(label, *input);
        }
    }
    if (IsStandardStream(options.mergedFile)) {
        run.AddStreamMergedFile("ZIEL", options.mergedFile,
                                streams.IdentityOfStream(OpenFor::kWriting));
    } else {
        run.AddMergedFile("ZIEL", options.mergedFile);
    }
    for (const auto& [label, report] : {std::pair{"--unmatched", &options.unmatchedReport},
                                        std::pair{"--unclaimed", &options.unclaimedReport},
                                        std::pair{"--leavers", &options.leaversReport}}) {
        if (!*report) {
            continue;
        }
        if (IsStandardStream(**report)) {
            run.AddStreamReport(label, **report, streams.IdentityOfStream(OpenFor::kWriting));
        } else {
            run.AddReport(label, **report);
        }
    }
    return run;
}

// What the user should know of how the files' columns were found: a role no column was found
// for, or more than one.
void PrintLayoutNotices(std::ostream& out, const BatchOptions& options,
                        const ReadLayouts& layouts) {
    for (const auto& [file, layout] :
         {std::pair{&options.employeeList, &layouts.employeeList},
          std::pair{&options.directoryExport, &layouts.directoryExport}}) {
        for (const std::string& notice : LayoutNotices(*layout)) {
            out << ShownFileName(*file) << ": " << notice << '\n';
        }
    }
}

void PrintSummary(std::ostream& out, const JoinResults& results,
                  std::optional<int> enabledUnclaimed, std::optional<int> enabledLeavers) {
    for (const SummaryFigure& figure : SummaryOf(results, enabledUnclaimed, enabledLeavers)) {
        out << figure.label << ": " << figure.value << '\n';
    }
}

}  // namespace

int BatchMain(std::span<const std::filesystem::path> arguments, std::ostream& out,
              std::ostream& err, SystemCalls& calls) {
    BatchOptions options;
    try {
        options = ParseBatchArguments(arguments);
    } catch (const UsageError& error) {
        return RefuseCall(err, error.what());
    }
    if (options.help) {
        PrintHelp(out);
        return kExitDone;
    }
    if (options.version) {
        out << kProgram << ' ' << kVersion << '\n';
        return kExitDone;
    }
    JoinResults results;
    ReadLayouts layouts;
    // Only an export that says which accounts are enabled gets their count.
    std::optional<int> enabledUnclaimed;
    // Only a list that says who has left, or is one of leavers, gets the count of those who can
    // still sign in.
    std::optional<int> enabledLeavers;
    std::vector<std::string> leaverNotices;
    std::optional<std::string> whyNobodyMerged;
    std::string keyNotice;
    ByteOrderMark mark = ByteOrderMark::kNone;
    StandardStreamCalls streams(calls);
    try {
        const FilesOfTheRun run = FilesOf(options, streams);
        StringTable employees(columns::kEmployeeTableColumns);
        StringTable directory(columns::kDirectoryColumns);
        layouts = ReadCommand(options.employeeList, options.directoryExport, employees, directory,
                              streams, {}, options.columns);
        const JoinKey key = ChooseJoinKey(layouts.employeeList, layouts.directoryExport,
                                          options.match, ShownFileName(options.employeeList),
                                          ShownFileName(options.directoryExport));
        keyNotice = JoinKeyNotice(key);
        // Hints are looked for only where they are shown.
        results = JoinUnderRules(
            employees, directory,
            {.ignoreCase = options.ignoreCase || key.ignoreCase,
             .findNearMisses =
                 options.unmatchedReport.has_value() || options.summary ? FindNearMisses : nullptr,
             .key = key.columns});
        mark = MergedFileMarkOf(layouts.employeeList, layouts.directoryExport);
        WriteCommand(employees, directory, results, options.mergedFile, streams, mark);
        whyNobodyMerged = WhyNobodyMerged(
            {ShownFileName(options.employeeList), employees, layouts.employeeList},
            {ShownFileName(options.directoryExport), directory, layouts.directoryExport}, results,
            options.columns.rule);
        if (options.unmatchedReport) {
            WriteUnmatchedReport(employees, results, {directory, layouts.directoryExport.lines},
                                 *options.unmatchedReport, run, streams);
        }
        const AccountStatusColumns status = AccountStatusColumnsOf(layouts.directoryExport);
        if (options.unclaimedReport) {
            WriteUnclaimedReport(directory, results, *options.unclaimedReport, run, streams,
                                 status);
        }
        if (options.summary) {
            enabledUnclaimed = EnabledUnclaimedCount(directory, results, status);
        }
        if (options.summary || options.leaversReport) {
            const Leavers leavers = Leavers::Of(
                employees, layouts.employeeList,
                {.asOf = options.asOf.value_or(TodayIsoDate()), .everyoneLeft = options.allLeft});
            leaverNotices = leavers.Notices();
            if (options.leaversReport) {
                WriteLeaversReport({employees, directory, results, leavers, status},
                                   *options.leaversReport, run, streams);
            }
            if (options.summary) {
                enabledLeavers = EnabledLeaverCount(leavers, directory, results, status);
            }
        }
    } catch (const ColumnNotFoundError& error) {
        // The call named a column the file does not have: a wrong call, found when the header
        // was read, before anything was written.
        return RefuseCall(err, error.FileName() + ": " + error.Message());
    } catch (const SheetNotFoundError& error) {
        // A sheet the workbook lacks, or one named for a file that is none, likewise.
        return RefuseCall(err, error.FileName() + ": " + error.Message());
    } catch (const SameFileError& error) {
        // By name it was a wrong call. Found only by the report's open, it is a failure of the
        // run: the merged file is written by then, and the call named different files.
        if (error.When() == SameFileError::Moment::kByName) {
            return RefuseCall(err, error.Message());
        }
        err << kProgram << ": " << error.Message() << '\n';
        return kExitFailed;
    } catch (...) {
        const Failure failure = DescribeCurrentException();
        err << kProgram << ": ";
        if (failure.fileName) {
            err << *failure.fileName << ": ";
        }
        err << WithClosingFullStop(failure.message) << '\n';
        return kExitFailed;
    }
    // Standard output holds a file of the run's, or only what is said.
    std::ostream& said = options.WritesStandardOutput() ? err : out;
    PrintLayoutNotices(said, options, layouts);
    if (!keyNotice.empty()) {
        said << keyNotice << '\n';
    }
    if (mark == ByteOrderMark::kUtf8) {
        said << ShownFileName(options.mergedFile) << ": " << ByteOrderMarkNotice() << '\n';
    }
    for (const std::string& notice : leaverNotices) {
        said << ShownFileName(options.employeeList) << ": " << notice << '\n';
    }
    if (whyNobodyMerged) {
        said << *whyNobodyMerged << '\n';
    }
    if (options.summary) {
        PrintSummary(said, results, enabledUnclaimed, enabledLeavers);
    }
    said << DoneMessage() << '\n' << std::flush;
    if (!said) {
        // A standard error that fails cannot say so; the status does.
        if (&said == &out) {
            err << kProgram << ": "
                << WithClosingFullStop(Translated("Batch", "Standardausgabe nicht beschreibbar"))
                << '\n';
        }
        return kExitFailed;
    }
    return kExitDone;
}

}  // namespace staffmerge

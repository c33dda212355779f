#include "batch/batchmain.h"

#include <optional>
#include <string>

#include "batch/batchoptions.h"
#include "batch/standardstreamcalls.h"
#include "errors/closingfullstop.h"
#include "errors/failure.h"
#include "errors/filename.h"
#include "layout/columns.h"
#include "loading/readcommand.h"
#include "merge/accountstatus.h"
#include "merge/filesoftherun.h"
#include "merge/join.h"
#include "merge/reports.h"
#include "merge/summary.h"
#include "merge/writecommand.h"
#include "staffmerge/version.h"
#include "tablestore/stringtable.h"

namespace staffmerge {
namespace {

constexpr std::string_view kProgram = "staffmerge-batch";

void PrintUsage(std::ostream& stream) {
    stream << "Usage: " << kProgram << " [OPTION]... MASTER AD ZIEL\n";
}

void PrintHelp(std::ostream& out) {
    PrintUsage(out);
    out << "\n"
           "Merges an employee list with the directory's user export into one employee file.\n"
           "\n"
           "  MASTER  the employee list: company;name;logon name, one employee a line,\n"
           "          the first line a header\n"
           "  AD      the directory's user export: fifteen fields a line, the logon name\n"
           "          second, department, job title, manager, telephone, mobile and SMTP\n"
           "          address last; the first line a header\n"
           "  ZIEL    the merged file to write: created, or replaced when it exists\n"
           "\n"
           "The layout above, the fixed layout, cut at ';', is the default and wins every\n"
           "doubt. Exports of other tools are read by their column names only when the\n"
           "header plainly names columns elsewhere: the logon name off its place (and no\n"
           "logon name at it), or another column the merge uses off its place beside a\n"
           "logon name (PowerShell's SamAccountName, Department, Title, ...; LDAP's\n"
           "sAMAccountName or uid, ..., telephoneNumber, mobile, mail; and more, compared\n"
           "without case, blanks, '-' and '_'). A name at its place keeps its column. The\n"
           "sign-in name (userPrincipalName) stands for the logon name only in a file read\n"
           "by name for other reasons. An employee list read by name gives the columns it\n"
           "names no role to the roles it leaves unnamed. What was taken so, and each column\n"
           "lacking or named twice, is said before \"Fertig\". A header without ';' that,\n"
           "cut at a tab or ',', names the logon name is separated by that, and a first\n"
           "line \"#TYPE ...\" above such a header is skipped; any other first line, a\n"
           "title line too, is the header row.\n"
           "\n"
           "Every employee whose logon name the export has gets one line: company, name,\n"
           "logon name and the six contact fields of the export's first entry with that\n"
           "name. Prints \"Fertig\" and exits 0 when done; on an error it names the file,\n"
           "exits 1 and writes nothing if reading failed. Wrong arguments exit 2.\n"
           "\n"
           "MASTER or AD as '-' is read from standard input, ZIEL as '-' written to\n"
           "standard output, a report too when ZIEL is not '-'. Standard output then holds\n"
           "that file's bytes only: \"Fertig\" and all else printed go to standard error.\n"
           "Messages call standard input and output '-'; the rules of a file hold alike.\n"
           "\n"
           "Options, before the files (\"--\" ends them):\n"
           "  --unmatched=FILE  write the employees left out of ZIEL, as no entry of the\n"
           "                    export has their logon name: the line\n"
           "                    Firma;Name;Logon;Hinweis, then each one's three fields and\n"
           "                    a hint, empty when there is none: the export's first entry\n"
           "                    whose logon name is the same but for case, a domain\n"
           "                    (DOMAIN\\user) or the sign-in form (user@domain), its line\n"
           "                    and what differs. A hint is never a match.\n"
           "  --unclaimed=FILE  write the export's entries that no employee was merged\n"
           "                    with: its header, then each such entry's fifteen fields,\n"
           "                    and whether its account is aktiv or deaktiviert and when\n"
           "                    it last signed in, where an export read by name says so\n"
           "  --summary         print before \"Fertig\" how many employees there are, how\n"
           "                    many were merged and left out (and of those, how many\n"
           "                    have a hint), how many entries nobody claims and how many\n"
           "                    lost to an earlier entry of the same logon name\n"
           "  --ignore-case     merge logon names that differ only in case (ASCII letters,\n"
           "                    and others in UTF-8 or else Windows-1252), as the directory\n"
           "                    compares them; without it they must match byte for byte\n"
           "  --columns=WHEN    where the columns are found: auto (as above), names\n"
           "                    (always by name) or positions (never; always cut at ';',\n"
           "                    the first line the header)\n"
           "  --master-column=ROLE=NAME, --ad-column=ROLE=NAME\n"
           "                    take ROLE from the column the header calls NAME, and read\n"
           "                    that file by name; ROLE for MASTER: logon, company, name;\n"
           "                    for AD: logon, department, title, manager, telephone,\n"
           "                    mobile, mail, and shown only: displayname, enabled,\n"
           "                    lastsignin. A NAME the header lacks exits 2.\n"
           "  -h, --help        show this help and exit\n"
           "      --version     show the version and exit\n"
           "A report is written after ZIEL and never to the same file as MASTER, AD, ZIEL\n"
           "or the other report: such a name exits 2 before anything is read; a name that\n"
           "leads there only when the report is opened (a link) exits 1, that file kept.\n"
           "\n"
           "Bash completes the options, the values of --columns and the roles of\n"
           "--master-column and --ad-column where the package's completion is installed.\n";
}

// A call the program cannot run: exit 2 after the problem and how to call it.
int RefuseCall(std::ostream& err, std::string_view problem) {
    err << kProgram << ": " << problem << '\n';
    PrintUsage(err);
    err << "Try '" << kProgram << " --help' for more information.\n";
    return kExitUsage;
}

// The files of the run under the names the messages give them; a report named like another of
// them is refused here, before anything is read or written. A `-` is known by the file its stream
// stands on, if any (`<in.csv`, `>out.csv`).
FilesOfTheRun FilesOf(const BatchOptions& options, StandardStreamCalls& streams) {
    FilesOfTheRun run;
    const auto add = [&](std::string label, const std::filesystem::path& file, OpenFor purpose) {
        if (IsStandardStream(file)) {
            run.AddStream(std::move(label), file, streams.IdentityOfStream(purpose));
        } else {
            run.Add(std::move(label), file);
        }
    };
    add("MASTER", options.employeeList, OpenFor::kReading);
    add("AD", options.directoryExport, OpenFor::kReading);
    add("ZIEL", options.mergedFile, OpenFor::kWriting);
    for (const auto& [label, report] : {std::pair{"--unmatched", &options.unmatchedReport},
                                        std::pair{"--unclaimed", &options.unclaimedReport}}) {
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
                  std::optional<int> enabledUnclaimed) {
    for (const SummaryFigure& figure : SummaryOf(results, enabledUnclaimed)) {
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
    StandardStreamCalls streams(calls);
    try {
        const FilesOfTheRun run = FilesOf(options, streams);
        StringTable employees(columns::kEmployeeColumns);
        StringTable directory(columns::kDirectoryColumns);
        layouts = ReadCommand(options.employeeList, options.directoryExport, employees, directory,
                              streams, {}, options.columns);
        // Hints are looked for only where they are shown.
        results = JoinUnderRules(
            employees, directory,
            {.ignoreCase = options.ignoreCase,
             .findNearMisses = options.unmatchedReport.has_value() || options.summary});
        WriteCommand(employees, directory, results, options.mergedFile, streams);
        if (options.unmatchedReport) {
            WriteUnmatchedReport(employees, results,
                                 {directory, layouts.directoryExport.headerLine},
                                 *options.unmatchedReport, run, streams);
        }
        if (options.unclaimedReport) {
            WriteUnclaimedReport(directory, results, *options.unclaimedReport, run, streams,
                                 AccountStatusColumnsOf(layouts.directoryExport));
        }
        if (const AccountStatusColumns status = AccountStatusColumnsOf(layouts.directoryExport);
            status.SaysEnabled()) {
            enabledUnclaimed = EnabledUnclaimedCount(directory, results, status);
        }
    } catch (const ColumnNotFoundError& error) {
        // The call named a column the file does not have: a wrong call, found when the header
        // was read, before anything was written.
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
    if (options.summary) {
        PrintSummary(said, results, enabledUnclaimed);
    }
    said << kDoneMessage << '\n' << std::flush;
    if (!said) {
        // A standard error that fails cannot say so; the status does.
        if (&said == &out) {
            err << kProgram << ": " << WithClosingFullStop("Standardausgabe nicht beschreibbar")
                << '\n';
        }
        return kExitFailed;
    }
    return kExitDone;
}

}  // namespace staffmerge

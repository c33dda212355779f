#include "batch/batchmain.h"

#include <string>

#include "commands/columns.h"
#include "commands/readcommand.h"
#include "commands/writecommand.h"
#include "errors/closingfullstop.h"
#include "errors/failure.h"
#include "staffmerge/version.h"
#include "tablestore/stringtable.h"

namespace staffmerge {
namespace {

constexpr std::string_view kProgram = "staffmerge-batch";

void PrintUsage(std::ostream& stream) {
    stream << "Usage: " << kProgram << " MASTER AD ZIEL\n";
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
           "Every employee whose logon name the export has gets one line: company, name,\n"
           "logon name and the six contact fields of the export's first entry with that\n"
           "name. Prints \"Fertig\" and exits 0 when done; on an error it names the file,\n"
           "exits 1 and writes nothing if reading failed. Wrong arguments exit 2.\n"
           "\n"
           "  --help     show this help and exit\n"
           "  --version  show the version and exit\n";
}

}  // namespace

int BatchMain(std::span<const std::filesystem::path> arguments, std::ostream& out,
              std::ostream& err, SystemCalls& calls) {
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        PrintHelp(out);
        return kExitDone;
    }
    if (arguments.size() == 1 && arguments[0] == "--version") {
        out << kProgram << ' ' << kVersion << '\n';
        return kExitDone;
    }
    if (arguments.size() != 3) {
        PrintUsage(err);
        err << "Try '" << kProgram << " --help' for more information.\n";
        return kExitUsage;
    }
    const std::filesystem::path& employeeList = arguments[0];
    const std::filesystem::path& directoryExport = arguments[1];
    const std::filesystem::path& mergedFile = arguments[2];
    try {
        StringTable employees(columns::kEmployeeColumns);
        StringTable directory(columns::kDirectoryColumns);
        ReadCommand(employeeList, directoryExport, employees, directory, calls);
        WriteCommand(employees, directory, mergedFile, calls);
    } catch (...) {
        const Failure failure = DescribeCurrentException();
        err << kProgram << ": ";
        if (failure.fileName) {
            err << *failure.fileName << ": ";
        }
        err << WithClosingFullStop(failure.message) << '\n';
        return kExitFailed;
    }
    out << kDoneMessage << '\n' << std::flush;
    if (!out) {
        err << kProgram << ": " << WithClosingFullStop("Standardausgabe nicht beschreibbar")
            << '\n';
        return kExitFailed;
    }
    return kExitDone;
}

}  // namespace staffmerge

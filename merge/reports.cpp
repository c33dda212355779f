#include "merge/reports.h"

#include "fileio/filewriter.h"
#include "layout/columns.h"
#include "merge/headerline.h"
#include "merge/safefield.h"
#include "texttools/fileformat.h"

namespace staffmerge {
namespace {

void AppendCells(FileWriter& out, const StringTable& table, int row) {
    for (int column = 0; column < table.ColumnCount(); ++column) {
        if (column > 0) {
            out.Append(kSeparator);
        }
        // A cell no file ever filled (the header of an empty export) is a view of no bytes at
        // all, which the writer must not be handed; empty, it adds nothing anyway.
        if (const std::string_view cell = table.Cell(column, row); !cell.empty()) {
            AppendSafeField(out, cell);
        }
    }
}

void AppendRow(FileWriter& out, const StringTable& table, int row) {
    AppendCells(out, table, row);
    out.Append(kLineEnd);
}

// A directory row and what its export says of its account.
void AppendDirectoryRow(FileWriter& out, const StringTable& directory, int row,
                        const AccountStatusColumns& status) {
    AppendCells(out, directory, row);
    out.Append(kSeparator);
    if (const std::string_view word = AccountStateWord(AccountStateOfRow(directory, row, status));
        !word.empty()) {
        out.Append(word);
    }
    out.Append(kSeparator);
    if (status.lastSignIn >= 0) {
        if (const std::string date = SignInDateOf(directory.Cell(status.lastSignIn, row));
            !date.empty()) {
            out.Append(date);
        }
    }
    out.Append(kLineEnd);
}

// The header line, then each row from 1 below the table's row count that the report takes.
template <typename Header, typename Takes>
void WriteReport(const StringTable& table, const std::filesystem::path& file,
                 const FilesOfTheRun& run, SystemCalls& calls, Header&& appendHeader,
                 Takes&& takes) {
    FileWriter out(file, calls,
                   [&](const FileIdentity& opened) { run.CheckOpenedReport(file, opened); });
    appendHeader(out);
    for (int row = 1; row < table.RowCount(); ++row) {
        if (takes(row)) {
            AppendRow(out, table, row);
        }
    }
    out.Close();
}

}  // namespace

void WriteUnmatchedReport(const StringTable& employees, const JoinResults& results,
                          const std::filesystem::path& file, const FilesOfTheRun& run,
                          SystemCalls& calls) {
    WriteReport(
        employees, file, run, calls,
        [](FileWriter& out) {
            AppendHeaderLine(
                out, std::span(columns::kMergedColumnNames).first<columns::kEmployeeColumns>());
        },
        [&](int row) { return results.IsUnmatched(row); });
}

void WriteUnclaimedReport(const StringTable& directory, const JoinResults& results,
                          const std::filesystem::path& file, const FilesOfTheRun& run,
                          SystemCalls& calls, const AccountStatusColumns& status) {
    FileWriter out(file, calls,
                   [&](const FileIdentity& opened) { run.CheckOpenedReport(file, opened); });
    AppendCells(out, directory, 0);
    out.Append(";Konto;Letzte Anmeldung");
    out.Append(kLineEnd);
    for (int row = 1; row < directory.RowCount(); ++row) {
        if (results.IsUnclaimed(row)) {
            AppendDirectoryRow(out, directory, row, status);
        }
    }
    out.Close();
}

}  // namespace staffmerge

#include "reconcile/reports.h"

#include <algorithm>
#include <array>

#include "fileio/filewriter.h"
#include "layout/columns.h"
#include "merge/headerline.h"
#include "merge/safefield.h"
#include "reconcile/nearmisstext.h"
#include "texttools/fileformat.h"

namespace staffmerge {
namespace {

// The row's first `columns` cells, without the line end.
void AppendCells(FileWriter& out, const StringTable& table, int row, int columns) {
    for (int column = 0; column < columns; ++column) {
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

void AppendUnlessEmpty(FileWriter& out, std::string_view text) {
    if (!text.empty()) {
        out.Append(text);
    }
}

// After a row's cells: what the export says of directory row `row`'s account, its state and the
// day it last signed in, each empty when the export does not say.
void AppendAccountFields(FileWriter& out, const StringTable& directory, int row,
                         const AccountStatusColumns& status) {
    out.Append(kSeparator);
    AppendUnlessEmpty(out, AccountStateWord(AccountStateOfRow(directory, row, status)));
    out.Append(kSeparator);
    if (status.lastSignIn >= 0) {
        if (const std::string date = SignInDateOf(directory.Cell(status.lastSignIn, row));
            !date.empty()) {
            out.Append(date);
        }
    }
}

// The header line, then each row from 1 below the table's row count that the report takes, its
// cells followed by what `appendMore` adds.
template <typename Header, typename Takes, typename More>
void WriteReport(const StringTable& table, int columns, const std::filesystem::path& file,
                 const FilesOfTheRun& run, SystemCalls& calls, Header&& appendHeader, Takes&& takes,
                 More&& appendMore) {
    FileWriter out(file, calls,
                   [&](const FileIdentity& opened) { run.CheckOpenedReport(file, opened); });
    appendHeader(out);
    for (int row = 1; row < table.RowCount(); ++row) {
        if (takes(row)) {
            AppendCells(out, table, row, columns);
            appendMore(out, row);
            out.Append(kLineEnd);
        }
    }
    out.Close();
}

constexpr std::string_view kHintColumnName = "Hinweis";
constexpr std::string_view kAccountColumnName = "Konto";
constexpr std::string_view kLastSignInColumnName = "Letzte Anmeldung";
constexpr std::string_view kExitDateColumnName = "Austrittsdatum";

}  // namespace

void WriteUnmatchedReport(const StringTable& employees, const JoinResults& results,
                          const HintSource& hints, const std::filesystem::path& file,
                          const FilesOfTheRun& run, SystemCalls& calls) {
    // The employee list's own three fields, whatever else its table holds beside them.
    WriteReport(
        employees, columns::kEmployeeColumns, file, run, calls,
        [](FileWriter& out) {
            std::array<std::string_view, columns::kEmployeeColumns + 1> names;
            std::ranges::copy(
                std::span(columns::kMergedColumnNames).first<columns::kEmployeeColumns>(),
                names.begin());
            names.back() = kHintColumnName;
            AppendHeaderLine(out, names);
        },
        [&](int row) { return results.IsUnmatched(row); },
        [&](FileWriter& out, int row) {
            out.Append(kSeparator);
            if (const NearMiss* miss = results.NearMissesFound().Of(row); miss != nullptr) {
                const NearMissText text =
                    DescribeNearMiss(*miss, hints.directory, hints.lines, HintWords::kReport,
                                     results.Key().directory);
                AppendSafeField(out, std::string(text.lead) + std::string(text.logon) + text.rest);
            }
        });
}

void WriteUnclaimedReport(const StringTable& directory, const JoinResults& results,
                          const std::filesystem::path& file, const FilesOfTheRun& run,
                          SystemCalls& calls, const AccountStatusColumns& status) {
    WriteReport(
        directory, directory.ColumnCount(), file, run, calls,
        [&](FileWriter& out) {
            // The export's own header, as it was read, and the names of the two fields added.
            AppendCells(out, directory, 0, directory.ColumnCount());
            out.Append(kSeparator);
            out.Append(kAccountColumnName);
            out.Append(kSeparator);
            out.Append(kLastSignInColumnName);
            out.Append(kLineEnd);
        },
        [&](int row) { return results.IsUnclaimed(row); },
        [&](FileWriter& out, int row) { AppendAccountFields(out, directory, row, status); });
}

void WriteLeaversReport(const LeaverSource& source, const std::filesystem::path& file,
                        const FilesOfTheRun& run, SystemCalls& calls) {
    // Company and name from the list; the logon name too, unless the list, keyed otherwise,
    // names none and the merged file takes the entry's, as this report does: it is the account
    // to disable.
    static_assert(columns::kLogon == columns::kEmployeeColumns - 1);
    WriteReport(
        source.employees, columns::kLogon, file, run, calls,
        [](FileWriter& out) {
            std::array<std::string_view, columns::kEmployeeColumns + 3> names;
            std::ranges::copy(
                std::span(columns::kMergedColumnNames).first<columns::kEmployeeColumns>(),
                names.begin());
            names[columns::kEmployeeColumns] = kExitDateColumnName;
            names[columns::kEmployeeColumns + 1] = kAccountColumnName;
            names[columns::kEmployeeColumns + 2] = kLastSignInColumnName;
            AppendHeaderLine(out, names);
        },
        [&](int row) {
            return IsEnabledLeaver(source.leavers, source.directory, source.results, row,
                                   source.status);
        },
        [&](FileWriter& out, int row) {
            const int entry = source.results.EntryOf(row);
            out.Append(kSeparator);
            if (const std::string_view logon =
                    source.results.Key().logonFromDirectory
                        ? source.directory.Cell(columns::kDirectoryLogon, entry)
                        : source.employees.Cell(columns::kLogon, row);
                !logon.empty()) {
                AppendSafeField(out, logon);
            }
            out.Append(kSeparator);
            AppendUnlessEmpty(out, source.leavers.LeavingDateOf(row));
            AppendAccountFields(out, source.directory, entry, source.status);
        });
}

}  // namespace staffmerge

// Runs Read then Write on two inputs of any bytes: the employee list is the fuzz input up to the
// first divider line, the directory export what follows it. The merged file must be, byte for
// byte, the reference merge: the same two inputs cut into lines and fields by the plain reference
// splitter in the layouts the Read chose, each employee whose logon name some directory row has
// (found by a plain map, not the index) followed by the contact fields of the first such row.
// Every record must also parse back into exactly nine fields, and every file must be closed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "errors/encodingerror.h"
#include "errors/error.h"
#include "fuzz/check.h"
#include "fuzz/memoryfiles.h"
#include "layout/columns.h"
#include "loading/readcommand.h"
#include "merge/join.h"
#include "merge/writecommand.h"
#include "testsupport/referencerecords.h"
#include "testsupport/referencesplitter.h"
#include "texttools/fileformat.h"

namespace staffmerge::fuzz {
namespace {

constexpr std::string_view kDivider = "\n%%\n";
constexpr int kMergedFields = 9;

using Row = std::vector<std::string>;

// A file's rows as the reference rules cut it in the layout its Read chose, `columns` fields a
// row: from the header on, each line cut at the layout's separator, each column from the file's
// column the layout names for it; read by name, a record written over several lines made one
// line first. Whether a header is read by name is the layout's own tests' concern; here the
// cutting and placing are held to the plain rules.
std::vector<Row> ReferenceRows(const std::string& bytes, int columns, const FileLayout& layout) {
    std::string fromHeader = bytes.substr(std::min(layout.headerStart, bytes.size()));
    if (layout.byName) {
        const size_t headerEnd = fromHeader.find('\n');
        fromHeader = testsupport::ReferenceBlankQuotedLineBreaks(
            fromHeader, headerEnd == std::string::npos ? fromHeader.size() : headerEnd + 1,
            layout.separator);
    }
    const std::vector<int>& from = layout.fileColumnOf;
    const int fileColumns =
        from.empty() ? columns : *std::max_element(from.begin(), from.end()) + 1;
    std::vector<Row> rows;
    for (const std::string& line : testsupport::ReferenceLines(fromHeader)) {
        Row fields =
            testsupport::ReferenceFieldsAndRest(line, layout.separator, std::max(fileColumns, 1));
        fields.pop_back();  // what follows the last column is ignored
        if (from.empty()) {
            rows.push_back(std::move(fields));
            continue;
        }
        Row row;
        for (const int column : from) {
            row.push_back(column < 0 ? std::string() : fields[static_cast<size_t>(column)]);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Whether a line of the file, its lone CRs dropped as the line rules drop them, holds a quote
// followed by ';'.
bool HoldsQuoteBeforeSeparator(const std::string& bytes) {
    std::string withoutCarriageReturns;
    std::remove_copy(bytes.begin(), bytes.end(), std::back_inserter(withoutCarriageReturns), '\r');
    return withoutCarriageReturns.find("\";") != std::string::npos;
}

bool StartsWithUtf16Mark(std::string_view bytes) {
    return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

// An employee field written bare unless a reader would split it otherwise.
std::string WrittenEmployeeField(const std::string& value) {
    const bool quoted = value.find(kSeparator) != std::string::npos || value.starts_with(kQuote);
    return quoted ? kQuote + value + kQuote : value;
}

// The merged file written out from the reference rows, one plain step after the other.
std::string ReferenceMerge(const std::vector<Row>& employees, const std::vector<Row>& directory) {
    std::string merged =
        "Firma;Name;Logon;Department;Job Title;Manager;Telephone;Mobile Phone Number;"
        "Primary SMTP Address\r\n";
    std::map<std::string, size_t> firstRow;
    for (size_t row = 1; row < directory.size(); ++row) {
        firstRow.try_emplace(directory[row][columns::kDirectoryLogon], row);
    }
    for (size_t row = 1; row < employees.size(); ++row) {
        const Row& employee = employees[row];
        const auto found = firstRow.find(employee[columns::kLogon]);
        if (employee[columns::kLogon].empty() || found == firstRow.end()) {
            continue;
        }
        for (const int column : {columns::kCompany, columns::kName, columns::kLogon}) {
            merged += WrittenEmployeeField(employee[column]) + kSeparator;
        }
        for (int column = columns::kFirstContact; column <= columns::kLastContact; ++column) {
            merged += kQuote + directory[found->second][column] + kQuote + kSeparator;
        }
        merged += kLineEnd;
    }
    return merged;
}

bool HasNineFields(std::string_view record) {
    std::string rest(record);
    for (int i = 0; i < kMergedFields; ++i) {
        if (rest.empty()) {
            return false;
        }
        rest = testsupport::ReferenceNextField(rest, kSeparator).rest;
    }
    return rest.empty();
}

}  // namespace
}  // namespace staffmerge::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace staffmerge;
    using fuzz::Check;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t divider = input.find(fuzz::kDivider);
    const std::string masterBytes(input.substr(0, divider));
    const std::string adBytes(
        divider == std::string_view::npos ? "" : input.substr(divider + fuzz::kDivider.size()));
    fuzz::MemoryFiles calls;
    calls.files["master.csv"] = masterBytes;
    calls.files["ad.csv"] = adBytes;

    StringTable employees(columns::kEmployeeColumns);
    StringTable directory(columns::kDirectoryColumns);
    ReadLayouts layouts;
    try {
        layouts = ReadCommand("master.csv", "ad.csv", employees, directory, calls);
    } catch (const EncodingError&) {
        // Refused for a UTF-16 byte-order mark, which one of the files must open, with nothing
        // left open.
        Check(fuzz::StartsWithUtf16Mark(masterBytes) || fuzz::StartsWithUtf16Mark(adBytes));
        Check(calls.AllClosed());
        return 0;
    } catch (const Error& error) {
        // A file cut at commas or tabs may hold a field with a quote and ';' in it, which no
        // written file could hold: refused, with nothing left open.
        Check(error.Message().find("ein Feld enthält \";") != std::string::npos);
        Check(fuzz::HoldsQuoteBeforeSeparator(masterBytes) ||
              fuzz::HoldsQuoteBeforeSeparator(adBytes));
        Check(calls.AllClosed());
        return 0;
    }
    Check(!fuzz::StartsWithUtf16Mark(masterBytes) && !fuzz::StartsWithUtf16Mark(adBytes));
    WriteCommand(employees, directory, Join(employees, directory), "out.csv", calls);
    Check(calls.AllClosed());

    const std::string& merged = calls.files["out.csv"];
    Check(merged ==
          fuzz::ReferenceMerge(
              fuzz::ReferenceRows(masterBytes, columns::kEmployeeColumns, layouts.employeeList),
              fuzz::ReferenceRows(adBytes, columns::kDirectoryColumns, layouts.directoryExport)));
    // The header line first, then records whose fields must read back as nine.
    std::string_view records(merged);
    records.remove_prefix(records.find(kLineEnd) + kLineEnd.size());
    while (!records.empty()) {
        const size_t end = records.find(kLineEnd);
        const std::string_view record = records.substr(0, end);
        Check(record.find_first_of("\r\n") == std::string_view::npos);
        Check(fuzz::HasNineFields(record));
        records.remove_prefix(end + kLineEnd.size());
    }
    return 0;
}

// Runs Read then Write on two inputs and holds both to a reading the target works out itself,
// layout and all, from the rules as docs/columns.md gives them, without asking the code under
// test. The first input byte chooses how:
// - bit 0 clear, by position: the rest is the employee list up to the first divider line and the
//   export after it, read with the rule kByPosition: both cut at ';' with the fixed layout's
//   rules, line by line (the reference splitter), the first line the header row.
// - bit 0 set, by name: the target writes both headers itself (writtenheader.h) from the next
//   bytes, the employee list's and then the export's; the rest is the employee list's body up to
//   the divider and the export's after it, read with the default rules, or kByName when bit 1 is
//   set. The target decides the separator (the header's, unless the first row holds more ';'
//   outside quotes than it has separators), whether the file is read by name, the place each
//   column goes to (the employee's name perhaps made of its parts), and cuts the rows as the tools
//   that quote their fields write them (the reference CSV machine) or, for a file left in the fixed
//   layout and cut at ';', line by line.
// Each layout must say by name or not and the separator as decided, both tables must hold those
// rows, cell for cell, and the merged file must be, byte for byte, the reference merge of them:
// each employee whose logon name some directory row has (found by a plain map, not the index),
// followed by the contact fields of the first such row. A field with a quote followed by ';'
// that a file read as CSV would load must be refused, naming the file and the line its record
// starts on; a UTF-16 file refused for its encoding. Every merged record must parse back into
// exactly nine fields, and every file must be closed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "errors/encodingerror.h"
#include "errors/error.h"
#include "fuzz/check.h"
#include "fuzz/memoryfiles.h"
#include "fuzz/writtenheader.h"
#include "layout/columnroles.h"
#include "layout/columns.h"
#include "layout/filelayout.h"
#include "loading/readcommand.h"
#include "merge/join.h"
#include "merge/writecommand.h"
#include "reconcile/nearmissfinder.h"
#include "tablestore/stringtable.h"
#include "testsupport/referencecsv.h"
#include "testsupport/referencesplitter.h"
#include "texttools/fileformat.h"
#include "workbook/workbook.h"

namespace staffmerge::fuzz {
namespace {

constexpr std::string_view kDivider = "\n%%\n";
constexpr int kMergedFields = 9;
constexpr unsigned kByNameBit = 1u << 0;
constexpr unsigned kRuleByNameBit = 1u << 1;
// The separator is decided on the first row's first 1,024 fields and on the first MiB of the
// file; beyond those the docs leave it open, and such an input is skipped.
constexpr size_t kFieldsLookedAt = 1024;
constexpr size_t kBytesLookedAt = size_t{1} << 20;
constexpr std::string_view kQuoteThenSeparator = "\";";

using Row = std::vector<std::string>;

// What a Read must make of one file.
struct ExpectedReading {
    bool utf16 = false;
    bool byName = false;
    char separator = kSeparator;
    std::vector<Row> rows;
    // The line that the first record holding a field no written file could hold starts on, or 0.
    int refusedLine = 0;
};

bool StartsWithUtf16Mark(std::string_view bytes) {
    return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

// A file's text: its bytes up to a Ctrl-Z that starts a line.
std::string TextOf(const std::string& bytes) {
    for (size_t at = 0; at < bytes.size(); ++at) {
        if (bytes[at] == '\x1a' && (at == 0 || bytes[at - 1] == '\n')) {
            return bytes.substr(0, at);
        }
    }
    return bytes;
}

// How many fields a file has in the fixed layout: the employee table's columns beside the list's
// three are only ever a list's read by name.
int FixedLayoutFields(InputFile input) {
    return input == InputFile::kEmployeeList ? columns::kEmployeeColumns
                                             : columns::kDirectoryColumns;
}

// Cut with the fixed layout's rules, line by line, its fields a line in the table's first
// columns, the others empty; what follows the last field is ignored.
std::vector<Row> FixedLayoutRows(const std::string& text, InputFile input, int tableColumns) {
    std::vector<Row> rows;
    for (const std::string& line : testsupport::ReferenceLines(text)) {
        Row fields =
            testsupport::ReferenceFieldsAndRest(line, kSeparator, FixedLayoutFields(input));
        fields.pop_back();
        fields.resize(static_cast<size_t>(tableColumns));
        rows.push_back(std::move(fields));
    }
    return rows;
}

// Read as the tools that quote their fields write them, from the header on, each table column
// from the file column `fileColumnOf` names (-1 or a column the record lacks: empty), the name
// made of the values of `nameParts` when there are such, joined by one blank, an empty one left
// out. The header is the file's first line, so a record's line is counted from 1 there.
void ReadAsCsv(const std::string& fromHeader, char separator, const std::vector<int>& fileColumnOf,
               const std::vector<int>& nameParts, ExpectedReading& expected) {
    for (const testsupport::CsvRecordReading& record :
         testsupport::ReferenceReadCsv(fromHeader, separator).records) {
        const auto field = [&record](int column) {
            return column >= 0 && static_cast<size_t>(column) < record.fields.size()
                       ? record.fields[static_cast<size_t>(column)]
                       : std::string();
        };
        Row row;
        for (const int from : fileColumnOf) {
            row.push_back(field(from));
        }
        if (!nameParts.empty()) {
            std::string name;
            for (const int part : nameParts) {
                if (!field(part).empty()) {
                    name += (name.empty() ? "" : " ") + field(part);
                }
            }
            row[columns::kName] = name;
        }
        if (std::any_of(row.begin(), row.end(), [](const std::string& cell) {
                return cell.find(kQuoteThenSeparator) != std::string::npos;
            })) {
            expected.refusedLine = 1 + record.firstLine;
            return;
        }
        expected.rows.push_back(std::move(row));
    }
}

// The separator of a file whose header, written at `separator`, names the logon column: that
// one, unless the row below the header holds more ';' outside quoted fields than it (as a title
// line above rows cut at ';' would), both read as the tools that quote fields write them.
// False when the docs leave it open.
bool DecidedSeparator(const std::string& fromHeader, char& separator) {
    if (separator == kSeparator) {
        return true;
    }
    if (fromHeader.size() > kBytesLookedAt) {
        return false;
    }
    const testsupport::CsvReading reading = testsupport::ReferenceReadCsv(fromHeader, separator);
    if (reading.records.size() < 2) {
        return true;
    }
    const testsupport::CsvRecordReading& row = reading.records[1];
    if (row.fieldCount > kFieldsLookedAt) {
        return false;
    }
    size_t semicolons = 0;
    for (size_t field = 0; field < row.fields.size(); ++field) {
        if (!row.quoted[field]) {
            semicolons += static_cast<size_t>(
                std::count(row.fields[field].begin(), row.fields[field].end(), kSeparator));
        }
    }
    if (semicolons > row.fieldCount - 1) {
        separator = kSeparator;
    }
    return true;
}

// Whether the header plainly names columns elsewhere than the fixed layout has them: the logon
// name off its place, or another role the merge takes off its place beside it; but an export with
// its logon name and two or more contact columns at their places is the fixed layout's, whatever
// else it names.
bool NamesColumnsElsewhere(const WrittenHeader& header, InputFile input) {
    const std::span<const ColumnRole> roles = RolesOf(input);
    const bool logonOff = header.roleColumns[0] != roles[0].column;
    bool anotherOff = false;
    int contactsAtPlace = 0;
    for (size_t role = 1; role < roles.size(); ++role) {
        const int column = header.roleColumns[role];
        if (column < 0 || !roles[role].merged) {
            continue;  // the columns the merge does not take, the parts of a name, move nothing
        }
        anotherOff = anotherOff || column != roles[role].column;
        contactsAtPlace +=
            column == roles[role].column && roles[role].column >= columns::kFirstContact;
    }
    if (input == InputFile::kDirectoryExport && !logonOff && contactsAtPlace >= 2) {
        return false;
    }
    return logonOff || anotherOff;
}

// The places of a file read by name: each role's column at the role's place, the file's other
// columns, in their order, in the places left; a role the merge takes that the header names no
// column for keeps its place empty, and in the employee list, whose every place is a role's, any
// role does. Only the header's columns are placed.
std::vector<int> PlacesByName(const std::vector<int>& roleColumns, InputFile input, int fileColumns,
                              int tableColumns) {
    const std::span<const ColumnRole> roles = RolesOf(input);
    std::vector<int> fileColumnOf(static_cast<size_t>(tableColumns), -1);
    std::vector<bool> placeLeft(static_cast<size_t>(tableColumns), true);
    std::vector<bool> roleColumn(static_cast<size_t>(fileColumns), false);
    for (size_t role = 0; role < roles.size(); ++role) {
        if (roles[role].column >= tableColumns) {
            continue;  // the parts of a name have no place of their own
        }
        const auto place = static_cast<size_t>(roles[role].column);
        if (roleColumns[role] >= 0) {
            fileColumnOf[place] = roleColumns[role];
            roleColumn[static_cast<size_t>(roleColumns[role])] = true;
            placeLeft[place] = false;
        } else if (roles[role].merged || input == InputFile::kEmployeeList) {
            placeLeft[place] = false;
        }
    }
    std::vector<int> otherColumns;
    for (int column = 0; column < fileColumns; ++column) {
        if (!roleColumn[static_cast<size_t>(column)]) {
            otherColumns.push_back(column);
        }
    }
    size_t next = 0;
    for (size_t place = 0; place < placeLeft.size() && next < otherColumns.size(); ++place) {
        if (placeLeft[place]) {
            fileColumnOf[place] = otherColumns[next++];
        }
    }
    return fileColumnOf;
}

int ColumnOfRole(const WrittenHeader& header, InputFile input, std::string_view key) {
    const std::span<const ColumnRole> roles = RolesOf(input);
    for (size_t role = 0; role < roles.size(); ++role) {
        if (roles[role].key == key) {
            return header.roleColumns[role];
        }
    }
    return -1;
}

// An employee list read by name whose header names no column for the whole name makes it of the
// columns of its parts: the given name, the middle name, the surname; a middle name alone is no
// name.
std::vector<int> NamePartColumns(const WrittenHeader& header, InputFile input) {
    if (input != InputFile::kEmployeeList || ColumnOfRole(header, input, "name") >= 0) {
        return {};
    }
    std::vector<int> parts;
    for (const std::string_view key : {"givenname", "middlename", "surname"}) {
        if (const int column = ColumnOfRole(header, input, key); column >= 0) {
            parts.push_back(column);
        }
    }
    if (parts.size() == 1 && ColumnOfRole(header, input, "middlename") >= 0) {
        parts.clear();
    }
    return parts;
}

// The fixed layout's places: its fields in the table's first columns, in order.
std::vector<int> InOrder(InputFile input, int tableColumns) {
    std::vector<int> fileColumnOf(static_cast<size_t>(tableColumns), -1);
    for (int column = 0; column < std::min(tableColumns, FixedLayoutFields(input)); ++column) {
        fileColumnOf[static_cast<size_t>(column)] = column;
    }
    return fileColumnOf;
}

ExpectedReading ReadByPosition(const std::string& bytes, InputFile input, int tableColumns) {
    ExpectedReading expected;
    expected.utf16 = StartsWithUtf16Mark(bytes);
    expected.rows = FixedLayoutRows(TextOf(bytes), input, tableColumns);
    return expected;
}

// A file of the target's header and the body from the input, read with `rule`; false when the
// docs leave the reading open.
bool ReadWithHeader(const std::string& bytes, const WrittenHeader& header, InputFile input,
                    ColumnRule rule, int tableColumns, ExpectedReading& expected) {
    const std::string text = TextOf(bytes);
    const std::string fromHeader =
        text.substr(header.byteOrderMark ? writtenheader::kByteOrderMark.size() : 0);
    expected.separator = header.separator;
    if (!DecidedSeparator(fromHeader, expected.separator)) {
        return false;
    }
    // Cut at ';' after all, the header is a single name, which names no role and moves nothing.
    const bool namesAsWritten = expected.separator == header.separator;
    expected.byName =
        rule == ColumnRule::kByName || (namesAsWritten && NamesColumnsElsewhere(header, input));
    if (!expected.byName && expected.separator == kSeparator) {
        expected.rows = FixedLayoutRows(text, input, tableColumns);
        return true;
    }
    std::vector<int> fileColumnOf = InOrder(input, tableColumns);
    std::vector<int> nameParts;
    if (expected.byName && namesAsWritten) {
        fileColumnOf = PlacesByName(header.roleColumns, input, header.columns, tableColumns);
        nameParts = NamePartColumns(header, input);
    } else if (expected.byName) {
        fileColumnOf =
            PlacesByName(std::vector<int>(RolesOf(input).size(), -1), input, 1, tableColumns);
    }
    ReadAsCsv(fromHeader, expected.separator, fileColumnOf, nameParts, expected);
    return true;
}

// An employee field written bare unless a reader would split it otherwise.
std::string WrittenEmployeeField(const std::string& value) {
    const bool quoted = value.find(kSeparator) != std::string::npos || value.starts_with(kQuote);
    return quoted ? kQuote + value + kQuote : value;
}

// The merged file written out from the expected rows, one plain step after the other.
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

// The table holds the rows, and nothing below them: a file of no lines leaves one empty row.
bool HoldsRows(const StringTable& table, const std::vector<Row>& rows) {
    if (table.RowCount() != std::max<int>(static_cast<int>(rows.size()), 1)) {
        return false;
    }
    for (int row = 0; row < table.RowCount(); ++row) {
        for (int column = 0; column < table.ColumnCount(); ++column) {
            const std::string_view expected =
                static_cast<size_t>(row) < rows.size()
                    ? std::string_view(rows[static_cast<size_t>(row)][static_cast<size_t>(column)])
                    : std::string_view();
            if (table.Cell(column, row) != expected) {
                return false;
            }
        }
    }
    return true;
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

void CheckRefusal(const Error& error, const std::string& fileName, int line) {
    Check(error.FileName() == fileName);
    Check(error.Message() == "Zeile " + std::to_string(line) +
                                 ": ein Feld enthält \";, das sich im Ergebnis nicht "
                                 "schreiben lässt");
}

}  // namespace
}  // namespace staffmerge::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace staffmerge;
    using namespace staffmerge::fuzz;
    if (size == 0) {
        return 0;
    }
    const unsigned mode = data[0];
    std::span<const unsigned char> rest(data + 1, size - 1);
    ColumnRules rules;
    rules.rule = ColumnRule::kByPosition;
    WrittenHeader employeeHeader;
    WrittenHeader directoryHeader;
    if ((mode & kByNameBit) != 0) {
        if (rest.size() < kEmployeeHeaderBytes + kDirectoryHeaderBytes) {
            return 0;
        }
        rules.rule = (mode & kRuleByNameBit) != 0 ? ColumnRule::kByName : ColumnRule::kAuto;
        employeeHeader = EmployeeListHeader(rest.first<kEmployeeHeaderBytes>());
        rest = rest.subspan(kEmployeeHeaderBytes);
        directoryHeader = DirectoryExportHeader(rest.first<kDirectoryHeaderBytes>());
        rest = rest.subspan(kDirectoryHeaderBytes);
    }
    const std::string_view bodies(reinterpret_cast<const char*>(rest.data()), rest.size());
    const size_t divider = bodies.find(kDivider);
    const std::string masterBytes = employeeHeader.line + std::string(bodies.substr(0, divider));
    const std::string adBytes =
        directoryHeader.line + std::string(divider == std::string_view::npos
                                               ? ""
                                               : bodies.substr(divider + kDivider.size()));

    // A file that starts as an archive or a compound file does is read as a workbook, not as the
    // text the reference reads: the workbook layer's tests and the loader's have those.
    for (const std::string* bytes : {&masterBytes, &adBytes}) {
        if (ContainerOf(std::string_view(*bytes).substr(0, 8)) != FileContainer::kText) {
            return 0;
        }
    }
    ExpectedReading expectedEmployees;
    ExpectedReading expectedDirectory;
    if (rules.rule == ColumnRule::kByPosition) {
        expectedEmployees =
            ReadByPosition(masterBytes, InputFile::kEmployeeList, columns::kEmployeeTableColumns);
        expectedDirectory =
            ReadByPosition(adBytes, InputFile::kDirectoryExport, columns::kDirectoryColumns);
    } else if (!ReadWithHeader(masterBytes, employeeHeader, InputFile::kEmployeeList, rules.rule,
                               columns::kEmployeeTableColumns, expectedEmployees) ||
               !ReadWithHeader(adBytes, directoryHeader, InputFile::kDirectoryExport, rules.rule,
                               columns::kDirectoryColumns, expectedDirectory)) {
        return 0;
    }

    MemoryFiles calls;
    calls.files["master.csv"] = masterBytes;
    calls.files["ad.csv"] = adBytes;
    // The tables the front ends read into: the employee table has room beside the three fields.
    StringTable employees(columns::kEmployeeTableColumns);
    StringTable directory(columns::kDirectoryColumns);
    ReadLayouts layouts;
    // The employee list is read and cut first: its failure is the one told.
    try {
        layouts = ReadCommand("master.csv", "ad.csv", employees, directory, calls, {}, rules);
    } catch (const EncodingError&) {
        Check(expectedEmployees.utf16 ||
              (expectedEmployees.refusedLine == 0 && expectedDirectory.utf16));
        Check(calls.AllClosed());
        return 0;
    } catch (const Error& error) {
        Check(!expectedEmployees.utf16);
        if (expectedEmployees.refusedLine > 0) {
            CheckRefusal(error, "master.csv", expectedEmployees.refusedLine);
        } else {
            Check(!expectedDirectory.utf16 && expectedDirectory.refusedLine > 0);
            CheckRefusal(error, "ad.csv", expectedDirectory.refusedLine);
        }
        Check(calls.AllClosed());
        return 0;
    }
    for (const ExpectedReading* expected : {&expectedEmployees, &expectedDirectory}) {
        Check(!expected->utf16 && expected->refusedLine == 0);
    }
    Check(layouts.employeeList.byName == expectedEmployees.byName);
    Check(layouts.employeeList.separator == expectedEmployees.separator);
    Check(layouts.directoryExport.byName == expectedDirectory.byName);
    Check(layouts.directoryExport.separator == expectedDirectory.separator);
    Check(HoldsRows(employees, expectedEmployees.rows));
    Check(HoldsRows(directory, expectedDirectory.rows));

    WriteCommand(employees, directory,
                 JoinUnderRules(employees, directory, {.findNearMisses = FindNearMisses}),
                 "out.csv", calls);
    Check(calls.AllClosed());
    const std::string& merged = calls.files["out.csv"];
    Check(merged == ReferenceMerge(expectedEmployees.rows, expectedDirectory.rows));
    // The header line first, then records whose fields must read back as nine.
    std::string_view records(merged);
    records.remove_prefix(records.find(kLineEnd) + kLineEnd.size());
    while (!records.empty()) {
        const size_t end = records.find(kLineEnd);
        const std::string_view record = records.substr(0, end);
        Check(record.find_first_of("\r\n") == std::string_view::npos);
        Check(HasNineFields(record));
        records.remove_prefix(end + kLineEnd.size());
    }
    return 0;
}

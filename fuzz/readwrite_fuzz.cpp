// Runs Read then Write on two inputs of any bytes: the employee list is the fuzz input up to the
// first divider line, the directory export what follows it. The merged file must hold the header
// and then, in order, one record for each employee whose logon name some directory row has
// (found here by a plain map, not the index), ending in the contact fields of the first such row;
// every record must parse back into exactly nine fields; and every file must be closed.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "errors/encodingerror.h"
#include "fuzz/check.h"
#include "fuzz/memoryfiles.h"
#include "loading/readcommand.h"
#include "merge/columns.h"
#include "merge/join.h"
#include "merge/writecommand.h"
#include "testsupport/referencesplitter.h"
#include "texttools/fileformat.h"

namespace staffmerge::fuzz {
namespace {

constexpr std::string_view kDivider = "\n%%\n";
constexpr int kMergedFields = 9;

// For each employee row that should be merged, the contact fields its record must end with.
std::vector<std::string> ExpectedRecordEnds(const StringTable& employees,
                                            const StringTable& directory) {
    std::map<std::string_view, int> firstRow;
    for (int row = 1; row < directory.RowCount(); ++row) {
        firstRow.try_emplace(directory.Cell(columns::kDirectoryLogon, row), row);
    }
    std::vector<std::string> ends;
    for (int row = 1; row < employees.RowCount(); ++row) {
        const std::string_view logon = employees.Cell(columns::kLogon, row);
        const auto found = firstRow.find(logon);
        if (logon.empty() || found == firstRow.end()) {
            continue;
        }
        std::string end;
        for (int column = columns::kFirstContact; column <= columns::kLastContact; ++column) {
            end += '"';
            end += directory.Cell(column, found->second);
            end += "\";";
        }
        ends.push_back(std::move(end));
    }
    return ends;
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
    fuzz::MemoryFiles calls;
    calls.files["master.csv"] = input.substr(0, divider);
    calls.files["ad.csv"] =
        divider == std::string_view::npos ? "" : input.substr(divider + fuzz::kDivider.size());

    StringTable employees(columns::kEmployeeColumns);
    StringTable directory(columns::kDirectoryColumns);
    try {
        ReadCommand("master.csv", "ad.csv", employees, directory, calls);
    } catch (const EncodingError&) {
        // A UTF-16 byte-order mark opens one of the files: refused, with nothing left open.
        Check(calls.AllClosed());
        return 0;
    }
    WriteCommand(employees, directory, Join(employees, directory), "out.csv", calls);
    Check(calls.AllClosed());

    std::string_view out = calls.files["out.csv"];
    const std::string header =
        "Firma;Name;Logon;Department;Job Title;Manager;Telephone;Mobile Phone Number;"
        "Primary SMTP Address\r\n";
    Check(out.starts_with(header));
    out.remove_prefix(header.size());
    const std::vector<std::string> ends = fuzz::ExpectedRecordEnds(employees, directory);
    size_t records = 0;
    while (!out.empty()) {
        const size_t end = out.find(kLineEnd);
        Check(end != std::string_view::npos);
        const std::string_view record = out.substr(0, end);
        Check(record.find_first_of("\r\n") == std::string_view::npos);
        Check(records < ends.size() && record.ends_with(ends[records]));
        Check(fuzz::HasNineFields(record));
        ++records;
        out.remove_prefix(end + kLineEnd.size());
    }
    Check(records == ends.size());
    return 0;
}

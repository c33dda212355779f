// Property: a file whose header names no column, or names columns only at their places in the
// fixed layout, is read in the fixed layout, cut at ';' with its first line as the header row,
// whatever else its header and rows hold. The read-then-write target takes its layout from the
// code under test and so could never see a wrong decision here.
//
// The input: a first byte choosing the employee list or the export, then the header's fields,
// each a control byte and its bytes up to a 0 byte, then the rows below the header.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/check.h"
#include "layout/columnroles.h"
#include "layout/columns.h"
#include "layout/filelayout.h"

namespace {

using staffmerge::ColumnRole;
using staffmerge::InputFile;

const ColumnRole* RoleAt(InputFile input, int column) {
    for (const ColumnRole& role : staffmerge::RolesOf(input)) {
        if (role.column == column) {
            return &role;
        }
    }
    return nullptr;
}

// A name of the tables in mixed case, as tools write them.
std::string InMixedCase(std::string_view name, unsigned bits) {
    std::string mixed(name);
    for (size_t k = 0; k < mixed.size(); ++k) {
        if ((bits >> (k % 8)) & 1u && mixed[k] >= 'a' && mixed[k] <= 'z') {
            mixed[k] = static_cast<char>(mixed[k] - 'a' + 'A');
        }
    }
    return mixed;
}

// Bytes that no name of any role can be: they start with an 'x', as none of those does, and
// hold no separator a header could be cut at.
std::string Noise(std::string_view bytes) {
    std::string noise = "x";
    for (const char c : bytes) {
        noise.push_back(c == ';' || c == ',' || c == '\t' || c == '\r' || c == '\n' ? '.' : c);
    }
    return noise;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const InputFile file = (input[0] & 1) ? InputFile::kDirectoryExport : InputFile::kEmployeeList;
    const int tableColumns = file == InputFile::kEmployeeList
                                 ? staffmerge::columns::kEmployeeColumns
                                 : staffmerge::columns::kDirectoryColumns;
    input.remove_prefix(1);

    std::string text;
    int column = 0;
    while (!input.empty() && column < 40) {
        const auto control = static_cast<unsigned char>(input[0]);
        input.remove_prefix(1);
        const size_t end = input.find('\0');
        const std::string_view bytes = input.substr(0, end);
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
        if (column > 0) {
            text += ';';
        }
        const ColumnRole* role = RoleAt(file, column);
        if (control % 4 == 0 && role != nullptr) {
            const std::string name =
                InMixedCase(role->headerNames[bytes.size() % role->headerNames.size()], control);
            text += (control & 4) ? '"' + name + '"' : name;
        } else if (control % 4 == 1) {
            // The sign-in name stands for no column of a file read by position.
            text += (control & 4) ? "userPrincipalName" : "UPN";
        } else {
            text += Noise(bytes);
        }
        ++column;
    }
    text += "\r\n";
    text += input;

    const staffmerge::FileLayout layout =
        staffmerge::LayoutOf(text, file, tableColumns, {}, "fuzz.csv");
    staffmerge::fuzz::Check(layout.separator == ';');
    staffmerge::fuzz::Check(!layout.byName);
    staffmerge::fuzz::Check(layout.fileColumnOf.empty());
    staffmerge::fuzz::Check(layout.headerStart == 0);
    staffmerge::fuzz::Check(layout.headerLine == 1);
    return 0;
}

// Properties of the layout decision, on headers whose every name the target chose itself, so
// that what the decision must be is known without asking the code under test (readwrite_fuzz
// holds whole reads to such decisions too, on headers of the roles' names alone):
// - a header that names no column, or names columns only at their places in the fixed layout, is
//   read by position with its first line as the header row, cut at ';', or at the tab or comma
//   it is written with when that names the logon column at its place;
// - a header with the logon name at its place and one more role's name off its place is read by
//   name, that role taken from the column it stands in, unless two contact columns stand at their
//   places, which makes it the fixed layout's.
//
// The input: a first byte choosing the employee list or the export, the separator the header is
// written with and whether a role is moved, then the header's fields, each a control byte and
// its bytes up to a 0 byte, then the rows below the header.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "fuzz/check.h"
#include "layout/columnroles.h"
#include "layout/columns.h"
#include "layout/filelayout.h"

namespace {

using staffmerge::ColumnRole;
using staffmerge::InputFile;

// The role whose place in the fixed layout `column` is; the employee table's columns beside the
// list's three are no places of the fixed layout.
const ColumnRole* RoleAt(InputFile input, int column) {
    if (input == InputFile::kEmployeeList && column >= staffmerge::columns::kEmployeeColumns) {
        return nullptr;
    }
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

// The fixed layout's places: the file's first columns in order, and in the employee table
// nothing beside the list's three.
bool ReadByPosition(const staffmerge::FileLayout& layout, InputFile input) {
    if (layout.fileColumnOf.empty()) {
        return input == InputFile::kDirectoryExport;
    }
    for (size_t column = 0; column < layout.fileColumnOf.size(); ++column) {
        const bool ownField = input == InputFile::kEmployeeList &&
                              column < static_cast<size_t>(staffmerge::columns::kEmployeeColumns);
        if (layout.fileColumnOf[column] != (ownField ? static_cast<int>(column) : -1)) {
            return false;
        }
    }
    return input == InputFile::kEmployeeList;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto choice = static_cast<unsigned char>(input[0]);
    const InputFile file = (choice & 1) ? InputFile::kDirectoryExport : InputFile::kEmployeeList;
    const int tableColumns = file == InputFile::kEmployeeList
                                 ? staffmerge::columns::kEmployeeTableColumns
                                 : staffmerge::columns::kDirectoryColumns;
    static constexpr char kSeparators[] = {';', ',', '\t', ';'};
    const char separator = kSeparators[(choice >> 1) % 4];
    // The role written off its place, if any: one of the merged roles besides the logon name.
    const std::span<const ColumnRole> roles = staffmerge::RolesOf(file);
    const ColumnRole* moved =
        (choice & 8) ? &roles[1 + (choice >> 4) % (roles.size() - 1)] : nullptr;
    if (moved != nullptr && !moved->merged) {
        moved = nullptr;
    }
    const ColumnRole& logon = roles.front();
    input.remove_prefix(1);

    std::string text;
    int column = 0;
    int movedTo = -1;
    int contactsAtPlace = 0;
    while (!input.empty() && column < 40) {
        const auto control = static_cast<unsigned char>(input[0]);
        input.remove_prefix(1);
        const size_t end = input.find('\0');
        const std::string_view bytes = input.substr(0, end);
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
        if (column > 0) {
            text += separator;
        }
        const ColumnRole* role = RoleAt(file, column);
        if (moved != nullptr && column == logon.column) {
            text +=
                InMixedCase(logon.headerNames[bytes.size() % logon.headerNames.size()], control);
        } else if (moved != nullptr && column == moved->column) {
            text += Noise(bytes);
        } else if (moved != nullptr && control % 4 == 2) {
            const std::string name =
                InMixedCase(moved->headerNames[bytes.size() % moved->headerNames.size()], control);
            text += (control & 4) ? '"' + name + '"' : name;
            movedTo = movedTo < 0 ? column : movedTo;
        } else if (control % 4 == 0 && role != nullptr) {
            contactsAtPlace += role->merged && role->column >= staffmerge::columns::kFirstContact;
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

    using staffmerge::fuzz::Check;
    const staffmerge::FileLayout layout =
        staffmerge::LayoutOf(text, file, tableColumns, {}, "fuzz.csv");
    Check(layout.headerStart == 0);
    Check(layout.headerLine == 1);
    // A header written with a tab or comma may still be cut at ';', when the row below holds more
    // of those; then it is one name, which moves nothing.
    Check(layout.separator == ';' || layout.separator == separator);
    const bool movesTheFile = movedTo >= 0 && layout.separator == separator &&
                              contactsAtPlace < 2 && column > logon.column;
    if (!movesTheFile) {
        Check(!layout.byName);
        Check(ReadByPosition(layout, file));
        return 0;
    }
    Check(layout.byName);
    Check(layout.fileColumnOf.size() == static_cast<size_t>(tableColumns));
    Check(layout.fileColumnOf[static_cast<size_t>(logon.column)] == logon.column);
    if (moved->column < tableColumns) {
        Check(layout.fileColumnOf[static_cast<size_t>(moved->column)] == movedTo);
    }
    return 0;
}

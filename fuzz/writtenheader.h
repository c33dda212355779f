#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <numeric>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/check.h"
#include "layout/columnroles.h"
#include "layout/columns.h"

namespace staffmerge::fuzz {

// A header line a fuzz target wrote itself from a few input bytes, so that it knows, without
// asking the code under test, which column each role's name stands in. Its other columns are
// called x1, x2, ... (their column counted from 1): no role has a name starting with an 'x'.
struct WrittenHeader {
    std::string line;  // with its line end, after a byte-order mark when `byteOrderMark`
    bool byteOrderMark = false;
    char separator = ';';
    int columns = 0;
    // For each role of RolesOf(input), in that order, the column its name stands in, or -1.
    std::vector<int> roleColumns;
};

namespace writtenheader {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
inline constexpr char kSeparators[] = {';', ',', '\t', ','};

// The bits of a header's format byte.
inline constexpr unsigned kByteOrderMarkBit = 1u << 2;
inline constexpr unsigned kLineFeedOnlyBit = 1u << 3;
inline constexpr unsigned kQuotedFreeNamesBit = 1u << 4;

// One of the role's names, in the form a name byte chooses: which of the table's names (its high
// four bits), in lower or upper case, capitalised or in alternating case, with a blank or an
// underscore after its first letter or without, quoted or not.
inline std::string RoleName(const ColumnRole& role, unsigned nameByte) {
    std::string name(role.headerNames[(nameByte >> 4) % role.headerNames.size()]);
    const unsigned letterCase = (nameByte >> 2) & 3u;
    for (size_t k = 0; k < name.size(); ++k) {
        const bool upper =
            letterCase == 1 || (letterCase == 2 && k == 0) || (letterCase == 3 && k % 2 == 1);
        if (upper && name[k] >= 'a' && name[k] <= 'z') {
            name[k] = static_cast<char>(name[k] - 'a' + 'A');
        }
    }
    if ((nameByte & 2u) != 0) {
        // Compared without blanks and underscores, so still the role's name.
        name.insert(1, 1, (nameByte >> 4) % 2 == 0 ? ' ' : '_');
    }
    return (nameByte & 1u) != 0 ? '"' + name + '"' : name;
}

inline std::string FreeName(int column, bool quoted) {
    const std::string name = "x" + std::to_string(column + 1);
    return quoted ? '"' + name + '"' : name;
}

// The header of the names in `names`, one a column, in the format the byte gives.
inline WrittenHeader Finished(const std::vector<std::string>& names, unsigned format,
                              std::vector<int> roleColumns) {
    WrittenHeader header;
    header.byteOrderMark = (format & kByteOrderMarkBit) != 0;
    header.separator = kSeparators[format % 4];
    header.columns = static_cast<int>(names.size());
    header.roleColumns = std::move(roleColumns);
    if (header.byteOrderMark) {
        header.line = kByteOrderMark;
    }
    for (size_t column = 0; column < names.size(); ++column) {
        header.line += (column > 0 ? std::string(1, header.separator) : "") + names[column];
    }
    header.line += (format & kLineFeedOnlyBit) != 0 ? "\n" : "\r\n";
    return header;
}

}  // namespace writtenheader

// How many bytes the employee list's header is written from: its format, the order of its
// columns, a name byte for each of its three columns and one for the parts of a name.
inline constexpr size_t kEmployeeHeaderBytes = 6;

// The employee list's header: a permutation of a logon name, a company name and a name name, the
// first order being the fixed layout's own. Besides the separator (its low two bits), a
// byte-order mark, a line end of LF alone and quoted free names, the format byte may put a free
// name in the company's column (bits 5 and 6 making 2) or in the name's (3), and one more free
// column after the three (bit 7). The last byte's low three bits add columns for the given name,
// the middle name and the surname, in that order, after those; its high five bits choose their
// names.
inline WrittenHeader EmployeeListHeader(
    std::span<const unsigned char, kEmployeeHeaderBytes> bytes) {
    const unsigned format = bytes[0];
    const std::span<const ColumnRole> roles = RolesOf(InputFile::kEmployeeList);
    const auto roleOf = [&](auto holds) {
        return static_cast<size_t>(std::find_if(roles.begin(), roles.end(), holds) - roles.begin());
    };
    // placeOrder[c]: the fixed place of the role whose name column c holds.
    std::vector<int> placeOrder(columns::kEmployeeColumns);
    std::iota(placeOrder.begin(), placeOrder.end(), 0);
    for (unsigned k = 0; k < bytes[1] % 6; ++k) {
        std::next_permutation(placeOrder.begin(), placeOrder.end());
    }
    const unsigned unnamed = (format >> 5) & 3u;
    const int unnamedPlace = unnamed == 2 ? columns::kCompany : unnamed == 3 ? columns::kName : -1;
    const bool quotedFreeNames = (format & writtenheader::kQuotedFreeNamesBit) != 0;
    std::vector<std::string> names;
    std::vector<int> roleColumns(roles.size(), -1);
    for (int column = 0; column < columns::kEmployeeColumns; ++column) {
        const int place = placeOrder[static_cast<size_t>(column)];
        if (place == unnamedPlace) {
            names.push_back(writtenheader::FreeName(column, quotedFreeNames));
            continue;
        }
        const size_t role = roleOf([place](const ColumnRole& r) { return r.column == place; });
        names.push_back(
            writtenheader::RoleName(roles[role], bytes[2 + static_cast<size_t>(column)]));
        roleColumns[role] = column;
    }
    if ((format & 0x80u) != 0) {
        names.push_back(writtenheader::FreeName(columns::kEmployeeColumns, quotedFreeNames));
    }
    const unsigned parts = bytes[5];
    const std::string_view partKeys[] = {"givenname", "middlename", "surname"};
    for (size_t part = 0; part < std::size(partKeys); ++part) {
        if ((parts >> part & 1u) != 0) {
            const size_t role =
                roleOf([&](const ColumnRole& r) { return r.key == partKeys[part]; });
            Check(role < roles.size());
            roleColumns[role] = static_cast<int>(names.size());
            names.push_back(writtenheader::RoleName(roles[role], parts & ~7u));
        }
    }
    return writtenheader::Finished(names, format, std::move(roleColumns));
}

// How many bytes the export's header is written from: its format, its number of columns, and
// for the logon name and each contact role a column byte and a name byte.
inline constexpr size_t kDirectoryHeaderBytes = 2 + 2 * 7;
// An export's header has between 7 and 46 columns: enough for the 40 of an LDAP export.
inline constexpr int kFewestDirectoryColumns = 7;
inline constexpr unsigned kMoreDirectoryColumns = 40;

// The export's header: the logon name and the six contact roles' names in the columns their
// bytes choose (the chosen column, counted modulo the header's columns, or the next free one
// after it), the other columns free. The format byte is read as the employee list's, without
// its bits 5 to 7. The roles the merge only shows are named nowhere.
inline WrittenHeader DirectoryExportHeader(
    std::span<const unsigned char, kDirectoryHeaderBytes> bytes) {
    const unsigned format = bytes[0];
    const int columns =
        kFewestDirectoryColumns + static_cast<int>(bytes[1] % kMoreDirectoryColumns);
    const std::span<const ColumnRole> roles = RolesOf(InputFile::kDirectoryExport);
    std::vector<std::string> names(static_cast<size_t>(columns));
    std::vector<int> roleColumns(roles.size(), -1);
    size_t next = 2;
    for (size_t role = 0; role < roles.size(); ++role) {
        if (!roles[role].merged) {
            continue;
        }
        Check(next + 1 < bytes.size());  // the bytes are counted for seven roles
        int column = bytes[next] % columns;
        while (!names[static_cast<size_t>(column)].empty()) {
            column = (column + 1) % columns;
        }
        names[static_cast<size_t>(column)] = writtenheader::RoleName(roles[role], bytes[next + 1]);
        roleColumns[role] = column;
        next += 2;
    }
    for (int column = 0; column < columns; ++column) {
        if (names[static_cast<size_t>(column)].empty()) {
            names[static_cast<size_t>(column)] =
                writtenheader::FreeName(column, (format & writtenheader::kQuotedFreeNamesBit) != 0);
        }
    }
    return writtenheader::Finished(names, format, std::move(roleColumns));
}

}  // namespace staffmerge::fuzz

#include "loading/typenamevalues.h"

#include <algorithm>

#include "texts/translated.h"
#include "texttools/textencoding.h"

namespace staffmerge {

bool IsTypeName(std::string_view cell) {
    if (!cell.starts_with("System.") && !cell.starts_with("Microsoft.")) {
        return false;
    }
    // Namespaces, generic arguments and array brackets: no blank, no '@', nothing a value has.
    return std::all_of(cell.begin(), cell.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '_' || c == '`' || c == '[' || c == ']' || c == ',' || c == '+';
    });
}

std::vector<std::string> TypeNameRemarks(const RowBlock& rows, const FileLayout& layout) {
    // Export-Csv writes the type's name for every row of such a property, a list of one value or
    // none too: the first values of a column tell, and a walk down a million rows would cost a
    // good part of the whole read.
    constexpr int kValuesLookedAt = 64;
    std::vector<std::string> remarks;
    for (const RoleColumn& found : layout.roles) {
        if (found.taken.column < 0 || found.role->column >= rows.Columns()) {
            continue;
        }
        int values = 0;
        for (int row = 1; row < rows.Rows() && values < kValuesLookedAt; ++row) {
            const std::string_view cell = rows.Cell(found.role->column, row);
            values += cell.empty() ? 0 : 1;
            if (!cell.empty() && IsTypeName(cell)) {
                const std::string name = Utf8ForDisplay(found.taken.name);
                remarks.push_back(WithArguments(
                    Translated("Loading",
                               "%1 hält PowerShells Typnamen „%2“ statt der Werte; beim Export mit "
                               "-join verbinden, etwa Select-Object @{n='%3';e={$_.%3 -join ' '}}"),
                    {DescribedColumn(found.taken), cell, name}));
                break;
            }
        }
    }
    return remarks;
}

}  // namespace staffmerge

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
    std::vector<std::string> remarks;
    for (const RoleColumn& found : layout.roles) {
        if (found.taken.column < 0 || found.role->column >= rows.Columns()) {
            continue;
        }
        for (int row = 1; row < rows.Rows(); ++row) {
            const std::string_view cell = rows.Cell(found.role->column, row);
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

#include "workbook/sheetreader.h"

namespace staffmerge {

void SheetReader::StartElement(std::string_view name, const char** attributes) {
    SheetAttributes found;
    if (name == "c" || name == "row") {
        // A cell's attributes have no prefix: "xmlns:r" declares a namespace, "x:r" is another
        // attribute than r.
        for (const char** at = attributes; *at != nullptr; at += 2) {
            const std::string_view attribute = at[0];
            if (attribute == "r") {
                found.reference = at[1];
            } else if (attribute == "t") {
                found.type = at[1];
            } else if (attribute == "s") {
                found.style = at[1];
            }
        }
    }
    rows_.StartElement(name, found);
}

}  // namespace staffmerge

#include "workbook/sheetreader.h"

namespace staffmerge {

void SheetReader::StartElement(std::string_view name, const char** attributes) {
    SheetAttributes found;
    if (name == "c" || name == "row") {
        found.reference = Attribute(attributes, "r");
        found.type = Attribute(attributes, "t");
        found.style = Attribute(attributes, "s");
    }
    rows_.StartElement(name, found);
}

}  // namespace staffmerge

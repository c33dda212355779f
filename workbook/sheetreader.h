#pragma once

#include "workbook/sheetrows.h"
#include "workbook/xmlstream.h"

namespace staffmerge {

// Hands expat's elements of a worksheet part to the rows being built. The parser of any sheet
// the scanner does not read (one in an encoding other than UTF-8), and the reference the
// scanner's tests hold it to.
class SheetReader : public XmlHandler {
public:
    explicit SheetReader(SheetRows& rows) : rows_(rows) {}

    void StartElement(std::string_view name, const char** attributes) override;
    void EndElement(std::string_view name) override { rows_.EndElement(name); }
    void Text(std::string_view text) override { rows_.Text(text); }

private:
    SheetRows& rows_;
};

}  // namespace staffmerge

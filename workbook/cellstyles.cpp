/*
 * Works out for each cell format of a workbook whether its numbers are dates, times, elapsed times
 * or plain numbers. ReadCellStyles() runs StylesReader over the XML part, and the reader collects
 * custom number formats by id and resolves each cell format as it arrives. A custom id is judged
 * by its format code, any other by the built-in ranges. The kinds keep the order of the xf
 * elements, since cells name their format by position.
 */
#include "workbook/cellstyles.h"

#include <charconv>
#include <map>
#include <string>

#include "workbook/xmlstream.h"

namespace staffmerge {

// An id in none of these ranges, such as the -1 IntegerOf() gives for unreadable text, counts as a
// plain number.
NumberKind BuiltInFormatKind(int formatId) {
    if ((formatId >= 14 && formatId <= 17) || (formatId >= 27 && formatId <= 36) ||
        (formatId >= 50 && formatId <= 58)) {
        return NumberKind::kDate;
    }
    if (formatId == 22) {
        return NumberKind::kDateTime;
    }
    if ((formatId >= 18 && formatId <= 21) || formatId == 45 || formatId == 47) {
        return NumberKind::kTime;
    }
    if (formatId == 46) {
        return NumberKind::kElapsedTime;  // [h]:mm:ss
    }
    return NumberKind::kNumber;
}

// Notes which letters occur outside literals and decides only at the end, since an m cannot be
// judged before the whole code is seen: mm:ss gives kTime, dd.mm.yyyy hh:mm gives kDateTime.
NumberKind FormatCodeKind(std::string_view code) {
    bool date = false;
    bool time = false;
    bool elapsed = false;
    bool month = false;
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        switch (c) {
            case '"': {
                // Quoted text is skipped, so the d, y and s in 0 "days" do not count. Without a
                // closing quote the rest of the code is literal.
                const size_t end = code.find('"', i + 1);
                i = end == std::string_view::npos ? code.size() : end;
                break;
            }
            case '\\':
            case '_':  // a space as wide as the next character
            case '*':  // the next character repeated to fill the cell
                ++i;
                break;
            case '[': {
                const size_t end = code.find(']', i + 1);
                // [h] means elapsed time, while [Red] holds other letters and does not. Without a
                // closing bracket the length is huge, and substr() cuts it to what is left.
                const std::string_view inside = code.substr(i + 1, end - i - 1);
                if (!inside.empty() &&
                    inside.find_first_not_of("hHmMsS") == std::string_view::npos) {
                    elapsed = true;
                }
                i = end == std::string_view::npos ? code.size() : end;
                break;
            }
            case 'y':
            case 'Y':
            case 'd':
            case 'D':
                date = true;
                break;
            case 'm':
            case 'M':
                month = true;
                break;
            case 'h':
            case 'H':
            case 's':
            case 'S':
                time = true;
                break;
            default:
                break;
        }
    }
    // Tested first because [h]:mm:ss sets time as well.
    if (elapsed) {
        return NumberKind::kElapsedTime;
    }
    // An m beside h or s counts minutes; alone, or beside y and d, months.
    date = date || (month && !time);
    if (date && time) {
        return NumberKind::kDateTime;
    }
    return date ? NumberKind::kDate : time ? NumberKind::kTime : NumberKind::kNumber;
}

namespace {

int IntegerOf(std::string_view text) {
    // Stays -1 when from_chars finds no number or one too large for an int.
    int value = -1;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

class StylesReader : public XmlHandler {
public:
    std::map<int, NumberKind> customFormats;
    std::vector<NumberKind> kinds;

    void StartElement(std::string_view name, const char** attributes) override {
        if (name == "numFmt") {
            customFormats[IntegerOf(Attribute(attributes, "numFmtId"))] =
                FormatCodeKind(Attribute(attributes, "formatCode"));
        } else if (name == "cellXfs") {
            // xf elements stand under cellStyleXfs too; taking those in would shift every position
            // in kinds.
            inCellFormats_ = true;
        } else if (name == "xf" && inCellFormats_) {
            const int formatId = IntegerOf(Attribute(attributes, "numFmtId"));
            // Looked up at once, so the numFmt elements have to come before cellXfs. A custom
            // format wins over a built-in one with the same id.
            const auto custom = customFormats.find(formatId);
            kinds.push_back(custom != customFormats.end() ? custom->second
                                                          : BuiltInFormatKind(formatId));
        }
    }
    void EndElement(std::string_view name) override {
        if (name == "cellXfs") {
            inCellFormats_ = false;
        }
    }
    void Text(std::string_view) override {}

private:
    bool inCellFormats_ = false;
};

}  // namespace

CellStyles ReadCellStyles(ZipReader& zip, std::string_view partName) {
    StylesReader reader;
    ParseXmlPart(zip, partName, reader);
    return CellStyles(std::move(reader.kinds));
}

}  // namespace staffmerge

#pragma once

#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "workbook/zipreader.h"

namespace staffmerge {

// What a part's reader does with the elements expat finds. Names come without their namespace
// prefix ("x:row" is "row"): writers differ in prefixes, never in the local names.
class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    virtual void StartElement(std::string_view name, const char** attributes) = 0;
    virtual void EndElement(std::string_view name) = 0;
    virtual void Text(std::string_view text) = 0;
};

// The value of the attribute whose local name is `name`, or nothing (a null data()).
[[nodiscard]] std::string_view Attribute(const char** attributes, std::string_view name);

// The local name of an element or attribute ("r:id" is "id").
[[nodiscard]] std::string_view LocalName(const char* name);

// Expat over one part, fed as it is inflated. Throws WorkbookError for XML expat cannot read; an
// exception a handler throws reaches the caller as it was (expat is stopped first, since nothing
// may unwind through its C frames). External entities are never loaded, and expat's own bound on
// entity expansion stays on.
class XmlParser {
public:
    XmlParser(XmlHandler& handler, std::string_view partName,
              const std::filesystem::path& fileName);
    ~XmlParser();
    XmlParser(const XmlParser&) = delete;
    XmlParser& operator=(const XmlParser&) = delete;

    void Feed(std::string_view chunk);
    // The part has ended.
    void Finish();

private:
    void Check(int status);

    struct State;
    std::unique_ptr<State> state_;
    std::string partName_;
    std::filesystem::path fileName_;
};

// Inflates `partName` and parses it with an XmlParser chunk by chunk as it comes, never whole.
void ParseXmlPart(ZipReader& zip, std::string_view partName, XmlHandler& handler);

}  // namespace staffmerge

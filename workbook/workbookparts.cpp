/*
 * Finds the parts of a zipped workbook by following relationships: from the package to the
 * workbook part, and from there to shared strings, styles and worksheets. Two small XML handlers
 * collect relationships and sheet entries into vectors, which ReadWorkbookParts then joins by
 * relationship id. The workbook part has to be settled first, since targets in its relationships
 * are relative to its folder. Conventional names stand in where no relationship gives the
 * workbook, shared strings or styles; sheets have no such fallback and end in an exception.
 */
#include "workbook/workbookparts.h"

#include "texts/translated.h"
#include "workbook/xmlstream.h"

namespace staffmerge {

namespace {

constexpr std::string_view kPackageRelationships = "_rels/.rels";
constexpr std::string_view kDefaultWorkbookPart = "xl/workbook.xml";

struct Relationship {
    std::string id;
    std::string type;  // only what follows the last '/': both the transitional and strict URIs
    // As written in the XML; it becomes a part name only when ResolvePartName joins it to the
    // folder of the part that owns the relationship.
    std::string target;
};

class RelationshipsReader : public XmlHandler {
public:
    std::vector<Relationship> relationships;

    void StartElement(std::string_view name, const char** attributes) override {
        if (name != "Relationship") {
            return;
        }
        std::string_view type = Attribute(attributes, "Type");
        // Without a slash, rfind gives npos and npos + 1 wraps to 0, so the whole value is kept;
        // ".../relationships/styles" becomes "styles".
        type = type.substr(type.rfind('/') + 1);
        // A link out of the package (TargetMode="External") names no part of it.
        if (Attribute(attributes, "TargetMode") == "External") {
            return;
        }
        // Copied because the views point into expat's memory, which is valid only during the
        // callback. A missing attribute is stored as an empty string.
        relationships.push_back({std::string(Attribute(attributes, "Id")), std::string(type),
                                 std::string(Attribute(attributes, "Target"))});
    }
    void EndElement(std::string_view) override {}
    void Text(std::string_view) override {}
};

struct SheetEntry {
    SheetInfo info;
    std::string relationshipId;
};

class WorkbookReader : public XmlHandler {
public:
    std::vector<SheetEntry> sheets;
    bool date1904 = false;

    void StartElement(std::string_view name, const char** attributes) override {
        if (name == "sheet") {
            const std::string_view state = Attribute(attributes, "state");
            // Attribute compares local names, so "id" finds r:id and does not match sheetId.
            sheets.push_back({{std::string(Attribute(attributes, "name")),
                               state == "hidden" || state == "veryHidden"},
                              std::string(Attribute(attributes, "id"))});
        } else if (name == "workbookPr") {
            const std::string_view value = Attribute(attributes, "date1904");
            date1904 = value == "1" || value == "true";
        }
    }
    void EndElement(std::string_view) override {}
    void Text(std::string_view) override {}
};

// An absent part yields an empty list, not an error, so that ReadWorkbookParts can go on to its
// default names.
std::vector<Relationship> ReadRelationships(ZipReader& zip, std::string_view partName) {
    RelationshipsReader reader;
    if (zip.Has(partName)) {
        ParseXmlPart(zip, partName, reader);
    }
    return std::move(reader.relationships);
}

// The relationships of `partName` are in the _rels folder beside it.
std::string RelationshipsPartOf(std::string_view partName) {
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; a part at the root, such as "a.xml",
    // gives "_rels/a.xml.rels".
    const size_t slash = partName.rfind('/');
    const std::string_view folder =
        slash == std::string_view::npos ? std::string_view() : partName.substr(0, slash + 1);
    const std::string_view file =
        slash == std::string_view::npos ? partName : partName.substr(slash + 1);
    return std::string(folder) + "_rels/" + std::string(file) + ".rels";
}

[[noreturn]] void RefuseNoWorkbook(ZipReader& zip) {
    constexpr std::string_view kMimeTypePart = "mimetype";
    // Asked first because ReadWhole throws for a part that is not there.
    if (zip.Has(kMimeTypePart) &&
        zip.ReadWhole(kMimeTypePart).find("opendocument") != std::string::npos) {
        throw WorkbookError(zip.FileName(),
                            Translated("Workbook",
                                       "OpenDocument-Tabelle (.ods): bitte als "
                                       ".xlsx-Arbeitsmappe oder als CSV speichern"));
    }
    throw WorkbookError(zip.FileName(), Translated("Workbook",
                                                   "Zip-Archiv ohne Excel-Arbeitsmappe: bitte als "
                                                   ".xlsx-Arbeitsmappe oder als CSV speichern"));
}

}  // namespace

// Builds the path segment by segment: "xl/workbook.xml" with "../docs/a.xml" starts at "xl", is
// emptied by "..", then grows to "docs" and "docs/a.xml". The result has no leading slash, the
// form in which parts are looked up in the archive.
std::string ResolvePartName(std::string_view sourcePart, std::string_view target) {
    std::string path;
    if (target.starts_with('/')) {
        target.remove_prefix(1);
    } else {
        const size_t slash = sourcePart.rfind('/');
        if (slash != std::string_view::npos) {
            path = sourcePart.substr(0, slash);
        }
    }
    while (!target.empty()) {
        const size_t slash = target.find('/');
        const std::string_view segment = target.substr(0, slash);
        target = slash == std::string_view::npos ? std::string_view() : target.substr(slash + 1);
        if (segment == "..") {
            const size_t last = path.rfind('/');
            // At the top level no slash is left, so the path becomes empty; further ".." segments
            // leave it empty and cannot climb out of the package.
            path.erase(last == std::string::npos ? 0 : last);
        } else if (!segment.empty() && segment != ".") {
            if (!path.empty()) {
                path += '/';
            }
            path += segment;
        }
    }
    return path;
}

WorkbookParts ReadWorkbookParts(ZipReader& zip) {
    std::string workbookPart;
    for (const Relationship& relationship : ReadRelationships(zip, kPackageRelationships)) {
        if (relationship.type == "officeDocument") {
            workbookPart = ResolvePartName("", relationship.target);
            break;
        }
    }
    // Covers both a missing relationship and one whose target is not in the archive.
    if (workbookPart.empty() || !zip.Has(workbookPart)) {
        workbookPart = kDefaultWorkbookPart;
    }
    if (!zip.Has(workbookPart)) {
        RefuseNoWorkbook(zip);
    }

    WorkbookReader workbook;
    ParseXmlPart(zip, workbookPart, workbook);
    const std::vector<Relationship> relationships =
        ReadRelationships(zip, RelationshipsPartOf(workbookPart));

    WorkbookParts parts;
    parts.date1904 = workbook.date1904;
    // The first relationship of the type wins, and its target is returned without asking whether
    // the part exists; only the fallback name is checked.
    const auto partOfType = [&](std::string_view type, std::string_view fallback) {
        for (const Relationship& relationship : relationships) {
            if (relationship.type == type) {
                return ResolvePartName(workbookPart, relationship.target);
            }
        }
        // Without a relationship naming it, the part where every writer puts it, if it is there.
        const std::string defaultPart = ResolvePartName(workbookPart, fallback);
        return zip.Has(defaultPart) ? defaultPart : std::string();
    };
    parts.sharedStrings = partOfType("sharedStrings", "sharedStrings.xml");
    parts.styles = partOfType("styles", "styles.xml");

    for (SheetEntry& entry : workbook.sheets) {
        // The loop runs to its end, so of several relationships with the same id the last one
        // counts. External ones were dropped while reading and are not found here.
        const Relationship* found = nullptr;
        for (const Relationship& relationship : relationships) {
            if (relationship.id == entry.relationshipId) {
                found = &relationship;
            }
        }
        if (found == nullptr) {
            throw DamagedWorkbookError(
                zip.FileName(), WithArguments(Translated("Workbook", "kein Teil für Blatt %1"),
                                              {Quoted(entry.info.name)}));
        }
        // Chart sheets, dialog and macro sheets hold no cells to read.
        if (found->type != "worksheet") {
            // Skipped before the part is looked up, so a chart sheet whose part is missing does
            // not fail the workbook.
            continue;
        }
        std::string partName = ResolvePartName(workbookPart, found->target);
        if (!zip.Has(partName)) {
            throw MissingPartError(zip.FileName(), partName);
        }
        parts.sheets.push_back({std::move(entry.info), std::move(partName)});
    }
    return parts;
}

}  // namespace staffmerge

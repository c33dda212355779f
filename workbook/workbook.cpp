/*
 * Opens a workbook held in memory and streams one sheet's rows to a callback. The constructor sets
 * up the zip reader over the archive's bytes, then the sheet list and the styles; ReadRows later
 * inflates the chosen sheet into SheetScanner, or SheetReader for other encodings, both filling
 * the same SheetRows. Shared strings are read on a second thread meanwhile and left in Parts,
 * where TakeSharedStrings collects them. Cells carry only indices, so whether these are in range
 * is checked after both readers are done and the rows have been delivered.
 */
#include "workbook/workbook.h"

#include <algorithm>

#include "texts/translated.h"
#include "threads/workerthread.h"
#include "workbook/cellstyles.h"
#include "workbook/pipelinedinflate.h"
#include "workbook/sharedstrings.h"
#include "workbook/sheetreader.h"
#include "workbook/sheetrows.h"
#include "workbook/sheetscanner.h"
#include "workbook/workbookparts.h"
#include "workbook/zipreader.h"

namespace staffmerge {

struct Workbook::Parts {
    ByteBuffer archive;
    std::filesystem::path fileName;
    InflateLimits limits;
    std::unique_ptr<ZipReader> zip;
    WorkbookParts parts;
    std::vector<SheetInfo> sheets;
    CellStyles styles;
    SharedStrings sharedStrings;

    [[nodiscard]] std::string_view Bytes() const { return {archive.Data(), archive.Size()}; }
};

namespace {

std::string QuotedNames(const std::vector<SheetInfo>& sheets) {
    std::string names;
    for (const SheetInfo& sheet : sheets) {
        if (!names.empty()) {
            names += Translated("Workbook", ", ");
        }
        names += Quoted(sheet.name);
    }
    return names;
}

// Folds A to Z only, so Ä and ä differ. The sizes are compared first because std::equal reads as
// many bytes of b as a has.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

Workbook::Workbook(ByteBuffer archive, const std::filesystem::path& fileName, InflateLimits limits)
    : parts_(std::make_unique<Parts>()) {
    // The bytes must be in place before Bytes() is called: the zip reader gets a view of the
    // archive, not a copy.
    parts_->archive = std::move(archive);
    parts_->fileName = fileName;
    parts_->limits = limits;
    parts_->zip = std::make_unique<ZipReader>(parts_->Bytes(), fileName, limits);
    parts_->parts = ReadWorkbookParts(*parts_->zip);
    // Copied one for one, so an index into Sheets() is also the index into parts.sheets that
    // ReadRows uses.
    for (const WorkbookParts::Sheet& sheet : parts_->parts.sheets) {
        parts_->sheets.push_back(sheet.info);
    }
    if (!parts_->parts.styles.empty()) {
        parts_->styles = ReadCellStyles(*parts_->zip, parts_->parts.styles);
    }
}

Workbook::~Workbook() = default;

const std::vector<SheetInfo>& Workbook::Sheets() const {
    return parts_->sheets;
}

int Workbook::FirstVisibleSheet() const {
    const auto& sheets = parts_->sheets;
    const auto visible =
        std::find_if(sheets.begin(), sheets.end(), [](const SheetInfo& s) { return !s.hidden; });
    if (visible == sheets.end()) {
        throw WorkbookError(parts_->fileName, Translated("Workbook",
                                                         "Die Arbeitsmappe hat kein sichtbares "
                                                         "Tabellenblatt: bitte eines einblenden"));
    }
    return static_cast<int>(visible - sheets.begin());
}

// An exact match wins before case is ignored, so with Konten and KONTEN both present either can
// still be named.
int Workbook::SheetNamed(std::string_view name) const {
    const auto& sheets = parts_->sheets;
    for (size_t i = 0; i < sheets.size(); ++i) {
        if (sheets[i].name == name) {
            return static_cast<int>(i);
        }
    }
    int found = -1;
    for (size_t i = 0; i < sheets.size(); ++i) {
        if (EqualIgnoringCase(sheets[i].name, name)) {
            // Without leaving the loop here, a third match would set found again and hide the
            // ambiguity.
            if (found >= 0) {
                found = -1;  // two names equal but for case: neither is plainly the one meant
                break;
            }
            found = static_cast<int>(i);
        }
    }
    if (found >= 0) {
        return found;
    }
    throw WorkbookError(
        parts_->fileName,
        WithArguments(Translated("Workbook", "Kein Blatt %1; die Arbeitsmappe hat %2"),
                      {Quoted(name), QuotedNames(sheets)}));
}

void Workbook::ReadRows(int sheet, const RowCallback& row) {
    Parts& parts = *parts_;
    const std::string& sharedPart = parts.parts.sharedStrings;
    // A named but absent part is no error yet: it matters only if a cell refers to it.
    const bool hasSharedStrings = !sharedPart.empty() && parts.zip->Has(sharedPart);
    // The shared strings are read on a thread of their own while the sheet streams here: the
    // cells carry only the strings' indices, so neither waits for the other. Should the sheet
    // fail first, the thread is asked to stop and waited for as `strings` goes.
    std::unique_ptr<WorkerThread> strings;
    if (hasSharedStrings) {
        // The thread opens a ZipReader of its own over the same bytes, as parts.zip is busy with
        // the sheet.
        strings = std::make_unique<WorkerThread>([&parts, &sharedPart](std::stop_token stop) {
            ZipReader zip(parts.Bytes(), parts.fileName, parts.limits);
            parts.sharedStrings = ReadSharedStrings(zip, sharedPart, std::move(stop));
        });
    }
    // A negative index turns into a huge one in the cast, so at() throws for it too.
    const WorkbookParts::Sheet& part = parts.parts.sheets.at(static_cast<size_t>(sheet));
    SheetRows rows(parts.styles, parts.parts.date1904 ? DateSystem::k1904 : DateSystem::k1900, row,
                   parts.fileName);
    try {
        SheetScanner scanner(rows, part.partName, parts.fileName);
        InflateAlongside(*parts.zip, part.partName,
                         [&scanner](std::string_view chunk) { scanner.Feed(chunk); });
        scanner.Finish();
    } catch (const SheetScanner::NotUtf8&) {
        // NotUtf8 comes before a row has been delivered, so the same rows object can take the part
        // again from the start.
        SheetReader reader(rows);
        ParseXmlPart(*parts.zip, part.partName, reader);
    }
    if (strings) {
        // The thread writes parts.sharedStrings, so Count() below may be read only after this.
        strings->Wait();
    }
    if (rows.HighestSharedString() < 0) {
        return;
    }
    if (!hasSharedStrings) {
        throw MissingPartError(parts.fileName,
                               sharedPart.empty() ? "xl/sharedStrings.xml" : sharedPart);
    }
    // With one string only index 0 is valid, and a reference to 1 is refused since 1 >= 1. The
    // callback has seen the rows by then.
    if (static_cast<uint64_t>(rows.HighestSharedString()) >= parts.sharedStrings.Count()) {
        throw DamagedWorkbookError(
            parts.fileName,
            WithArguments(Translated("Workbook", "Verweis auf Text %1, es gibt nur %2"),
                          {std::to_string(rows.HighestSharedString()),
                           std::to_string(parts.sharedStrings.Count())}));
    }
}

SharedStrings Workbook::TakeSharedStrings() {
    SharedStrings strings = std::move(parts_->sharedStrings);
    // No strings were read, so the single 0 restores the rule of Count() + 1 entries.
    if (strings.starts.empty()) {
        strings.starts.push_back(0);
    }
    return strings;
}

}  // namespace staffmerge

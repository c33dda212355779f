#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/sheetrows.h"

namespace staffmerge {

// A worksheet part read by a scanner of its own rather than by expat: at a million rows expat
// alone took 1.1 s of the sheet, where unzip -p inflates the sheet and its shared strings in
// 0.7 s and the read and merge together may take twice that; the scanner takes 0.4 s, the
// inflate included. It reads the XML a sheet is written in (elements, attributes in either
// quotes, the five entities and character references, CDATA, comments, processing
// instructions, line ends as XML reads them) and refuses what a sheet never holds (a document
// type) and what is not well formed as expat would (an end tag that closes no open element, an
// unknown entity, a part ending inside an element). Every other part is read by expat, and a
// test and a fuzz target (sheetscanner_fuzz) hold this scanner to expat's cells.
class SheetScanner {
public:
    SheetScanner(SheetRows& rows, std::string_view partName, const std::filesystem::path& fileName);

    // Thrown from the first Feed when the part is not in UTF-8 (a byte-order mark of UTF-16, or
    // a declaration naming another encoding): expat, which reads any, reads it then. Nothing of
    // the part has reached the rows when it is thrown.
    struct NotUtf8 {};

    // The part's next bytes, as they are inflated; a construct cut between chunks waits for the
    // rest.
    void Feed(std::string_view chunk);
    // The part has ended: throws unless it ended after its last element closed.
    void Finish();

private:
    // Reads the constructs `buffer` holds whole; returns how many bytes they took.
    size_t Scan(std::string_view buffer);
    size_t StartTag(std::string_view buffer, size_t at);
    size_t EndTag(std::string_view buffer, size_t at);
    size_t Markup(std::string_view buffer, size_t at);
    void Declaration(std::string_view declaration);
    void TextOf(std::string_view text, bool literal);
    std::string_view Decoded(std::string_view text, std::string& scratch);
    [[noreturn]] void Refuse(std::string_view reason) const;

    SheetRows& rows_;
    std::string partName_;
    std::filesystem::path fileName_;
    bool started_ = false;
    bool rootSeen_ = false;
    std::string pending_;
    std::vector<std::string> open_;  // the names of the open elements, deepest last
    size_t depth_ = 0;
    std::string textScratch_;
    std::string attributeScratch_[3];
};

}  // namespace staffmerge

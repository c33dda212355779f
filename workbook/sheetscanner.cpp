/*
 * Splits a UTF-8 worksheet part into tags and text as its chunks arrive and passes them to
 * SheetRows, as SheetReader does with expat's. Feed gives the bytes to Scan, which goes from
 * construct to construct and returns how far it got; what a chunk's end cuts stays in pending_ and
 * is read again with the next chunk. StartTag, EndTag and Markup return the position after their
 * construct, or the one they were given when it is incomplete. open_ and depth_ keep the open
 * elements across chunks. Finish must follow the last Feed, to notice a part that ends too early.
 */
#include "workbook/sheetscanner.h"

#include <algorithm>
#include <cstring>

#include "texts/translated.h"
#include "workbook/zipreader.h"

namespace staffmerge {

namespace {

// No construct of a real sheet comes near this (a cell holds at most 32,767 characters); a
// longer one would only make the scanner hold the whole part.
constexpr size_t kLongestConstruct = size_t{16} << 20;

// The first `c` in `text` from `from`, or npos. The distances in a sheet are a few bytes (a
// value, a name, the text of a cell), where a plain loop is faster than a call of memchr.
size_t Find(std::string_view text, char c, size_t from) {
    for (size_t i = from; i < text.size(); ++i) {
        if (text[i] == c) {
            return i;
        }
    }
    return std::string_view::npos;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The '=' is here for attribute names, which are read with the same test as element names.
bool EndsName(char c) {
    return IsSpace(c) || c == '>' || c == '/' || c == '=';
}

// "x:row" gives "row"; a name without a colon is returned whole.
std::string_view LocalPart(std::string_view name) {
    const size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

// Writes one to four bytes, six bits in each byte after the first: 0x20AC gives E2 82 AC.
// CharacterOf lets nothing above 0x10FFFF through, so four are enough.
void PutUtf8(uint32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The character a reference names ("#x41", "#65"), if XML allows it.
bool CharacterOf(std::string_view reference, uint32_t& code) {
    // Only a small x marks hex, as in XML; "#x41" runs 4, then 4 * 16 + 1 = 65.
    const bool hex = reference.size() > 1 && reference[1] == 'x';
    const std::string_view digits = reference.substr(hex ? 2 : 1);
    // Eight digits fit 32 bits in either base, so the sum below cannot wrap.
    if (digits.empty() || digits.size() > 8) {
        return false;
    }
    code = 0;
    for (const char c : digits) {
        uint32_t digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<uint32_t>(c - '0');
        } else if (hex && c >= 'a' && c <= 'f') {
            digit = static_cast<uint32_t>(c - 'a' + 10);
        } else if (hex && c >= 'A' && c <= 'F') {
            digit = static_cast<uint32_t>(c - 'A' + 10);
        } else {
            return false;
        }
        code = code * (hex ? 16 : 10) + digit;
    }
    // Leaves out the control characters below 0x20 except tab, LF and CR, the surrogates, 0xFFFE
    // and 0xFFFF.
    const bool allowed = code == 0x9 || code == 0xA || code == 0xD ||
                         (code >= 0x20 && code <= 0xD7FF) || (code >= 0xE000 && code <= 0xFFFD) ||
                         (code >= 0x10000 && code <= 0x10FFFF);
    return allowed;
}

}  // namespace

SheetScanner::SheetScanner(SheetRows& rows, std::string_view partName,
                           const std::filesystem::path& fileName)
    : rows_(rows), partName_(partName), fileName_(fileName) {}

// Always throws; Markup, for one, ends in a call of it and has no value to return after that.
void SheetScanner::Refuse(std::string_view reason) const {
    throw DamagedWorkbookError(fileName_, WithArguments(Translated("Workbook", "Teil %1: %2"),
                                                        {Quoted(partName_), reason}));
}

void SheetScanner::Feed(std::string_view chunk) {
    if (!started_) {
        // Decided on the first bytes, so the first chunk must hold them.
        if (chunk.starts_with("\xFF\xFE") || chunk.starts_with("\xFE\xFF") ||
            (chunk.size() >= 2 && (chunk[0] == '\0' || chunk[1] == '\0'))) {
            // UTF-16, told by its byte order mark or by the zero byte an ASCII character has in
            // it; such a part is for SheetReader.
            throw NotUtf8{};
        }
        if (chunk.starts_with("\xEF\xBB\xBF")) {
            chunk.remove_prefix(3);
        }
        started_ = true;
    }
    // With nothing left over, the chunk is scanned where it lies and only its tail is copied.
    // "<v>12" leaves "12", and with "3</v>" after it the rows get "123" as one text.
    if (pending_.empty()) {
        pending_.assign(chunk.substr(Scan(chunk)));
    } else {
        pending_ += chunk;
        pending_.erase(0, Scan(pending_));
    }
    // Checked after the scan, so it limits one incomplete construct, not the size of a chunk or of
    // the part.
    if (pending_.size() > kLongestConstruct) {
        Refuse(Translated("Workbook", "Element oder Text über 16 MiB lang"));
    }
}

void SheetScanner::Finish() {
    // Space after the root never meets a '<' that would end it, so it is still in pending_ here.
    const bool onlySpace = std::all_of(pending_.begin(), pending_.end(), IsSpace);
    if (!onlySpace || depth_ != 0 || !rootSeen_) {
        Refuse(Translated("Workbook", "endet mitten im Dokument"));
    }
}

// Returns the number of bytes consumed; the rest must come again at the front of the next buffer.
size_t SheetScanner::Scan(std::string_view buffer) {
    size_t at = 0;
    while (at < buffer.size()) {
        if (buffer[at] != '<') {
            const size_t next = Find(buffer, '<', at);
            if (next == std::string_view::npos) {
                return at;  // the text may go on in the next chunk
            }
            if (rows_.WantsText()) {
                TextOf(buffer.substr(at, next - at), false);
            }
            at = next;
            continue;
        }
        if (at + 1 >= buffer.size()) {
            return at;
        }
        const char kind = buffer[at + 1];
        const size_t end = kind == '/'                  ? EndTag(buffer, at)
                           : kind == '?' || kind == '!' ? Markup(buffer, at)
                                                        : StartTag(buffer, at);
        if (end == at) {
            return at;  // cut by the chunk's end
        }
        at = end;
    }
    return at;
}

// Reads the whole tag before it tells the rows or changes open_ or depth_, so that a tag cut by
// the chunk's end can be read again from `at` with nothing done twice.
size_t SheetScanner::StartTag(std::string_view buffer, size_t at) {
    size_t i = at + 1;
    while (i < buffer.size() && !EndsName(buffer[i])) {
        ++i;
    }
    const std::string_view name = buffer.substr(at + 1, i - at - 1);
    if (i < buffer.size() && name.empty()) {
        Refuse(Translated("Workbook", "Element ohne Namen"));
    }
    const std::string_view local = LocalPart(name);
    const bool wanted = local == "c" || local == "row";
    SheetAttributes attributes;
    bool selfClosing = false;
    for (;;) {
        while (i < buffer.size() && IsSpace(buffer[i])) {
            ++i;
        }
        // The name or the space ran to the buffer's end, and more of either may follow.
        if (i >= buffer.size()) {
            return at;
        }
        if (buffer[i] == '>') {
            ++i;
            break;
        }
        if (buffer[i] == '/') {
            if (i + 1 >= buffer.size()) {
                return at;
            }
            if (buffer[i + 1] != '>') {
                Refuse(Translated("Workbook", "Element nicht wohlgeformt"));
            }
            selfClosing = true;
            i += 2;
            break;
        }
        const size_t nameStart = i;
        while (i < buffer.size() && !EndsName(buffer[i])) {
            ++i;
        }
        const std::string_view attribute = buffer.substr(nameStart, i - nameStart);
        while (i < buffer.size() && IsSpace(buffer[i])) {
            ++i;
        }
        if (i >= buffer.size()) {
            return at;
        }
        if (buffer[i] != '=' || attribute.empty()) {
            Refuse(Translated("Workbook", "Element nicht wohlgeformt"));
        }
        ++i;
        while (i < buffer.size() && IsSpace(buffer[i])) {
            ++i;
        }
        if (i >= buffer.size()) {
            return at;
        }
        const char quote = buffer[i];
        if (quote != '"' && quote != '\'') {
            Refuse(Translated("Workbook", "Element nicht wohlgeformt"));
        }
        // Looks for the quote alone, since a '>' or '/' may stand inside a value.
        const size_t valueEnd = Find(buffer, quote, i + 1);
        if (valueEnd == std::string_view::npos) {
            return at;
        }
        const std::string_view value = buffer.substr(i + 1, valueEnd - i - 1);
        i = valueEnd + 1;
        // A cell's attributes have no prefix, as SheetReader reads them.
        if (wanted) {
            if (attribute == "r") {
                // Each has its own scratch string, because all three views must hold until
                // StartElement below. An empty value still has a data(), which tells r="" from no
                // r.
                attributes.reference = Decoded(value, attributeScratch_[0]);
            } else if (attribute == "t") {
                attributes.type = Decoded(value, attributeScratch_[1]);
            } else if (attribute == "s") {
                attributes.style = Decoded(value, attributeScratch_[2]);
            }
        }
    }
    // depth_ is 0 both before the root and after it; rootSeen_ tells the two apart.
    if (depth_ == 0 && rootSeen_) {
        Refuse(Translated("Workbook", "mehr als ein Wurzelelement"));
    }
    rootSeen_ = true;
    rows_.StartElement(local, attributes);
    if (selfClosing) {
        // The rows see <c/> as <c></c>; it never enters open_.
        rows_.EndElement(local);
        return i;
    }
    // open_ does not shrink when elements end: depth_ says how many of its strings count, and
    // those above it keep their memory for the next element.
    if (depth_ == open_.size()) {
        open_.emplace_back(name);
    } else {
        open_[depth_].assign(name);
    }
    ++depth_;
    return i;
}

size_t SheetScanner::EndTag(std::string_view buffer, size_t at) {
    const size_t close = Find(buffer, '>', at + 2);
    if (close == std::string_view::npos) {
        return at;
    }
    std::string_view name = buffer.substr(at + 2, close - at - 2);
    while (!name.empty() && IsSpace(name.back())) {
        name.remove_suffix(1);
    }
    // Compared with the prefix, which XML requires to match, while the rows get the local name.
    if (depth_ == 0 || open_[depth_ - 1] != name) {
        Refuse(Translated("Workbook", "End-Tag passt zu keinem offenen Element"));
    }
    --depth_;
    rows_.EndElement(LocalPart(name));
    return close + 1;
}

size_t SheetScanner::Markup(std::string_view buffer, size_t at) {
    const std::string_view rest = buffer.substr(at);
    if (rest.starts_with("<?")) {
        // Starts at 2 so that in "<?>" the '?' of the opening is not taken for that of the close.
        const size_t close = rest.find("?>", 2);
        if (close == std::string_view::npos) {
            return at;
        }
        const std::string_view instruction = rest.substr(2, close - 2);
        // The character after xml is looked at because <?xml-stylesheet?> begins the same way.
        if (instruction.starts_with("xml") &&
            (instruction.size() == 3 || IsSpace(instruction[3]))) {
            Declaration(instruction);
        }
        return at + close + 2;
    }
    constexpr std::string_view kComment = "<!--";
    constexpr std::string_view kCData = "<![CDATA[";
    // A cut "<![CD" is the beginning of a marker, so it waits for more bytes; it must not reach
    // the refusal below.
    if (rest.size() < kCData.size() &&
        (kComment.starts_with(rest.substr(0, kComment.size())) || kCData.starts_with(rest))) {
        return at;
    }
    if (rest.starts_with(kComment)) {
        // Starts after the four opening characters, so that "<!-->" does not close itself.
        const size_t close = rest.find("-->", kComment.size());
        return close == std::string_view::npos ? at : at + close + 3;
    }
    if (rest.starts_with(kCData)) {
        const size_t close = rest.find("]]>", kCData.size());
        if (close == std::string_view::npos) {
            return at;
        }
        if (rows_.WantsText()) {
            TextOf(rest.substr(kCData.size(), close - kCData.size()), true);
        }
        return at + close + 3;
    }
    Refuse(Translated("Workbook", "Dokumenttyp-Deklaration oder unbekannte Markierung"));
}

void SheetScanner::Declaration(std::string_view declaration) {
    const size_t encoding = declaration.find("encoding");
    // A declaration that names no encoding leaves XML's default, UTF-8, which is what is scanned
    // here.
    if (encoding == std::string_view::npos) {
        return;
    }
    const size_t quote = declaration.find_first_of("\"'", encoding);
    if (quote == std::string_view::npos) {
        return;
    }
    const size_t end = declaration.find(declaration[quote], quote + 1);
    const std::string_view name = declaration.substr(quote + 1, end - quote - 1);
    if (!EqualIgnoringAsciiCase(name, "UTF-8") && !EqualIgnoringAsciiCase(name, "UTF8")) {
        throw NotUtf8{};
    }
}

// `literal` is for CDATA, where "&amp;" stays five characters and only line ends change.
void SheetScanner::TextOf(std::string_view text, bool literal) {
    if (literal) {
        // Line ends are read as XML reads them everywhere, in CDATA too.
        if (text.find('\r') == std::string_view::npos) {
            rows_.Text(text);
            return;
        }
        textScratch_.clear();
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r') {
                textScratch_ += '\n';
                if (i + 1 < text.size() && text[i + 1] == '\n') {
                    ++i;
                }
            } else {
                textScratch_ += text[i];
            }
        }
        rows_.Text(textScratch_);
        return;
    }
    rows_.Text(Decoded(text, textScratch_));
}

// Returns `text` itself when there is nothing to replace, otherwise a view of `scratch`, good
// until that is used again. What a reference gives is not read again: "&amp;lt;" becomes "&lt;",
// since i moves on to the semicolon.
std::string_view SheetScanner::Decoded(std::string_view text, std::string& scratch) {
    if (std::none_of(text.begin(), text.end(), [](char c) { return c == '&' || c == '\r'; })) {
        return text;
    }
    scratch.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            // CR LF and a CR alone are both one LF, as XML reads line ends.
            scratch += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            continue;
        }
        if (c != '&') {
            scratch += c;
            continue;
        }
        const size_t semicolon = text.find(';', i + 1);
        if (semicolon == std::string_view::npos) {
            Refuse(Translated("Workbook", "unbekannte Entität"));
        }
        const std::string_view entity = text.substr(i + 1, semicolon - i - 1);
        uint32_t code = 0;
        if (entity == "lt") {
            scratch += '<';
        } else if (entity == "gt") {
            scratch += '>';
        } else if (entity == "amp") {
            scratch += '&';
        } else if (entity == "quot") {
            scratch += '"';
        } else if (entity == "apos") {
            scratch += '\'';
        } else if (entity.starts_with('#') && CharacterOf(entity, code)) {
            PutUtf8(code, scratch);
        } else {
            Refuse(Translated("Workbook", "unbekannte Entität"));
        }
        i = semicolon;
    }
    return scratch;
}

}  // namespace staffmerge

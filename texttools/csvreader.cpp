#include "texttools/csvreader.h"

#include <algorithm>
#include <cstring>

#include "texttools/fileformat.h"
#include "texttools/widescan.h"

namespace staffmerge {
namespace {

using Scan = scan::Best;

bool Blank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view Stripped(const char* first, const char* last) {
    while (first < last && Blank(*first)) {
        ++first;
    }
    while (last > first && Blank(last[-1])) {
        --last;
    }
    return {first, static_cast<size_t>(last - first)};
}

// A CR that ends no line is dropped, as the line rules drop it: no rule of the reader sees it.
const char* AfterLoneCarriageReturns(const char* at, const char* end) {
    while (at < end && *at == '\r' && !(at + 1 < end && at[1] == '\n')) {
        ++at;
    }
    return at;
}

std::vector<CsvColumnNote> InOrder(const std::map<int, CsvColumnNote>& notes) {
    std::vector<CsvColumnNote> list;
    list.reserve(notes.size());
    for (const auto& [column, note] : notes) {
        list.push_back(note);
    }
    return list;
}

}  // namespace

// Where a quoted field's value ends and what reading it takes.
struct CsvReader::QuotedExtent {
    size_t closingQuote = 0;
    size_t end = 0;  // the separator, line end or end of the bytes after it
    int lineBreaks = 0;
    // Whether the value holds a doubled quote, a line break or a CR, which reading it changes.
    bool changes = false;
};

CsvReader::CsvReader(char* bytes, size_t size, char separator, size_t mostFields)
    : bytes_(bytes), size_(size), separator_(separator), mostFields_(mostFields) {}

bool CsvReader::Next() {
    if (at_ >= size_) {
        return false;
    }
    kept_.clear();
    quoted_.clear();
    fieldCount_ = 0;
    firstLine_ = line_;
    const size_t start = at_;
    size_t at = at_;
    while (true) {
        const Field field =
            ReadField(at, static_cast<int>(std::min<size_t>(fieldCount_, INT32_MAX)));
        if (kept_.size() < mostFields_) {
            kept_.push_back(field.value);
            quoted_.push_back(field.quoted ? 1 : 0);
        }
        ++fieldCount_;
        at = field.end;
        if (at < size_ && bytes_[at] == separator_) {
            ++at;
            continue;
        }
        break;
    }
    lines_ = line_ - firstLine_ + 1;
    size_t recordEnd = at;
    if (at < size_) {
        ++line_;
        at_ = at + 1;
    } else {
        at_ = size_;
    }
    if (recordEnd > start && bytes_[recordEnd - 1] == '\r') {
        --recordEnd;  // the CR of a CR LF belongs to the line end
    }
    record_ = std::string_view(bytes_ + start, recordEnd - start);
    return true;
}

CsvReader::Field CsvReader::ReadField(size_t at, int column) {
    const auto opening =
        static_cast<size_t>(AfterLoneCarriageReturns(bytes_ + at, bytes_ + size_) - bytes_);
    if (opening < size_ && bytes_[opening] == kQuote) {
        QuotedExtent extent;
        if (FindClosingQuote(opening, extent)) {
            if (extent.lineBreaks > 0) {
                Note(lineBreaks_, column, line_);
                line_ += extent.lineBreaks;
            }
            const std::string_view value =
                extent.changes ? Unescaped(opening + 1, extent.closingQuote)
                               : Stripped(bytes_ + opening + 1, bytes_ + extent.closingQuote);
            return Field{value, extent.end, true};
        }
        // Read so, the quote would take the lines below it into this field, or end it before
        // other bytes of it: it is an ordinary byte instead.
        Note(strayQuotes_, column, line_);
    }
    return UnquotedField(at);
}

// Nothing is changed until the field is known to close: a stray quote's field is read again from
// its opening quote, as it stands.
bool CsvReader::FindClosingQuote(size_t opening, QuotedExtent& extent) const {
    const char* const end = bytes_ + size_;
    const char* at = bytes_ + opening + 1;
    while (true) {
        at = Scan::FindAnyOf(bytes_, at, end, kQuote, '\n', '\r');
        if (at == end) {
            return false;
        }
        if (*at != kQuote) {
            extent.lineBreaks += *at == '\n' ? 1 : 0;
            extent.changes = true;
            ++at;
            continue;
        }
        if (const char* next = AfterLoneCarriageReturns(at + 1, end);
            next < end && *next == kQuote) {
            extent.changes = true;
            at = next + 1;
            continue;
        }
        const char* after = at + 1;
        while (after < end && *after != separator_ && *after != '\n' && Blank(*after)) {
            ++after;
        }
        if (after != end && *after != separator_ && *after != '\n') {
            return false;
        }
        extent.closingQuote = static_cast<size_t>(at - bytes_);
        extent.end = static_cast<size_t>(after - bytes_);
        return true;
    }
}

CsvReader::Field CsvReader::UnquotedField(size_t at) {
    char* const begin = bytes_ + at;
    const char* const end = bytes_ + size_;
    const char* stop = begin;
    bool loneCr = false;
    while (true) {
        stop = Scan::FindAnyOf(bytes_, stop, end, separator_, '\n', '\r');
        if (stop == end || *stop != '\r') {
            break;
        }
        if (stop + 1 < end && stop[1] == '\n') {
            ++stop;  // the field ends at the LF; its CR is a blank at its end
            break;
        }
        loneCr = true;
        ++stop;
    }
    const size_t fieldEnd = static_cast<size_t>(stop - bytes_);
    if (!loneCr) {
        return Field{Stripped(begin, stop), fieldEnd};
    }
    // A CR that ends no line is dropped, as the line rules drop it.
    char* const kept = std::remove(begin, bytes_ + fieldEnd, '\r');
    return Field{Stripped(begin, kept), fieldEnd};
}

// The value between a quoted field's quotes, each doubled quote made one, a line break's bytes
// blanks and any other CR dropped, written over the field's own bytes: it is never longer.
std::string_view CsvReader::Unescaped(size_t begin, size_t end) {
    char* write = bytes_ + begin;
    const char* read = bytes_ + begin;
    const char* const stop = bytes_ + end;
    while (read < stop) {
        const char* special = Scan::FindAnyOf(bytes_, read, stop, kQuote, '\n', '\r');
        if (write != read) {
            std::memmove(write, read, static_cast<size_t>(special - read));
        }
        write += special - read;
        read = special;
        if (read == stop) {
            break;
        }
        if (*read == kQuote) {
            // Inside the value every quote is doubled, perhaps around a CR that is dropped.
            *write++ = kQuote;
            read = AfterLoneCarriageReturns(read + 1, stop) + 1;
        } else if (*read == '\n' || (read + 1 < stop && read[1] == '\n')) {
            *write++ = ' ';
            ++read;
        } else {
            ++read;
        }
    }
    return Stripped(bytes_ + begin, write);
}

void CsvReader::Note(std::map<int, CsvColumnNote>& notes, int column, int line) {
    CsvColumnNote& note = notes.try_emplace(column, CsvColumnNote{column, line, 0}).first->second;
    ++note.count;
}

std::vector<CsvColumnNote> CsvReader::LineBreakColumns() const {
    return InOrder(lineBreaks_);
}

std::vector<CsvColumnNote> CsvReader::StrayQuoteColumns() const {
    return InOrder(strayQuotes_);
}

}  // namespace staffmerge

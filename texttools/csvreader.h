#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string_view>
#include <vector>

namespace staffmerge {

// A column whose fields the reader had something to say about: counted from 0, the line of the
// first such field (counted from 0 at the reader's first byte) and how many fields there were.
struct CsvColumnNote {
    int column = 0;
    int firstLine = 0;
    int count = 0;
};

// Reads separated text as the tools that write it by their column names write it (PowerShell's
// Export-Csv, a cloud directory's download, a spreadsheet saved as CSV), one record after the
// other, in one pass:
// - A record ends at a LF, or CR LF, outside quotes, or at the end of the bytes; a line end at the
//   very end starts no further record, and an empty line is a record of one empty field. Any
//   other CR is dropped, inside quotes too, as the line rules drop it.
// - A field whose first byte is a double quote is quoted: it runs to its closing quote, which is
//   a quote followed, after nothing but blanks, by the separator, a line end or the end of the
//   bytes. Inside it a doubled quote is one quote and a line break belongs to the value, each of
//   its bytes a blank (LF one, CR LF two), so that a record stays one line when it is written.
// - A quote that ends a quoted field otherwise (followed by anything else), or a quoted field
//   still open at the end of the bytes, is a stray quote: the field is read as an unquoted one
//   from its opening quote on, which stays in it, and the record goes on in that line. No record
//   takes a line that a stray quote left open.
// - Any other field runs to the next separator or line end; quotes in it are ordinary bytes.
// - Every field is stripped of blanks (bytes of 32 and below) at both ends, a quoted one inside
//   its quotes.
// Fields are unescaped in place, so the bytes must be the reader's to change: each field handed
// out is a piece of them, within the record's own bytes, and stays valid until they change.
class CsvReader {
public:
    static constexpr size_t kAllFields = SIZE_MAX;

    // Hands out at most `mostFields` fields a record; those beyond are read, not kept.
    CsvReader(char* bytes, size_t size, char separator, size_t mostFields = kAllFields);

    // Reads the next record, or returns false at the end of the bytes.
    [[nodiscard]] bool Next();

    // The record's first fields, at most `mostFields`.
    [[nodiscard]] std::span<const std::string_view> Fields() const { return kept_; }
    // Whether kept field `field` was a quoted one.
    [[nodiscard]] bool Quoted(size_t field) const { return quoted_[field] != 0; }
    // How many fields the record has, those not kept counted too.
    [[nodiscard]] size_t FieldCount() const noexcept { return fieldCount_; }
    // The record's bytes as they now are, from its first to the last before its line end.
    [[nodiscard]] std::string_view Record() const noexcept { return record_; }
    // The line the record starts on, counted from 0 at the first byte, and how many it spans.
    [[nodiscard]] int FirstLine() const noexcept { return firstLine_; }
    [[nodiscard]] int Lines() const noexcept { return lines_; }
    // Where the next record starts.
    [[nodiscard]] size_t Position() const noexcept { return at_; }

    // The columns whose quoted fields held line breaks, and those with stray quotes, by column.
    [[nodiscard]] std::vector<CsvColumnNote> LineBreakColumns() const;
    [[nodiscard]] std::vector<CsvColumnNote> StrayQuoteColumns() const;

private:
    struct Field {
        std::string_view value;
        size_t end;  // the separator, line end or end of the bytes that ended it
        bool quoted = false;
    };
    struct QuotedExtent;
    [[nodiscard]] Field ReadField(size_t at, int column);
    [[nodiscard]] bool FindClosingQuote(size_t opening, QuotedExtent& extent) const;
    [[nodiscard]] Field UnquotedField(size_t at);
    [[nodiscard]] std::string_view Unescaped(size_t begin, size_t end);
    static void Note(std::map<int, CsvColumnNote>& notes, int column, int line);

    char* bytes_;
    size_t size_;
    char separator_;
    size_t mostFields_;
    size_t at_ = 0;
    int line_ = 0;
    std::vector<std::string_view> kept_;
    std::vector<char> quoted_;
    size_t fieldCount_ = 0;
    std::string_view record_;
    int firstLine_ = 0;
    int lines_ = 0;
    std::map<int, CsvColumnNote> lineBreaks_;
    std::map<int, CsvColumnNote> strayQuotes_;
};

}  // namespace staffmerge

#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace staffmerge::testsupport {

// The rules for files read by their column names, written out as a plain machine that takes one
// byte at a time on its own copy and, where a quote turns out stray, simply goes back to the
// field's opening quote and reads it again: the independent answer that the program's one-pass
// reader is compared with. Slow on purpose; only tests and fuzz targets call it.

struct CsvRecordReading {
    std::vector<std::string> fields;
    std::vector<bool> quoted;  // whether each field was read as a quoted one
    size_t fieldCount = 0;     // more than `fields` holds when only the first fields were kept
    int firstLine = 0;
    int lines = 0;
    bool operator==(const CsvRecordReading&) const = default;
};

struct CsvColumnReading {
    int column = 0;
    int firstLine = 0;
    int count = 0;
    bool operator==(const CsvColumnReading&) const = default;
};

struct CsvReading {
    std::vector<CsvRecordReading> records;
    std::vector<CsvColumnReading> lineBreakColumns;  // quoted fields whose value held a line break
    std::vector<CsvColumnReading> strayQuoteColumns;
    bool operator==(const CsvReading&) const = default;
};

namespace referencecsv {

enum class State {
    StartOfField,
    InUnquotedField,
    InQuotedField,
    QuoteInQuotedField,  // just after a quote inside a quoted field: doubled, closing or stray
    AfterClosingQuote,   // blanks after what may be the closing quote
};

inline bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

inline std::string Stripped(const std::string& value) {
    size_t begin = 0;
    size_t end = value.size();
    while (begin < end && IsBlank(value[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(value[end - 1])) {
        --end;
    }
    return value.substr(begin, end - begin);
}

inline void Note(std::map<int, CsvColumnReading>& notes, int column, int line) {
    auto [note, added] = notes.try_emplace(column, CsvColumnReading{column, line, 0});
    ++note->second.count;
}

inline std::vector<CsvColumnReading> Listed(const std::map<int, CsvColumnReading>& notes) {
    std::vector<CsvColumnReading> listed;
    for (const auto& [column, note] : notes) {
        listed.push_back(note);
    }
    return listed;
}

}  // namespace referencecsv

inline CsvReading ReferenceReadCsv(const std::string& bytes, char separator) {
    using referencecsv::State;
    const size_t size = bytes.size();
    const auto crBeforeLf = [&](size_t i) {
        return bytes[i] == '\r' && i + 1 < size && bytes[i + 1] == '\n';
    };

    CsvReading reading;
    std::map<int, CsvColumnReading> lineBreaks;
    std::map<int, CsvColumnReading> strayQuotes;
    int line = 0;
    size_t at = 0;
    while (at < size) {
        CsvRecordReading record;
        record.firstLine = line;
        State state = State::StartOfField;
        std::string value;
        size_t openingQuote = 0;
        int openingLine = 0;
        bool heldLineBreak = false;
        bool stray = false;
        bool quotedAndClosed = false;
        bool recordEnded = false;
        bool endedByLineEnd = false;

        const auto endField = [&] {
            const int column = static_cast<int>(record.fields.size());
            if (stray) {
                referencecsv::Note(strayQuotes, column, openingLine);
            } else if (quotedAndClosed && heldLineBreak) {
                referencecsv::Note(lineBreaks, column, openingLine);
            }
            record.fields.push_back(referencecsv::Stripped(value));
            record.quoted.push_back(quotedAndClosed);
            value.clear();
            heldLineBreak = false;
            stray = false;
            quotedAndClosed = false;
            state = State::StartOfField;
        };
        // The quote did not close the field as a quoted field must: read it again from its
        // opening quote as an unquoted one, which stays within the opening quote's line.
        const auto readAgainUnquoted = [&] {
            at = openingQuote;
            line = openingLine;
            value.clear();
            heldLineBreak = false;
            stray = true;
            state = State::InUnquotedField;
        };

        while (!recordEnded) {
            if (at == size) {
                if (state == State::InQuotedField) {
                    readAgainUnquoted();
                    continue;
                }
                quotedAndClosed =
                    state == State::QuoteInQuotedField || state == State::AfterClosingQuote;
                endField();
                recordEnded = true;
                break;
            }
            const char c = bytes[at];
            if (c == '\r' && !crBeforeLf(at)) {
                ++at;  // dropped wherever it stands
                continue;
            }
            switch (state) {
                case State::StartOfField:
                    if (c == '"') {
                        openingQuote = at;
                        openingLine = line;
                        state = State::InQuotedField;
                    } else if (c == separator) {
                        endField();
                    } else if (c == '\n') {
                        endField();
                        recordEnded = true;
                    } else if (c != '\r') {
                        value += c;
                        state = State::InUnquotedField;
                    }
                    break;
                case State::InUnquotedField:
                    if (c == separator) {
                        endField();
                    } else if (c == '\n') {
                        endField();
                        recordEnded = true;
                    } else if (c != '\r') {
                        value += c;
                    }
                    break;
                case State::InQuotedField:
                    if (c == '"') {
                        state = State::QuoteInQuotedField;
                    } else if (c == '\n') {
                        value += ' ';
                        heldLineBreak = true;
                        ++line;
                    } else {
                        value += c == '\r' ? ' ' : c;  // the CR of a CR LF is a blank as well
                    }
                    break;
                case State::QuoteInQuotedField:
                case State::AfterClosingQuote:
                    if (c == '"' && state == State::QuoteInQuotedField) {
                        value += '"';
                        state = State::InQuotedField;
                    } else if (c == separator) {
                        quotedAndClosed = true;
                        endField();
                    } else if (c == '\n') {
                        quotedAndClosed = true;
                        endField();
                        recordEnded = true;
                    } else if (referencecsv::IsBlank(c)) {
                        state = State::AfterClosingQuote;
                    } else {
                        readAgainUnquoted();
                        continue;
                    }
                    break;
            }
            if (c == '\n' && recordEnded) {
                endedByLineEnd = true;
                ++line;
            }
            ++at;
        }
        // A line end counts the line it ends; the end of the bytes ends the line it stands on.
        record.lines = line - record.firstLine + (endedByLineEnd ? 0 : 1);
        record.fieldCount = record.fields.size();
        reading.records.push_back(std::move(record));
    }
    reading.lineBreakColumns = referencecsv::Listed(lineBreaks);
    reading.strayQuoteColumns = referencecsv::Listed(strayQuotes);
    return reading;
}

// The reading as a reader that keeps only its first `mostFields` fields a record tells it.
inline CsvReading KeepingFirstFields(CsvReading reading, size_t mostFields) {
    for (CsvRecordReading& record : reading.records) {
        if (record.fields.size() > mostFields) {
            record.fields.resize(mostFields);
            record.quoted.resize(mostFields);
        }
    }
    return reading;
}

}  // namespace staffmerge::testsupport

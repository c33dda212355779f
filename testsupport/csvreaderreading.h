#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "testsupport/referencecsv.h"
#include "texttools/csvreader.h"

namespace staffmerge::testsupport {

// Everything the program's reader tells of `bytes`, record by record, in the form the reference
// answers in, so that the two compare whole.
inline CsvReading ReadWithCsvReader(std::string bytes, char separator,
                                    size_t mostFields = CsvReader::kAllFields) {
    CsvReader reader(bytes.data(), bytes.size(), separator, mostFields);
    CsvReading reading;
    // A reader that stops moving would go on for ever; a record more than the bytes can hold
    // already tells it apart from the reference.
    while (reading.records.size() <= bytes.size() && reader.Next()) {
        CsvRecordReading record;
        for (size_t field = 0; field < reader.Fields().size(); ++field) {
            record.fields.emplace_back(reader.Fields()[field]);
            record.quoted.push_back(reader.Quoted(field));
        }
        record.fieldCount = reader.FieldCount();
        record.firstLine = reader.FirstLine();
        record.lines = reader.Lines();
        reading.records.push_back(std::move(record));
    }
    const auto listed = [](const std::vector<CsvColumnNote>& notes) {
        std::vector<CsvColumnReading> columns;
        for (const CsvColumnNote& note : notes) {
            columns.push_back({note.column, note.firstLine, note.count});
        }
        return columns;
    };
    reading.lineBreakColumns = listed(reader.LineBreakColumns());
    reading.strayQuoteColumns = listed(reader.StrayQuoteColumns());
    return reading;
}

}  // namespace staffmerge::testsupport

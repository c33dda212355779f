// Reads any bytes with the reader for files read by their column names, the first byte choosing
// the separator, once keeping every field and once only the first few: each reading must be the
// plain reference machine's, record for record (fields, whether each was quoted, their number,
// first line and lines spanned), and so must the columns it reports line breaks and stray quotes
// in.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "fuzz/check.h"
#include "testsupport/csvreaderreading.h"
#include "testsupport/referencecsv.h"

namespace {

constexpr char kSeparators[] = {';', ',', '\t'};
constexpr size_t kFewFields = 2;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using staffmerge::testsupport::CsvReading;
    using staffmerge::testsupport::ReadWithCsvReader;
    if (size == 0) {
        return 0;
    }
    const char separator = kSeparators[data[0] % std::size(kSeparators)];
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const CsvReading expected = staffmerge::testsupport::ReferenceReadCsv(bytes, separator);
    staffmerge::fuzz::Check(ReadWithCsvReader(bytes, separator) == expected);
    staffmerge::fuzz::Check(ReadWithCsvReader(bytes, separator, kFewFields) ==
                            staffmerge::testsupport::KeepingFirstFields(expected, kFewFields));
    return 0;
}

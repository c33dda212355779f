// Splits a file of any bytes into rows the way loading does, cut into pieces at marked line starts
// and split on several threads with the wide searches, and checks the rows against one plain walk
// over the same bytes with the byte-at-a-time line searches and the plain reference splitter: the
// same rows, cell for cell, whatever the pieces, the marks and the places of CRs, quotes and
// Ctrl-Z.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/check.h"
#include "loading/tableloader.h"
#include "testsupport/referencesplitter.h"
#include "texttools/linereader.h"

namespace staffmerge::fuzz {
namespace {

constexpr int kColumns = 15;

std::vector<std::string> PlainCells(std::string bytes) {
    BasicLineReader<scan::Portable> lines(bytes.data(), bytes.size());
    std::vector<std::string> cells;
    std::string_view line;
    while (lines.Next(line)) {
        std::vector<std::string> row =
            testsupport::ReferenceFieldsAndRest(std::string(line), ';', kColumns);
        cells.insert(cells.end(), row.begin(), row.end() - 1);  // what follows the last is ignored
    }
    return cells;
}

}  // namespace
}  // namespace staffmerge::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace staffmerge;
    FuzzedDataProvider input(data, size);
    const size_t markEvery = input.ConsumeIntegralInRange<size_t>(1, 8);
    const int pieces = input.ConsumeIntegralInRange(1, 8);
    const std::string bytes = input.ConsumeRemainingBytesAsString();

    ByteBuffer buffer(bytes.size());
    std::memcpy(buffer.Data(), bytes.data(), bytes.size());
    buffer.SetSize(bytes.size());
    const RowBlock block =
        SplitIntoRows(SourceTextOf(std::move(buffer), "in.csv", markEvery), fuzz::kColumns, pieces);

    const std::vector<std::string> expected = fuzz::PlainCells(bytes);
    fuzz::Check(static_cast<size_t>(block.Rows()) * fuzz::kColumns == expected.size());
    for (int row = 0; row < block.Rows(); ++row) {
        for (int column = 0; column < fuzz::kColumns; ++column) {
            fuzz::Check(
                block.Cell(column, row) ==
                expected[static_cast<size_t>(row) * fuzz::kColumns + static_cast<size_t>(column)]);
        }
    }
    return 0;
}

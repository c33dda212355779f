// Reads a file of any bytes through the file layer in blocks of sizes the input chooses, with
// the size the file claims right, zero (a pipe) or too small (a growing file), and cuts it into
// lines. The bytes must arrive whole whatever the block boundaries, the lines must be those of
// the plain reference model of the line rules, with the wide searches and the portable ones alike,
// and counting the lines block by block while reading must come to their number.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fileio/filereader.h"
#include "fuzz/check.h"
#include "fuzz/memoryfiles.h"
#include "testsupport/referencesplitter.h"
#include "texttools/linecounter.h"
#include "texttools/linereader.h"

namespace staffmerge::fuzz {
namespace {

template <typename Scan>
std::vector<std::string> ReadLines(char* bytes, size_t size) {
    BasicLineReader<Scan> reader(bytes, size);
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.Next(line)) {
        lines.emplace_back(line);
    }
    return lines;
}

}  // namespace
}  // namespace staffmerge::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using staffmerge::fuzz::Check;
    FuzzedDataProvider input(data, size);
    staffmerge::fuzz::MemoryFiles calls;
    const size_t blocks = input.ConsumeIntegralInRange<size_t>(0, 8);
    for (size_t i = 0; i < blocks; ++i) {
        calls.blockSizes.push_back(input.ConsumeIntegralInRange<size_t>(1, 4096));
    }
    switch (input.ConsumeIntegralInRange(0, 2)) {
        case 1:
            calls.reportedSize = 0;
            break;
        case 2:
            calls.reportedSize = input.ConsumeIntegralInRange<int64_t>(1, 64);
            break;
        default:
            break;
    }
    const std::string bytes = input.ConsumeRemainingBytesAsString();
    calls.files["in.csv"] = bytes;

    staffmerge::LineCounter counter(SIZE_MAX, SIZE_MAX, 1);
    staffmerge::ByteBuffer read = staffmerge::ReadWholeFile(
        "in.csv", calls, [&counter](std::string_view sofar) { return counter.Add(sofar); });
    Check(calls.AllClosed());
    Check(std::string_view(read.Data(), read.Size()) == bytes);
    std::string portableBytes = bytes;

    const std::vector<std::string> model = staffmerge::testsupport::ReferenceLines(bytes);
    Check(staffmerge::fuzz::ReadLines<staffmerge::scan::Best>(read.Data(), read.Size()) == model);
    Check(staffmerge::fuzz::ReadLines<staffmerge::scan::Portable>(portableBytes.data(),
                                                                  portableBytes.size()) == model);
    Check(counter.Lines() == model.size());
    Check(counter.Marks().size() == model.size());
    return 0;
}

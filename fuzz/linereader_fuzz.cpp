// Reads a file of any bytes through the file layer in blocks of sizes the input chooses, with
// the size the file claims right, zero (a pipe) or too small (a growing file), and cuts it into
// lines. The bytes must arrive whole whatever the block boundaries, and the lines must be those
// of a plain model of the line rules.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fileio/filereader.h"
#include "fuzz/check.h"
#include "fuzz/memoryfiles.h"
#include "texttools/linereader.h"

namespace staffmerge::fuzz {
namespace {

// Lines end at LF; every CR is dropped; a Ctrl-Z that starts a line ends the file; a final LF
// starts no further line.
std::vector<std::string> ModelLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size() && bytes[start] != '\x1a') {
        const size_t end = bytes.find('\n', start);
        std::string line = bytes.substr(start, end == std::string::npos ? end : end - start);
        std::erase(line, '\r');
        lines.push_back(std::move(line));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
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

    staffmerge::ByteBuffer read = staffmerge::ReadWholeFile("in.csv", calls);
    Check(calls.AllClosed());
    Check(std::string_view(read.Data(), read.Size()) == bytes);

    staffmerge::LineReader reader(read.Data(), read.Size());
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.Next(line)) {
        lines.emplace_back(line);
    }
    Check(lines == staffmerge::fuzz::ModelLines(bytes));
    Check(lines.size() <= staffmerge::LineCountUpperBound(bytes));
    return 0;
}

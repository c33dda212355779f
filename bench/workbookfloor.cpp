// What reading a workbook's sheet and shared strings costs at the least with the libraries the
// product reads them with: minizip inflating each part (zlib underneath, the checksum checked as
// the part ends), and the same again with expat parsing what comes out, its callbacks doing no
// more than count. bench/workbook.sh reports both beside unzip -p and the merge, so that the time
// the merge spends can be split into inflating, parsing and the rest: the rest is what the
// product's own code may still win, the parse what only a scanner of the sheet's own could.
//
//   bench_workbook_floor WORKBOOK ROUNDS
//
// Prints, per step, the median of ROUNDS rounds in seconds of processor time, for both parts and
// for the sheet alone.

#include <expat.h>
#include <minizip/unzip.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::array<const char*, 2> kParts = {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml"};
// Inflated a chunk at a time, as a streaming reader does; the size of the product's chunks.
constexpr unsigned kChunk = 64 * 1024;

struct FloorError {
    std::string message;
};

double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct Counts {
    unsigned long long bytes = 0;
    unsigned long long elements = 0;
    unsigned long long textBytes = 0;
};

void XMLCALL CountElement(void* counts, const XML_Char*, const XML_Char**) {
    ++static_cast<Counts*>(counts)->elements;
}

void XMLCALL IgnoreEnd(void*, const XML_Char*) {}

void XMLCALL CountText(void* counts, const XML_Char*, int length) {
    static_cast<Counts*>(counts)->textBytes += static_cast<unsigned>(length);
}

// Inflates one part chunk by chunk, handing each chunk to expat when `parse` is set.
void ReadPart(unzFile archive, const char* part, bool parse, Counts& counts) {
    if (unzLocateFile(archive, part, 1) != UNZ_OK || unzOpenCurrentFile(archive) != UNZ_OK) {
        throw FloorError{std::string("no part ") + part};
    }
    XML_Parser parser = parse ? XML_ParserCreate(nullptr) : nullptr;
    if (parser != nullptr) {
        XML_SetUserData(parser, &counts);
        XML_SetElementHandler(parser, CountElement, IgnoreEnd);
        XML_SetCharacterDataHandler(parser, CountText);
    }
    // Inflated straight into expat's own buffer, which spares a copy of every chunk.
    std::vector<char> chunk(parser == nullptr ? kChunk : 0);
    int read = 0;
    for (;;) {
        void* target = parser != nullptr ? XML_GetBuffer(parser, kChunk) : chunk.data();
        if (target == nullptr) {
            XML_ParserFree(parser);
            throw FloorError{"out of memory"};
        }
        read = unzReadCurrentFile(archive, target, kChunk);
        if (read <= 0) {
            break;
        }
        counts.bytes += static_cast<unsigned>(read);
        if (parser != nullptr && XML_ParseBuffer(parser, read, XML_FALSE) != XML_STATUS_OK) {
            XML_ParserFree(parser);
            throw FloorError{std::string("badly formed ") + part};
        }
    }
    const bool parsedToEnd =
        parser == nullptr || XML_Parse(parser, nullptr, 0, XML_TRUE) == XML_STATUS_OK;
    if (parser != nullptr) {
        XML_ParserFree(parser);
    }
    // unzCloseCurrentFile is where minizip compares the checksum.
    if (read < 0 || unzCloseCurrentFile(archive) != UNZ_OK || !parsedToEnd) {
        throw FloorError{std::string("damaged ") + part};
    }
}

// The seconds of each part and of the whole round, opening the archive included.
using RoundSeconds = std::array<double, kParts.size() + 1>;

RoundSeconds Round(const char* workbook, bool parse, Counts& counts) {
    RoundSeconds seconds{};
    const double start = ProcessorSeconds();
    unzFile archive = unzOpen64(workbook);
    if (archive == nullptr) {
        throw FloorError{"no zip archive"};
    }
    counts = {};
    try {
        for (size_t part = 0; part < kParts.size(); ++part) {
            const double partStart = ProcessorSeconds();
            ReadPart(archive, kParts[part], parse, counts);
            seconds[part] = ProcessorSeconds() - partStart;
        }
    } catch (...) {
        unzClose(archive);
        throw;
    }
    unzClose(archive);
    seconds.back() = ProcessorSeconds() - start;
    return seconds;
}

// The median of one of the rounds' figures: `index` 0 and 1 the parts, 2 the whole round.
double Median(const std::vector<RoundSeconds>& rounds, size_t index) {
    std::vector<double> values;
    for (const RoundSeconds& round : rounds) {
        values.push_back(round[index]);
    }
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 0;
    const std::string_view roundsText = argc == 3 ? argv[2] : "";
    if (argc != 3 ||
        std::from_chars(roundsText.data(), roundsText.data() + roundsText.size(), rounds).ec !=
            std::errc{} ||
        rounds < 1) {
        std::fprintf(stderr, "usage: bench_workbook_floor WORKBOOK ROUNDS\n");
        return 2;
    }
    try {
        std::vector<RoundSeconds> inflating;
        std::vector<RoundSeconds> parsing;
        Counts counts;
        // In turn, so that a slow phase of the machine hits both alike.
        for (int i = 0; i < rounds; ++i) {
            inflating.push_back(Round(argv[1], false, counts));
            parsing.push_back(Round(argv[1], true, counts));
        }
        std::printf("minizip inflate %.3f\n", Median(inflating, kParts.size()));
        std::printf("minizip inflate + expat parse %.3f\n", Median(parsing, kParts.size()));
        // The shared strings may be read on a thread of their own: the sheet alone is then the
        // least a merge waits for.
        std::printf("sheet alone: minizip inflate %.3f\n", Median(inflating, 0));
        std::printf("sheet alone: minizip inflate + expat parse %.3f\n", Median(parsing, 0));
        std::printf("inflated %llu bytes, %llu elements, %llu bytes of text\n", counts.bytes,
                    counts.elements, counts.textBytes);
    } catch (const FloorError& error) {
        std::fprintf(stderr, "bench_workbook_floor: %s: %s\n", argv[1], error.message.c_str());
        return 1;
    }
    return 0;
}

// Prints COUNT logon names of 16 small letters, one a line, that all fall on the same slot of
// every index the merge builds under the fixed hash function it had before its indexes took a
// seed (kFixedHashSeed): their hashes end in the same 32 bits, so an index of up to 2^32 slots
// puts them all at one place and probes past every earlier one for each. With --random, as many
// names of the same shape drawn at random: the yardstick. bench/collisions.sh times both.
//
//   bench_colliding_names COUNT [--random]
//
// The hash of 16 bytes w0 w1 (two words) is M(M(M(s ^ 16 ^ w0) ^ w1) + e), M the mixing step,
// which can be undone. A wanted hash F gives B = M'(M'(F) - e), and a first word w0 gives
// A = M(s ^ 16 ^ w0); the name is w0 w1 with w1 = A ^ B, if every byte of that is a letter. For
// that the top three bits of each byte of A ^ B must be 011, so the first words are kept sorted by
// those 24 bits of A, and each B looks only among the A whose bits give 011 with its own.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/randomstream.h"
#include "merge/hashbytes.h"

namespace {

using staffmerge::HashBytes;
using staffmerge::kFixedHashSeed;
using staffmerge::MixHashBits;

constexpr uint64_t kMultiplier = 0xbf58476d1ce4e5b9u;
constexpr uint64_t kLowBits = 0xffffffffu;
// First words to pair with: more give more names for each wanted hash.
constexpr size_t kFirstWords = size_t{1} << 21;
// The top three bits of every byte of a word of small letters (0x61 to 0x7a).
constexpr uint32_t kLetterTops = 0b011'011'011'011'011'011'011'011;

// The inverse modulo 2^64 of an odd number, by Newton's steps: each doubles the correct bits.
constexpr uint64_t InverseOf(uint64_t odd) {
    uint64_t inverse = odd;
    for (int i = 0; i < 5; ++i) {
        inverse *= 2 - odd * inverse;
    }
    return inverse;
}
static_assert(InverseOf(kMultiplier) * kMultiplier == 1);

// Undoes h ^= h >> shift.
uint64_t UndoShiftXor(uint64_t h, int shift) {
    uint64_t x = h;
    for (int done = shift; done < 64; done += shift) {
        x = h ^ (x >> shift);
    }
    return x;
}

uint64_t UnmixHashBits(uint64_t h) {
    h = UndoShiftXor(h, 29);
    h *= InverseOf(kMultiplier);
    return UndoShiftXor(h, 31);
}

uint32_t TopsOf(uint64_t word) {
    uint32_t tops = 0;
    for (int byte = 0; byte < 8; ++byte) {
        tops |= static_cast<uint32_t>((word >> (8 * byte + 5)) & 7) << (3 * byte);
    }
    return tops;
}

bool AllSmallLetters(uint64_t word) {
    for (int byte = 0; byte < 8; ++byte) {
        const auto c = static_cast<unsigned char>(word >> (8 * byte));
        if (c < 'a' || c > 'z') {
            return false;
        }
    }
    return true;
}

uint64_t LetterWord(staffmerge::bench::RandomStream& random) {
    uint64_t word = 0;
    for (int byte = 0; byte < 8; ++byte) {
        word |= static_cast<uint64_t>('a' + random.Below(26)) << (8 * byte);
    }
    return word;
}

std::string NameOf(uint64_t first, uint64_t second) {
    std::string name(16, '\0');
    std::memcpy(name.data(), &first, 8);
    std::memcpy(name.data() + 8, &second, 8);
    return name;
}

struct FirstWord {
    uint32_t tops;
    uint64_t mixed;  // A
    uint64_t word;   // w0
};

}  // namespace

int main(int argc, char** argv) {
    if ((argc != 2 && argc != 3) || (argc == 3 && std::strcmp(argv[2], "--random") != 0)) {
        std::fprintf(stderr, "usage: bench_colliding_names COUNT [--random]\n");
        return 2;
    }
    const long count = std::atol(argv[1]);
    staffmerge::bench::RandomStream random(0xC011'1DE5'0000'0016u);
    if (argc == 3) {
        for (long i = 0; i < count; ++i) {
            std::printf("%s\n", NameOf(LetterWord(random), LetterWord(random)).c_str());
        }
        return 0;
    }
    const uint64_t start = kFixedHashSeed.start ^ 16;
    std::vector<FirstWord> firstWords(kFirstWords);
    for (FirstWord& first : firstWords) {
        first.word = LetterWord(random);
        first.mixed = MixHashBits(start ^ first.word);
        first.tops = TopsOf(first.mixed);
    }
    // Sorted by their tops, each first word once; where each run of the same tops begins.
    std::sort(firstWords.begin(), firstWords.end(), [](const FirstWord& a, const FirstWord& b) {
        return a.tops != b.tops ? a.tops < b.tops : a.word < b.word;
    });
    firstWords.erase(
        std::unique(firstWords.begin(), firstWords.end(),
                    [](const FirstWord& a, const FirstWord& b) { return a.word == b.word; }),
        firstWords.end());
    std::vector<uint32_t> runStart((size_t{1} << 24) + 1, 0);
    for (const FirstWord& first : firstWords) {
        ++runStart[first.tops + 1];
    }
    for (size_t tops = 1; tops < runStart.size(); ++tops) {
        runStart[tops] += runStart[tops - 1];
    }
    long made = 0;
    // Each wanted hash has its own upper half, so the names differ in the tag an index keeps
    // beside them and are told apart without comparing their bytes: only the probing costs.
    for (uint64_t upper = 1; made < count && upper <= kLowBits; ++upper) {
        const uint64_t wanted = upper << 32;
        const uint64_t b = UnmixHashBits(UnmixHashBits(wanted) - kFixedHashSeed.end);
        const uint32_t tops = TopsOf(b) ^ kLetterTops;
        for (auto first = firstWords.begin() + runStart[tops];
             first != firstWords.begin() + runStart[tops + 1] && made < count; ++first) {
            const uint64_t second = first->mixed ^ b;
            if (!AllSmallLetters(second)) {
                continue;
            }
            const std::string name = NameOf(first->word, second);
            if ((HashBytes(name, kFixedHashSeed) & kLowBits) != 0) {
                std::fprintf(stderr, "bench_colliding_names: %s misses the slot\n", name.c_str());
                return 1;
            }
            std::printf("%s\n", name.c_str());
            ++made;
        }
    }
    return made == count ? 0 : 1;
}

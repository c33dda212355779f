#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#include "texttools/fileformat.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace staffmerge::scan {

// The searches that line and field splitting spend their time in, in two interchangeable forms:
// a portable one that looks at a byte at a time, and one that looks at 16 bytes at once. Each
// search looks at [at, end) and returns where it found its byte, or `end`. It may also read the
// bytes from `floor` up to `at`, which must be readable: a wide search near `end` reads the last
// 16 bytes before `end` instead of running past it.

struct Portable {
    static const char* FindByte(const char* /*floor*/, const char* at, const char* end, char c) {
        const void* hit = std::memchr(at, c, static_cast<size_t>(end - at));
        return hit == nullptr ? end : static_cast<const char*>(hit);
    }

    // The first LF or CR.
    static const char* FindLineBreak(const char* /*floor*/, const char* at, const char* end) {
        return std::find_if(at, end, [](char c) { return c == '\n' || c == '\r'; });
    }

    // The first of three bytes.
    static const char* FindAnyOf(const char* /*floor*/, const char* at, const char* end, char a,
                                 char b, char c) {
        return std::find_if(at, end, [=](char x) { return x == a || x == b || x == c; });
    }

    // The first quote that is directly followed by `separator`, both before `end`.
    static const char* FindQuoteBefore(const char* /*floor*/, const char* at, const char* end,
                                       char separator) {
        for (; end - at >= 2; ++at) {
            const void* hit = std::memchr(at, kQuote, static_cast<size_t>(end - at - 1));
            if (hit == nullptr) {
                break;
            }
            at = static_cast<const char*>(hit);
            if (at[1] == separator) {
                return at;
            }
        }
        return end;
    }
};

#if defined(__SSE2__)
struct Wide {
    static const char* FindByte(const char* floor, const char* at, const char* end, char c) {
        const __m128i wanted = _mm_set1_epi8(c);
        return Find(floor, at, end,
                    [wanted](__m128i bytes) { return _mm_cmpeq_epi8(bytes, wanted); });
    }

    static const char* FindLineBreak(const char* floor, const char* at, const char* end) {
        const __m128i lf = _mm_set1_epi8('\n');
        const __m128i cr = _mm_set1_epi8('\r');
        return Find(floor, at, end, [lf, cr](__m128i bytes) {
            return _mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr));
        });
    }

    static const char* FindAnyOf(const char* floor, const char* at, const char* end, char a, char b,
                                 char c) {
        const __m128i wantedA = _mm_set1_epi8(a);
        const __m128i wantedB = _mm_set1_epi8(b);
        const __m128i wantedC = _mm_set1_epi8(c);
        return Find(floor, at, end, [=](__m128i bytes) {
            return _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi8(bytes, wantedA), _mm_cmpeq_epi8(bytes, wantedB)),
                _mm_cmpeq_epi8(bytes, wantedC));
        });
    }

    static const char* FindQuoteBefore(const char* floor, const char* at, const char* end,
                                       char separator) {
        const __m128i quote = _mm_set1_epi8(kQuote);
        const __m128i wanted = _mm_set1_epi8(separator);
        // A quote at p counts when p + 1 holds the separator: compare the bytes at p with the
        // quote and the bytes one further on with the separator.
        const auto pairs = [&](const char* p) {
            return Mask(
                _mm_and_si128(_mm_cmpeq_epi8(Load(p), quote), _mm_cmpeq_epi8(Load(p + 1), wanted)));
        };
        for (; end - at >= 17; at += 16) {
            if (const unsigned found = pairs(at)) {
                return at + std::countr_zero(found);
            }
        }
        const ptrdiff_t left = end - at;  // pairs may start at the first left - 1 of these
        if (left < 2) {
            return end;
        }
        if (end - floor < 17) {
            return Portable::FindQuoteBefore(floor, at, end, separator);
        }
        const unsigned found = pairs(end - 17) >> (17 - left);
        return found == 0 ? end : at + std::countr_zero(found);
    }

private:
    static __m128i Load(const char* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    }
    static unsigned Mask(__m128i matches) {
        return static_cast<unsigned>(_mm_movemask_epi8(matches));
    }

    template <typename Match>
    static const char* Find(const char* floor, const char* at, const char* end, Match match) {
        for (; end - at >= 16; at += 16) {
            if (const unsigned found = Mask(match(Load(at)))) {
                return at + std::countr_zero(found);
            }
        }
        const ptrdiff_t left = end - at;
        if (left == 0) {
            return end;
        }
        if (end - floor < 16) {
            const char* hit = at;
            while (hit < end && Mask(match(_mm_set1_epi8(*hit))) == 0) {
                ++hit;
            }
            return hit;
        }
        // The last 16 bytes before the end, of which the first 16 - left were looked at already.
        const unsigned found = Mask(match(Load(end - 16))) >> (16 - left);
        return found == 0 ? end : at + std::countr_zero(found);
    }
};

using Best = Wide;
#else
using Best = Portable;
#endif

}  // namespace staffmerge::scan

// Walks a line of any bytes with the field splitter, with the wide searches and the portable ones.
// Each call must give the field and the rest that the plain reference splitter gives, and cut off
// exactly what the field came from and what ended it (the first separator, or for a quoted field
// the first quote directly followed by the separator; the whole rest when there is none), so the
// rest only ever shrinks and a walk ends.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/check.h"
#include "testsupport/referencesplitter.h"
#include "texttools/fileformat.h"
#include "texttools/nextfield.h"

namespace staffmerge::fuzz {
namespace {

constexpr std::string_view kQuotedEnd = "\";";

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

bool Inside(std::string_view piece, std::string_view whole) {
    return piece.empty() || (piece.data() >= whole.data() &&
                             piece.data() + piece.size() <= whole.data() + whole.size());
}

void CheckCut(std::string_view before, std::string_view field, std::string_view after) {
    if (before.empty()) {
        Check(field.empty() && after.empty());
        return;
    }
    Check(after.size() < before.size() && before.ends_with(after));
    Check(after.empty() || after.data() + after.size() == before.data() + before.size());

    const std::string_view removed = before.substr(0, before.size() - after.size());
    const bool quoted = before.front() == '"';
    const std::string_view body = quoted ? removed.substr(1) : removed;
    const std::string_view terminator = quoted ? kQuotedEnd : std::string_view(&kSeparator, 1);
    const size_t end = body.find(terminator);
    if (end == std::string_view::npos) {
        Check(after.empty());  // nothing ended the field: it took the whole line
    } else {
        Check(end + terminator.size() == body.size());  // the first end, and nothing beyond it
    }

    // The field is its source without the blanks it starts with and never reaches past it.
    const std::string_view source = body.substr(0, end);
    Check(Inside(field, source));
    if (!field.empty()) {
        size_t blanks = 0;
        while (IsBlank(source[blanks])) {
            ++blanks;
        }
        Check(field.data() == source.data() + blanks);
    }
}

template <typename Scan>
void Walk(const std::string& bytes) {
    std::string_view line(bytes);
    std::string_view field;
    size_t calls = 0;
    do {
        const std::string_view before = line;
        const testsupport::ReferenceCut expected =
            testsupport::ReferenceNextField(std::string(line), kSeparator);
        NextField<Scan>(line, kSeparator, field, bytes.data());
        Check(field == expected.field && line == expected.rest);
        CheckCut(before, field, line);
        Check(++calls <= bytes.size() + 1);
    } while (!line.empty());
}

}  // namespace
}  // namespace staffmerge::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    staffmerge::fuzz::Walk<staffmerge::scan::Best>(bytes);
    staffmerge::fuzz::Walk<staffmerge::scan::Portable>(bytes);
    return 0;
}

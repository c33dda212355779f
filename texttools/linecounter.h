#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace staffmerge {

// Counts the lines of a file by LineReader's rules while the file is still being read, so that a
// reader can stop as soon as the file breaks a limit instead of reading it whole first. It also
// notes where every `markEvery`-th line starts, so the text can later be cut into pieces at line
// starts whose first row numbers are known.
class LineCounter {
public:
    enum class Limit { kNone, kLines, kLineLength };

    // A line's length is that of its text: without its line end and without the CRs it drops.
    LineCounter(size_t maxLines, size_t maxLineLength, size_t markEvery = size_t{1} << 14);

    // `bytes` are the file's bytes read so far; those beyond the ones seen before are new, and
    // the ones seen before must be unchanged. False once a limit is broken: nothing read later
    // can mend that.
    [[nodiscard]] bool Add(std::string_view bytes);

    // The first limit broken, if any.
    [[nodiscard]] Limit Broken() const noexcept { return broken_; }
    // The lines so far; all of them once every byte has been added.
    [[nodiscard]] size_t Lines() const noexcept { return lines_; }
    // Where the text ends: at the Ctrl-Z that starts a line, else after the last byte added.
    [[nodiscard]] size_t TextEnd() const noexcept { return ended_ ? textEnd_ : seen_; }
    // Where lines 0, markEvery, 2 * markEvery, ... start, as far as they were reached.
    [[nodiscard]] const std::vector<size_t>& Marks() const noexcept { return marks_; }
    [[nodiscard]] size_t MarkEvery() const noexcept { return markEvery_; }

private:
    // The text length of the line that starts at lineStart_ and ends before `stop`.
    [[nodiscard]] size_t TextLength(std::string_view bytes, size_t stop);

    size_t maxLines_;
    size_t maxLineLength_;
    size_t markEvery_;
    std::vector<size_t> marks_;
    Limit broken_ = Limit::kNone;
    size_t lines_ = 0;
    size_t seen_ = 0;
    bool atLineStart_ = true;
    bool ended_ = false;
    size_t textEnd_ = 0;
    size_t lineStart_ = 0;
    // CRs of the current line, counted up to crsCountedTo_; only a line near the length limit
    // needs them.
    size_t crs_ = 0;
    size_t crsCountedTo_ = 0;
};

}  // namespace staffmerge

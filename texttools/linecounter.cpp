#include "texttools/linecounter.h"

#include <algorithm>
#include <stdexcept>

#include "texttools/fileformat.h"
#include "texttools/widescan.h"

namespace staffmerge {

LineCounter::LineCounter(size_t maxLines, size_t maxLineLength, size_t markEvery)
    : maxLines_(maxLines), maxLineLength_(maxLineLength), markEvery_(markEvery) {
    if (markEvery == 0) {
        throw std::invalid_argument("LineCounter needs a mark every one line or more");
    }
}

bool LineCounter::Add(std::string_view bytes) {
    if (broken_ != Limit::kNone) {
        return false;
    }
    if (bytes.size() < seen_) {
        throw std::invalid_argument("LineCounter::Add with fewer bytes than before");
    }
    const char* const base = bytes.data();
    const size_t end = bytes.size();
    size_t at = seen_;
    seen_ = end;
    while (!ended_ && at < end) {
        if (atLineStart_) {
            if (base[at] == kEndOfFileMark) {
                ended_ = true;  // the rest is no text, whatever it holds
                textEnd_ = at;
                break;
            }
            if (lines_ == maxLines_) {
                broken_ = Limit::kLines;
                return false;
            }
            if (lines_ % markEvery_ == 0) {
                marks_.push_back(at);
            }
            ++lines_;
            atLineStart_ = false;
            lineStart_ = at;
            crs_ = 0;
            crsCountedTo_ = at;
        }
        const size_t stop =
            static_cast<size_t>(scan::Best::FindByte(base, base + at, base + end, '\n') - base);
        if (stop - lineStart_ > maxLineLength_ && TextLength(bytes, stop) > maxLineLength_) {
            broken_ = Limit::kLineLength;
            return false;
        }
        if (stop == end) {
            break;
        }
        at = stop + 1;
        atLineStart_ = true;
    }
    return true;
}

size_t LineCounter::TextLength(std::string_view bytes, size_t stop) {
    crs_ += static_cast<size_t>(std::count(bytes.begin() + static_cast<ptrdiff_t>(crsCountedTo_),
                                           bytes.begin() + static_cast<ptrdiff_t>(stop), '\r'));
    crsCountedTo_ = stop;
    return stop - lineStart_ - crs_;
}

}  // namespace staffmerge

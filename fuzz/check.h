#pragma once

namespace staffmerge::fuzz {

// Ends the run at once when a property fails, so that libFuzzer reports the input that broke it.
inline void Check(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

}  // namespace staffmerge::fuzz

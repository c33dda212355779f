#pragma once

#include <QRect>

namespace staffmerge {

// Where a window of `outer` size goes to sit in the middle of `screen`. On a screen too small for
// it (a small display, or large scaling) it takes no more than the screen in either direction,
// so that its title bar, its line of counts and its scroll bars stay within reach.
[[nodiscard]] QRect CentredOn(const QRect& screen, const QSize& outer);

}  // namespace staffmerge

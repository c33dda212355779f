#pragma once

#include <QRect>

namespace staffmerge {

// Where a window of `outer` size goes to sit in the middle of `screen`. A window larger than the
// screen keeps its top-left corner on it, so its title bar can still be reached.
[[nodiscard]] QRect CentredOn(const QRect& screen, const QSize& outer);

}  // namespace staffmerge

#include "window/placement.h"

#include <algorithm>

namespace staffmerge {

QRect CentredOn(const QRect& screen, const QSize& outer) {
    QRect placed(QPoint(0, 0), outer);
    placed.moveCenter(screen.center());
    placed.moveTopLeft(
        QPoint(std::max(placed.left(), screen.left()), std::max(placed.top(), screen.top())));
    return placed;
}

}  // namespace staffmerge

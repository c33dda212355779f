#include "window/placement.h"

namespace staffmerge {

QRect CentredOn(const QRect& screen, const QSize& outer) {
    QRect placed(QPoint(0, 0), outer.boundedTo(screen.size()));
    placed.moveCenter(screen.center());
    return placed;
}

}  // namespace staffmerge

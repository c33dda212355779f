#include "window/applicationtitle.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace staffmerge {

QString ApplicationTitle(const QString& programPath) {
    const QString name = QFileInfo(programPath).fileName();
    const QString stem = name.left(name.indexOf(u'.'));
    // The first character is kept as it is, whole even outside the Basic Multilingual Plane.
    const qsizetype first = (!stem.isEmpty() && stem.front().isHighSurrogate()) ? 2 : 1;
    return stem.left(first) + stem.mid(first).toLower();
}

QString ApplicationTitle() {
    return ApplicationTitle(QCoreApplication::applicationFilePath());
}

}  // namespace staffmerge

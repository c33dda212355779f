#include "window/applicationversion.h"

#include <QCoreApplication>
#include <QString>

#include "staffmerge/version.h"

namespace staffmerge {

void SetApplicationVersion() {
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kVersion));
}

}  // namespace staffmerge

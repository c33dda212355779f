#include "window/filenamefromtext.h"

#include <QFile>

namespace staffmerge {

std::filesystem::path FileNameFromText(const QString& text) {
#if defined(Q_OS_WIN)
    return std::filesystem::path(text.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(text).toStdString());
#endif
}

QString TextFromShownFileName(const std::string& shown) {
#if defined(Q_OS_WIN)
    return QString::fromStdString(shown);
#else
    return QFile::decodeName(QByteArray::fromStdString(shown));
#endif
}

}  // namespace staffmerge

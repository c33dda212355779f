#include "window/startfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace staffmerge {
namespace {

bool IsSameFolder(const QString& one, const QString& other) {
    const QString resolved = QFileInfo(one).canonicalFilePath();
    return !resolved.isEmpty() && resolved == QFileInfo(other).canonicalFilePath();
}

}  // namespace

QString FolderToWorkIn(const QString& startFolder, const QString& programFolder,
                       const QString& documentsFolder,
                       const std::function<bool(const QString&)>& mayWriteIn) {
    // An unknown Documents folder comes as an empty name, which is no folder either.
    if (!IsSameFolder(startFolder, programFolder) || !QFileInfo(documentsFolder).isDir() ||
        mayWriteIn(startFolder)) {
        return startFolder;
    }
    return documentsFolder;
}

bool MayWriteIn(const QString& folder) {
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("staffmerge-XXXXXX.tmp")));
    return probe.open();
}

void MoveToFolderToWorkIn() {
    const QString folder = FolderToWorkIn(
        QDir::currentPath(), QCoreApplication::applicationDirPath(),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), MayWriteIn);
    QDir::setCurrent(folder);
}

}  // namespace staffmerge

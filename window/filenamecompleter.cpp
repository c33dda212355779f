#include "window/filenamecompleter.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>

namespace staffmerge {

FileNameCompleter::FileNameCompleter(QFileSystemModel* files, QObject* parent)
    : QCompleter(files, parent), files_(files) {
    // A folder asked for while typing is listed in the background; once it is in, the names
    // typed so far are completed without waiting for the next key.
    connect(files, &QFileSystemModel::directoryLoaded, this, &FileNameCompleter::CompleteIn);
}

QString FileNameCompleter::Absolute(const QString& path) {
    return QDir::isRelativePath(path) && !path.isEmpty() ? QDir::current().filePath(path) : path;
}

void FileNameCompleter::CompleteIn(const QString& folder) {
    auto* edit = qobject_cast<QLineEdit*>(widget());
    // Only while the edit still holds what was typed: the list is for those keys, not later ones.
    if (edit != nullptr && !popup()->isVisible() && edit->text() == completionPrefix() &&
        QFileInfo(Absolute(completionPrefix())).path() == folder) {
        complete();
    }
}

QStringList FileNameCompleter::splitPath(const QString& path) const {
    // The file system model starts at the root, so a relative name is looked up from the
    // current folder's absolute path.
    const QString absolute = Absolute(path);
    // The model lists a folder only once asked for it; the completion follows when it is listed.
    files_->index(QFileInfo(absolute).path());
    return QCompleter::splitPath(absolute);
}

QString FileNameCompleter::pathFromIndex(const QModelIndex& index) const {
    const QString path = QCompleter::pathFromIndex(index);
    return QDir::isRelativePath(completionPrefix())
               ? QDir::toNativeSeparators(QDir::current().relativeFilePath(path))
               : path;
}

}  // namespace staffmerge

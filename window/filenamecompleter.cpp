#include "window/filenamecompleter.h"

#include <QAbstractItemView>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFocusEvent>
#include <QLineEdit>

namespace staffmerge {

FileNameCompleter::FileNameCompleter(QFileSystemModel* files, QLineEdit* edit)
    : QCompleter(files, edit), files_(files), edit_(edit), list_(popup()) {
    // The completer watches the edit's and the list's events from here on (eventFilter).
    edit->setCompleter(this);
    // Only the person's keys count as typing; a name set by a drop or by the program does not.
    connect(edit, &QLineEdit::textEdited, this, [this] { typing_ = true; });
    // A folder asked for while typing is listed in the background; once it is in, the names
    // typed so far are completed without waiting for the next key. The model says the same
    // whenever a listed folder changes, which is no reason to open a list.
    connect(files, &QFileSystemModel::directoryLoaded, this, &FileNameCompleter::CompleteIn);
}

bool FileNameCompleter::eventFilter(QObject* watched, QEvent* event) {
    // Typing ends when its list is closed (picked, Escape, a click elsewhere) or the person leaves
    // the edit; the list taking the focus while it is open does not end it, nor the list hiding
    // because the keys typed so far match nothing yet (their folder may still be being listed).
    const bool listClosed =
        watched == list_ && event->type() == QEvent::Hide && completionCount() > 0;
    const bool editLeft = watched == edit_ && event->type() == QEvent::FocusOut &&
                          static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason;
    if (listClosed || editLeft) {
        typing_ = false;
    }
    return QCompleter::eventFilter(watched, event);
}

QString FileNameCompleter::Absolute(const QString& path) {
    return QDir::isRelativePath(path) && !path.isEmpty() ? QDir::current().filePath(path) : path;
}

void FileNameCompleter::CompleteIn(const QString& folder) {
    // Only while the edit still holds what was typed: the list is for those keys, not later ones.
    if (typing_ && edit_->hasFocus() && !popup()->isVisible() &&
        edit_->text() == completionPrefix() &&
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

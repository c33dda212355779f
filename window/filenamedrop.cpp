#include "window/filenamedrop.h"

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

namespace staffmerge {
namespace {

// Only the name is taken, so the drop must never look like a move to the file manager, which
// would then delete its file: copy where it offers copying, else link.
Qt::DropAction HarmlessAction(Qt::DropActions possible) {
    if (possible.testFlag(Qt::CopyAction)) {
        return Qt::CopyAction;
    }
    return possible.testFlag(Qt::LinkAction) ? Qt::LinkAction : Qt::IgnoreAction;
}

// The path of the one local file the data names, or an empty text when it names none, a folder,
// or more than one thing.
QString DroppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) {
        return {};
    }
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) {
        return {};
    }
    const QString path = urls.front().toLocalFile();
    if (path.isEmpty() || QFileInfo(path).isDir()) {
        return {};
    }
    return QDir::toNativeSeparators(path);
}

}  // namespace

FileNameDrop::FileNameDrop(QLineEdit* edit, QObject* parent) : QObject(parent), edit_(edit) {}

void FileNameDrop::Watch(QWidget* widget) {
    widget->setAcceptDrops(true);
    widget->installEventFilter(this);
}

bool FileNameDrop::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
        return QObject::eventFilter(watched, event);
    }
    // Enter and move events are move events too; all three carry the data and the actions.
    auto* drop = static_cast<QDropEvent*>(event);
    const QString file = DroppedFile(drop->mimeData());
    const Qt::DropAction action = HarmlessAction(drop->possibleActions());
    // Handled here whatever it is: an edit would otherwise take dropped text as typed text.
    if (file.isEmpty() || action == Qt::IgnoreAction) {
        drop->ignore();
        return true;
    }
    drop->setDropAction(action);
    drop->accept();
    if (type == QEvent::Drop) {
        edit_->setText(file);
    }
    return true;
}

}  // namespace staffmerge

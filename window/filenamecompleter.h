#pragma once

#include <QCompleter>

class QAbstractItemView;
class QFileSystemModel;
class QLineEdit;

namespace staffmerge {

// Completes the names of files and folders as they are typed into an edit. A relative name is
// completed from the current folder and stays relative, as the commands will open it from there.
//
// The list opens only for keys the person typed into the edit that has the focus: a folder that
// changes while they work elsewhere (a Write into it, a file saved there by another program) must
// not open a list that swallows their next click.
class FileNameCompleter final : public QCompleter {
    Q_OBJECT

public:
    // Completes in `edit`, which owns it.
    FileNameCompleter(QFileSystemModel* files, QLineEdit* edit);

    [[nodiscard]] QStringList splitPath(const QString& path) const override;
    [[nodiscard]] QString pathFromIndex(const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The name as the file system model knows it: relative ones start from the current folder.
    [[nodiscard]] static QString Absolute(const QString& path);
    void CompleteIn(const QString& folder);

    QFileSystemModel* files_;
    QLineEdit* edit_;
    // The list, asked for once: asking makes it when there is none, which would call back here.
    QAbstractItemView* list_;
    // Keys were typed and their list has not been shown and closed since: a folder listing that
    // arrives now is the answer to them.
    bool typing_ = false;
};

}  // namespace staffmerge

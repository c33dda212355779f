#pragma once

#include <QCompleter>

class QFileSystemModel;

namespace staffmerge {

// Completes the names of files and folders as they are typed into an edit. A relative name is
// completed from the current folder and stays relative, as the commands will open it from there.
class FileNameCompleter final : public QCompleter {
    Q_OBJECT

public:
    FileNameCompleter(QFileSystemModel* files, QObject* parent);

    [[nodiscard]] QStringList splitPath(const QString& path) const override;
    [[nodiscard]] QString pathFromIndex(const QModelIndex& index) const override;

private:
    // The name as the file system model knows it: relative ones start from the current folder.
    [[nodiscard]] static QString Absolute(const QString& path);
    void CompleteIn(const QString& folder);

    QFileSystemModel* files_;
};

}  // namespace staffmerge

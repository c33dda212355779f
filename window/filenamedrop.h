#pragma once

#include <QObject>
#include <QString>

class QLineEdit;
class QWidget;

namespace staffmerge {

// Lets a file dragged from a file manager name the file of an edit: dropped on the edit, or on
// the grid that the edit's file fills, its path replaces the edit's text. Nothing is read; the
// user still presses Read. Any other drop is refused, so the cursor shows that it has no place.
class FileNameDrop final : public QObject {
    Q_OBJECT

public:
    FileNameDrop(QLineEdit* edit, QObject* parent);

    // Takes drops on `widget` (and on its children that take none of their own).
    void Watch(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_;
};

}  // namespace staffmerge

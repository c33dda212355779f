#include "main/messageboxes.h"

#include <QMessageBox>

#include "errors/displaytext.h"
#include "main/applicationtitle.h"
#include "main/showntext.h"

namespace staffmerge {

void ShowErrorBox(QWidget* window, std::string_view message) {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), ShownText(DisplayText(message)),
                    QMessageBox::Ok, window);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void ShowMessageBox(const QString& text) {
    // Without a parent the box is centred on the screen rather than over the window; exec() still
    // blocks the whole application until OK.
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace staffmerge

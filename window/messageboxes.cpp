#include "window/messageboxes.h"

#include <QMessageBox>

#include "errors/closingfullstop.h"
#include "window/applicationtitle.h"
#include "window/decodefordisplay.h"

namespace staffmerge {

namespace {

// Every box has the application title, one OK and plain text, and blocks until OK is pressed.
void RunBox(QMessageBox::Icon icon, const QString& text, QWidget* parent) {
    QMessageBox box(icon, ApplicationTitle(), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

void ShowErrorBox(QWidget* window, std::string_view message) {
    RunBox(QMessageBox::Critical, DecodeForDisplay(WithClosingFullStop(message)), window);
}

void ShowMessageBox(const QString& text) {
    // Without a parent the box is centred on the screen rather than over the window; exec() still
    // blocks the whole application until OK.
    RunBox(QMessageBox::NoIcon, text, nullptr);
}

}  // namespace staffmerge

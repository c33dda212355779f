#include "window/messageboxes.h"

#include <QLabel>
#include <QMessageBox>

#include "errors/closingfullstop.h"
#include "errors/failure.h"
#include "window/applicationtitle.h"
#include "window/decodefordisplay.h"
#include "window/filenamefromtext.h"

namespace staffmerge {

namespace {

// Every box has the application title, one OK and plain text, and blocks until OK is pressed.
void RunBox(QMessageBox::Icon icon, const QString& text, const QString& secondLine,
            QWidget* parent) {
    QMessageBox box(icon, ApplicationTitle(), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(secondLine);
    // The box gives its second line no format of its own choosing, and it would take a file name
    // that looks like markup for markup.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
        label->setTextFormat(Qt::PlainText);
    }
    box.exec();
}

}  // namespace

void ShowErrorBox(QWidget* window, const Failure& failure) {
    // The window hands the file layer its edits' texts as file names; turned back, they are
    // exactly what was typed.
    const QString fileName =
        failure.fileName ? TextFromShownFileName(*failure.fileName) : QString();
    RunBox(QMessageBox::Critical, DecodeForDisplay(WithClosingFullStop(failure.message)), fileName,
           window);
}

void ShowMessageBox(const QString& text) {
    // Without a parent the box is centred on the screen rather than over the window; exec() still
    // blocks the whole application until OK.
    RunBox(QMessageBox::NoIcon, text, QString(), nullptr);
}

}  // namespace staffmerge

#include <QApplication>
#include <QIcon>

#include "texts/language.h"
#include "translations/catalogue.h"
#include "window/applicationversion.h"
#include "window/mainwindow.h"
#include "window/startfolder.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    staffmerge::SpeakLanguage(staffmerge::UserLanguage());
    staffmerge::SetApplicationVersion();
    staffmerge::MoveToFolderToWorkIn();
    // The icon the desktop entry installs; on Windows the program's own icon resource serves.
    if (const QIcon icon = QIcon::fromTheme(QStringLiteral("staffmerge")); !icon.isNull()) {
        QApplication::setWindowIcon(icon);
    }
    staffmerge::MainWindow fmain;
    fmain.ShowCentred();
    return QApplication::exec();
}

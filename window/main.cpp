#include <QApplication>
#include <QIcon>

#include "window/applicationversion.h"
#include "window/mainwindow.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    staffmerge::SetApplicationVersion();
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("staffmerge")));
    staffmerge::MainWindow fmain;
    fmain.ShowCentred();
    return QApplication::exec();
}

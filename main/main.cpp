#include <QApplication>
#include <QIcon>

#include "main/tfmain.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("staffmerge")));
    staffmerge::Tfmain fmain;
    fmain.ShowCentred();
    return QApplication::exec();
}

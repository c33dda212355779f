#pragma once

#include <QWidget>

#include "main/gridview.h"
#include "main/tablemodel.h"
#include "tablestore/stringtable.h"

class QFrame;
class QLineEdit;
class QPushButton;

namespace staffmerge {

// The one window: three file names, "Read", "Write" and the two tables. It only wires the
// buttons to the commands; the tables are the only state and the hand-over between them.
class Tfmain final : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize kOuterSize{1305, 751};

    explicit Tfmain(QWidget* parent = nullptr);
    ~Tfmain() override;
    Tfmain(const Tfmain&) = delete;
    Tfmain& operator=(const Tfmain&) = delete;

    // Shows the window at its outer size in the middle of the screen.
    void ShowCentred();

    // Read: loads the employee list into Gitter1, then the directory export into Gitter2.
    void Button1Click();
    // Write: writes the merged file from what the tables hold now and says "Fertig".
    void Button2Click();

private:
    void CreateControls();
    void SetFont();

    // Declared first: the views show them for the window's whole life.
    StringTable employees_;
    StringTable directory_;

    QFrame* Panel1;
    GridView* Gitter1;
    QLineEdit* Master;
    QLineEdit* AD;
    QLineEdit* Ziel;
    GridView* Gitter2;
    QPushButton* Button1;
    QPushButton* Button2;

    TableModel* employeesModel_;
    TableModel* directoryModel_;
};

}  // namespace staffmerge

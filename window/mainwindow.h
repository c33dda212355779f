#pragma once

#include <QStringList>
#include <QWidget>

#include "layout/filelayout.h"
#include "tablestore/stringtable.h"
#include "window/backgroundjoin.h"
#include "window/gridview.h"
#include "window/tablemodel.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace staffmerge {

// The one window: the names of the employee list, the directory export and the merged file,
// "Read", "Write" and the two tables. It wires the buttons to the commands; the tables are the
// only state and the hand-over between them. After every Read that changes a table it joins the
// two, so the grids mark the employees the merged file will leave out and the directory rows
// that lose to an earlier one or belong to nobody, and the line below the grids counts them.
//
// Scripts and tests find the widgets by their object names, which the window's users and their
// automation already know: fmain, Panel1, Master, AD, Ziel, Button1, Button2, Gitter1, Gitter2;
// the line of counts, Summary; and the join after a Read, BackgroundJoin. A file whose header
// names its columns is read by those names: the line of counts says so, and the header cells of
// the columns the merge uses say which column of the file they came from.
class MainWindow final : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize kOuterSize{1305, 751};
    static constexpr int kPanelHeight = 41;
    static constexpr int kEmployeeGridWidth = 386;
    // Above and below the text of the line of counts, together.
    static constexpr int kSummaryMargin = 6;
    // Places on the panel, which no layout changes.
    static constexpr QRect kEmployeeListEditPlace{10, 10, 236, 21};
    static constexpr QRect kDirectoryExportEditPlace{270, 10, 226, 21};
    static constexpr QRect kMergedFileEditPlace{515, 10, 246, 21};
    static constexpr QRect kReadButtonPlace{770, 10, 75, 25};
    static constexpr QRect kWriteButtonPlace{875, 10, 75, 25};

    // What each edit names, as its tooltip and its name for screen readers, translated where it
    // is shown: the window is made after the language is chosen, these texts before.
    static constexpr const char* kEmployeeListName =
        QT_TRANSLATE_NOOP("Window", "Mitarbeiterliste");
    static constexpr const char* kDirectoryExportName =
        QT_TRANSLATE_NOOP("Window", "Verzeichnisexport");
    static constexpr const char* kMergedFileName =
        QT_TRANSLATE_NOOP("Window", "Zieldatei (zusammengeführte Mitarbeiter)");

    // `joinWork` does the join after each Read; tests pass one they can hold, release or fail.
    explicit MainWindow(QWidget* parent = nullptr,
                        BackgroundJoin::Work joinWork = BackgroundJoin::RealWork());
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Shows the window at its outer size in the middle of the screen.
    void ShowCentred();

    // Read: loads the employee list into the employee grid, then the directory export into the
    // directory grid, and joins them in the background. The marks and counts of the tables shown
    // before go the moment a table changes, and the join of those tables with them.
    void OnReadClicked();
    // Write: writes the merged file from what the tables hold now and says "Fertig"; it waits
    // for their join if it is still running.
    void OnWriteClicked();

private:
    void CreateControls(BackgroundJoin::Work joinWork);
    // Completion of file names in the edits, and files dropped on the edits and grids.
    void AddFileNameCompletionAndDrops();
    void ApplyEightPointFont();
    // Marks, counts and the join go as soon as a table changes: they spoke of the tables as they
    // were.
    void ForgetJoin();
    // The join of the tables as they are now, once it is done.
    void ShowJoin();
    // The line of counts: the join's figures, when there are any, and how the files shown were
    // laid out, with what was said of the exit dates and why the join merged nobody, if it did.
    void ShowCounts(const QString& figures, const QStringList& furtherNotes = {});
    // The join of the tables shown, as the background join has it or made now.
    [[nodiscard]] std::shared_ptr<const JoinResults> JoinOfTheTables();
    // The rules the tables are joined under: on the key the files' headers give them.
    [[nodiscard]] JoinRules JoinRulesOfTheTables() const;

    StringTable employees_;
    StringTable directory_;
    // The layouts the tables shown were read in.
    FileLayout employeeLayout_;
    FileLayout directoryLayout_;
    BackgroundJoin* join_;

    QFrame* panel_;
    GridView* employeeGrid_;
    QLineEdit* employeeListEdit_;
    QLineEdit* directoryExportEdit_;
    QLineEdit* mergedFileEdit_;
    GridView* directoryGrid_;
    QPushButton* readButton_;
    QPushButton* writeButton_;
    QLabel* summary_;

    TableModel* employeeModel_;
    TableModel* directoryModel_;
};

}  // namespace staffmerge

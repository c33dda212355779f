#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>

#include "testsupport/heldfile.h"
#endif

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSysInfo>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <mutex>
#include <new>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "merge/join.h"
#include "testsupport/fixedlayoutfiles.h"
#include "testsupport/nothreadleft.h"
#include "testsupport/spokenlanguage.h"
#include "testsupport/tempdir.h"
#include "window/backgroundjoin.h"
#include "window/commandrunner.h"
#include "window/filenamefromtext.h"
#include "window/findwidget_test.h"
#include "window/mainwindow.h"
#include "window/placement.h"

namespace staffmerge {
namespace {

using testsupport::NoThreadLeft;
using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

// What a modal message box showed.
struct SeenBox {
    bool seen = false;
    QString title;
    QString text;
    QString secondLine;
    Qt::TextFormat secondLineFormat = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    std::vector<QMessageBox::StandardButton> buttons;
    QRect frame;
    QRect screen;
};

// Runs `action`, during which a modal message box is expected: reads it, runs `whileShown` with
// the box still open, then presses its OK.
SeenBox AnswerBoxDuring(const std::function<void()>& action,
                        const std::function<void()>& whileShown = {}) {
    SeenBox box;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (shown == nullptr || !shown->isVisible()) {
            return;
        }
        poll.stop();
        box.seen = true;
        box.title = shown->windowTitle();
        box.text = shown->text();
        box.secondLine = shown->informativeText();
        if (auto* label = shown->findChild<QLabel*>("qt_msgbox_informativelabel")) {
            box.secondLineFormat = label->textFormat();
        }
        box.icon = shown->icon();
        for (QAbstractButton* button : shown->buttons()) {
            box.buttons.push_back(shown->standardButton(button));
        }
        box.frame = shown->frameGeometry();
        box.screen = shown->screen()->availableGeometry();
        if (whileShown) {
            whileShown();
        }
        shown->button(QMessageBox::Ok)->click();
    });
    poll.start();
    action();
    poll.stop();
    return box;
}

// The title every box of this test program carries: its file name, cut at the first ".".
const QString kTitle = QStringLiteral("staffmerge_window_test");

// Every box has the application title and one OK button; they differ in icon and text, and an
// error box names below its message the file it concerns, if any.
void ExpectBox(const SeenBox& box, QMessageBox::Icon icon, const char* text,
               const QString& secondLine = {}) {
    ASSERT_TRUE(box.seen) << "no box for: " << text;
    EXPECT_EQ(box.text, QString::fromUtf8(text));
    EXPECT_EQ(box.secondLine, secondLine) << text;
    EXPECT_EQ(box.icon, icon);
    EXPECT_EQ(box.title, kTitle);
    EXPECT_EQ(box.buttons, std::vector{QMessageBox::Ok});
}

// Stands between the window and its joins, so that a test orders the events it needs instead of
// waiting for them. Each join meets a gate of its own, numbered from 1 in the order the joins come
// to them. Open, a join runs as it would; closed, it waits there until its own gate opens, so a
// test can let the joins end in any order. A join held at its gate stands for one in the middle of
// a block of rows: told to stop, it goes on to the real join once let through, which gives up at
// once. The gate can also make the next join fail.
class JoinGate {
public:
    // The joins still to come wait at their gates.
    void Close() {
        const std::lock_guard lock(mutex_);
        closed_ = true;
    }
    // Every gate, of the joins waiting and of those to come.
    void Open() {
        {
            const std::lock_guard lock(mutex_);
            closed_ = false;
            for (Held& join : joins_) {
                join.open = true;
            }
        }
        changed_.notify_all();
    }
    // The gate of the `join`th join alone, which must have come to it.
    void Open(int join) {
        {
            const std::lock_guard lock(mutex_);
            joins_.at(static_cast<size_t>(join - 1)).open = true;
        }
        changed_.notify_all();
    }
    void FailNext() {
        const std::lock_guard lock(mutex_);
        failNext_ = true;
    }
    // Until `count` joins in all have come to their gates; false if they have not within seconds.
    [[nodiscard]] bool AwaitJoins(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10),
                                 [&] { return joins_.size() >= static_cast<size_t>(count); });
    }
    // The joins that have come to their gates so far.
    [[nodiscard]] int Joins() {
        const std::lock_guard lock(mutex_);
        return static_cast<int>(joins_.size());
    }
    // Whether the `join`th join has been told to stop.
    [[nodiscard]] bool ToldToStop(int join) {
        const std::lock_guard lock(mutex_);
        return joins_.at(static_cast<size_t>(join - 1)).stop.stop_requested();
    }
    // Whether the `join`th join has ended with a result, rather than giving up or not ending yet.
    [[nodiscard]] bool GaveAResult(int join) {
        const std::lock_guard lock(mutex_);
        return joins_.at(static_cast<size_t>(join - 1)).gaveAResult;
    }

    [[nodiscard]] BackgroundJoin::Work Work(
        WorkerThread::ThreadStarter startThread = WorkerThread::StartThread) {
        return {.join =
                    [this](const StringTable& employees, const StringTable& directory,
                           const JoinRules& rules, const std::stop_token& stop) {
                        return Pass(employees, directory, rules, stop);
                    },
                .startThread = startThread};
    }

private:
    struct Held {
        bool open;
        std::stop_token stop;
        bool gaveAResult = false;
    };

    std::optional<JoinResults> Pass(const StringTable& employees, const StringTable& directory,
                                    const JoinRules& rules, const std::stop_token& stop) {
        std::unique_lock lock(mutex_);
        const size_t join = joins_.size();
        joins_.push_back({.open = !closed_, .stop = stop});
        changed_.notify_all();
        changed_.wait(lock, [&] { return joins_[join].open; });
        if (std::exchange(failNext_, false)) {
            throw std::bad_alloc();
        }
        lock.unlock();
        std::optional<JoinResults> joined = JoinUnlessStopped(employees, directory, stop, rules);
        lock.lock();
        joins_[join].gaveAResult = joined.has_value();
        return joined;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    bool closed_ = false;
    // Every join that has come to its gate, in the order they came.
    std::vector<Held> joins_;
    bool failNext_ = false;
};

class WindowTest : public ::testing::Test {
protected:
    // The window's joins must not wait at a closed gate when it goes.
    ~WindowTest() override { gate.Open(); }
    template <typename T>
    T* Find(const char* name) {
        return FindWidget<T>(window, name);
    }
    QLineEdit* Edit(const char* name) { return Find<QLineEdit>(name); }
    QAbstractItemModel* Model(const char* grid) { return Find<QTableView>(grid)->model(); }
    // The rows the view itself knows of, which lag behind a table whose change it was not told.
    int ShownRows(const char* grid) { return Find<QTableView>(grid)->verticalHeader()->count(); }

    QString Shown(const char* grid, int row, int column) {
        QAbstractItemModel* model = Model(grid);
        return model->data(model->index(row, column)).toString();
    }
    QString Header(const char* grid, int column) {
        return Model(grid)->headerData(column, Qt::Horizontal).toString();
    }

    SeenBox Click(const char* button) {
        return AnswerBoxDuring([&] { Find<QPushButton>(button)->click(); });
    }

    // Points the edits at files in a fresh folder.
    void UseFiles(const std::string& master, const std::string& ad, const std::string& ziel) {
        Edit("Master")->setText(QString::fromStdString(dir.File(master)));
        Edit("AD")->setText(QString::fromStdString(dir.File(ad)));
        Edit("Ziel")->setText(QString::fromStdString(dir.File(ziel)));
    }

    TempDir dir;
    // Before the window, so that it outlives the window's joins.
    JoinGate gate;
    MainWindow window{nullptr, gate.Work()};
};

constexpr char kMaster[] =
    "Firma;Name;Logon\r\n"
    "ACME;Anna Alt;anna\r\n"
    "Beta;J\xFCrgen M\xFCller;juergen\r\n";
// Fifteen fields; the logon is the second, the contacts the last six.
constexpr char kDirectory[] =
    "Name;Logon;a;b;c;d;e;f;g;Department;Job Title;Manager;Telephone;Mobile;SMTP\n"
    "Anna;anna;;;;;;;;Sales;Lead;Chef;0711;0171;anna@example.org\n";

TEST_F(WindowTest, StartsWithDefaultsAndTwoEmptyTables) {
    EXPECT_EQ(window.windowTitle(), "fmain");
    EXPECT_EQ(window.size(), MainWindow::kOuterSize);
    EXPECT_EQ(Edit("Master")->text(), R"(d:\transfer\tarvo\Tarvo mitarbeiter aktuell.csv)");
    EXPECT_EQ(Edit("AD")->text(), R"(d:\transfer\tarvo\ad-benutzer.csv)");
    EXPECT_EQ(Edit("Ziel")->text(), R"(d:\transfer\tarvo\Mitarbeiter.csv)");
    EXPECT_EQ(Find<QPushButton>("Button1")->text(), "Read");
    EXPECT_EQ(Find<QPushButton>("Button2")->text(), "Write");
    const struct {
        const char* name;
        int columns;
    } grids[] = {{"Gitter1", 3}, {"Gitter2", 15}};
    for (const auto& grid : grids) {
        // Five rows: the fixed one as the header, four below it.
        EXPECT_EQ(ShownRows(grid.name), 4) << grid.name;
        EXPECT_EQ(Model(grid.name)->columnCount(), grid.columns) << grid.name;
        EXPECT_TRUE(Find<QTableView>(grid.name)->horizontalHeader()->isVisibleTo(&window));
    }
}

TEST_F(WindowTest, ControlsSitWhereTheLayoutPutsThemInTabOrder) {
    const struct {
        const char* name;
        QRect place;
    } controls[] = {
        {"Master", MainWindow::kEmployeeListEditPlace},
        {"AD", MainWindow::kDirectoryExportEditPlace},
        {"Ziel", MainWindow::kMergedFileEditPlace},
        {"Button1", MainWindow::kReadButtonPlace},
        {"Button2", MainWindow::kWriteButtonPlace},
    };
    for (const auto& control : controls) {
        EXPECT_EQ(Find<QWidget>(control.name)->geometry(), control.place) << control.name;
        EXPECT_EQ(Find<QWidget>(control.name)->parentWidget()->objectName(), "Panel1");
    }

    std::vector<QString> tabOrder;
    QWidget* widget = Edit("Master");
    do {
        if (widget->focusPolicy() & Qt::TabFocus) {
            tabOrder.push_back(widget->objectName());
        }
        widget = widget->nextInFocusChain();
    } while (widget != Edit("Master"));
    const std::vector<QString> expected = {"Master",  "AD",      "Ziel",   "Button1",
                                           "Button2", "Gitter1", "Gitter2"};
    EXPECT_EQ(tabOrder, expected);
}

TEST_F(WindowTest, ResizingGivesGitter2TheRest) {
    window.show();
    for (const QSize size : {QSize(1600, 900), QSize(1000, 500), QSize(1305, 751)}) {
        window.resize(size);
        window.layout()->activate();
        constexpr int kPanel = MainWindow::kPanelHeight;
        constexpr int kLeft = MainWindow::kEmployeeGridWidth;
        // The line of counts keeps its height at the bottom.
        const int summary = Find<QLabel>("Summary")->height();
        const int grids = size.height() - kPanel - summary;
        EXPECT_GT(summary, 0);
        EXPECT_EQ(Find<QFrame>("Panel1")->geometry(), QRect(0, 0, size.width(), kPanel));
        EXPECT_EQ(Find<QWidget>("Gitter1")->geometry(), QRect(0, kPanel, kLeft, grids));
        EXPECT_EQ(Find<QWidget>("Gitter2")->geometry(),
                  QRect(kLeft, kPanel, size.width() - kLeft, grids));
        EXPECT_EQ(Find<QLabel>("Summary")->geometry(),
                  QRect(0, size.height() - summary, size.width(), summary));
        EXPECT_EQ(Edit("Ziel")->geometry(), MainWindow::kMergedFileEditPlace);
    }
}

TEST_F(WindowTest, ReadFillsBothTablesAndWriteSaysFertig) {
    WriteBytes(dir.File("master.csv"), kMaster);
    WriteBytes(dir.File("ad.csv"), kDirectory);
    UseFiles("master.csv", "ad.csv", "out.csv");
    EXPECT_FALSE(Click("Button1").seen);
    // Row count = lines read; the header line is the fixed row.
    ASSERT_EQ(ShownRows("Gitter1"), 2);
    EXPECT_EQ(Header("Gitter1", 2), "Logon");
    EXPECT_EQ(Shown("Gitter1", 0, 1), "Anna Alt");
    EXPECT_EQ(Shown("Gitter1", 1, 1), QString::fromUtf8("Jürgen Müller"));
    ASSERT_EQ(ShownRows("Gitter2"), 1);
    EXPECT_EQ(Header("Gitter2", 14), "SMTP");
    EXPECT_EQ(Shown("Gitter2", 0, 14), "anna@example.org");

    const SeenBox done = Click("Button2");
    ExpectBox(done, QMessageBox::NoIcon, "Fertig");
    EXPECT_LE((done.frame.center() - done.screen.center()).manhattanLength(), 2);
    EXPECT_EQ(ReadBytes(dir.File("out.csv")),
              "Firma;Name;Logon;Department;Job Title;Manager;Telephone;Mobile Phone Number;"
              "Primary SMTP Address\r\n"
              "ACME;Anna Alt;anna;\"Sales\";\"Lead\";\"Chef\";\"0711\";\"0171\";"
              "\"anna@example.org\";\r\n");
}

// Files in the fixed layout whose first lines look like something else are read as they always
// were: Anna is found, and the line of counts says nothing of column names.
TEST_F(WindowTest, ReadKeepsFilesInTheFixedLayout) {
    for (const testsupport::FixedLayoutPair& pair : testsupport::FixedLayoutPairs()) {
        SCOPED_TRACE(pair.name);
        WriteBytes(dir.File("m.csv"), pair.employeeList);
        WriteBytes(dir.File("ad.csv"), pair.directoryExport);
        UseFiles("m.csv", "ad.csv", "out.csv");
        EXPECT_FALSE(Click("Button1").seen);
        const auto* summary = Find<QLabel>("Summary");
        ASSERT_TRUE(QTest::qWaitFor([&] { return summary->text().startsWith("Mitarbeiter:"); }));
        EXPECT_FALSE(summary->text().contains("Spaltennamen")) << summary->text().toStdString();
        ExpectBox(Click("Button2"), QMessageBox::NoIcon, "Fertig");
        EXPECT_EQ(ReadBytes(dir.File("out.csv")), testsupport::kFixedLayoutMerged);
    }
}

// A join that merges nobody says why on the line of notes below the counts, after what is said of
// the columns, and in its tooltip; once someone is merged, it says nothing of it.
TEST_F(WindowTest, SaysWhyNobodyWasMerged) {
    WriteBytes(dir.File("m.csv"), "Firma,Name,sam\r\nACME,Anna Alt,anna\r\n");
    WriteBytes(dir.File("ad.csv"), testsupport::kFixedLayoutExport);
    UseFiles("m.csv", "ad.csv", "out.csv");
    EXPECT_FALSE(Click("Button1").seen);
    const auto* summary = Find<QLabel>("Summary");
    ASSERT_TRUE(QTest::qWaitFor([&] { return summary->text().startsWith("Mitarbeiter:"); }));
    const QString remark =
        QString::fromUtf8("Mitarbeiterliste: Jede Zeile hat, an ';' getrennt, nur ein Feld");
    const QString why = QString::fromUtf8(
        "Niemand zusammengeführt: Mitarbeiterliste scheint die Felder nicht durch ';' zu "
        "trennen, sondern durch Kommas; welche Spalte den Anmeldenamen hält, sagt "
        "--master-column=logon=NAME");
    EXPECT_TRUE(summary->text().endsWith(QLatin1Char('\n') + remark + QStringLiteral("    ") + why))
        << summary->text().toStdString();
    EXPECT_EQ(summary->toolTip(), remark + QLatin1Char('\n') + why);

    WriteBytes(dir.File("m.csv"), testsupport::kFixedLayoutEmployeeList);
    EXPECT_FALSE(Click("Button1").seen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return summary->text().startsWith("Mitarbeiter:"); }));
    EXPECT_FALSE(summary->text().contains(QString::fromUtf8("Niemand")))
        << summary->text().toStdString();
    EXPECT_EQ(summary->toolTip(), QString());
}

// An export that says which accounts may sign in: an unclaimed account that may is tinted and
// counted, a merged employee whose account may not says so, and the merged file is unchanged.
TEST_F(WindowTest, AccountsNobodyClaimsThatMaySignInStandOut) {
    WriteBytes(dir.File("m.csv"), "Firma;Name;Logon\r\nACME;Anna;anna\r\nACME;Bob;bob\r\n");
    WriteBytes(dir.File("ad.csv"),
               "SamAccountName,Name,Enabled,Department\r\nanna,Anna A,True,IT\r\n"
               "bob,Bob B,False,HR\r\nsvc,Service,True,\r\nold,Old,False,\r\n"
               "anna,Anna alt,True,\r\n");
    UseFiles("m.csv", "ad.csv", "out.csv");
    EXPECT_FALSE(Click("Button1").seen);
    const auto* summary = Find<QLabel>("Summary");
    ASSERT_TRUE(QTest::qWaitFor([&] { return summary->text().startsWith("Mitarbeiter:"); }));
    // The enabled duplicate of Anna's account is a duplicate, counted and tinted as one.
    EXPECT_TRUE(summary->text().contains(
        QString::fromUtf8("Verzeichniseinträge ohne Mitarbeiter: 3    Aktive Konten ohne "
                          "Mitarbeiter: 1    Doppelte Anmeldenamen im Verzeichnis: 1")))
        << summary->text().toStdString();
    QAbstractItemModel* employees = Model("Gitter1");
    EXPECT_FALSE(employees->data(employees->index(0, 2), Qt::ToolTipRole).isValid());
    EXPECT_EQ(employees->data(employees->index(1, 2), Qt::ToolTipRole).toString(),
              "Konto deaktiviert");
    EXPECT_FALSE(employees->data(employees->index(1, 2), Qt::BackgroundRole).isValid());
    QAbstractItemModel* directory = Model("Gitter2");
    EXPECT_EQ(directory->data(directory->index(2, 1), Qt::ToolTipRole).toString(),
              "Aktives Konto ohne Mitarbeiter");
    EXPECT_TRUE(directory->data(directory->index(2, 1), Qt::BackgroundRole).isValid());
    EXPECT_EQ(directory->data(directory->index(3, 1), Qt::ToolTipRole).toString(),
              "Kein Mitarbeiter");
    EXPECT_FALSE(directory->data(directory->index(3, 1), Qt::BackgroundRole).isValid());
    EXPECT_TRUE(directory->data(directory->index(4, 1), Qt::ToolTipRole)
                    .toString()
                    .startsWith("Doppelt: Zeile 2 gilt"));
    // The grid shows the status under the file's own name, in a place the merge leaves free.
    EXPECT_EQ(Header("Gitter2", 2), "Enabled");
    ExpectBox(Click("Button2"), QMessageBox::NoIcon, "Fertig");
    EXPECT_EQ(ReadBytes(dir.File("out.csv")),
              "Firma;Name;Logon;Department;Job Title;Manager;Telephone;Mobile Phone Number;"
              "Primary SMTP Address\r\nACME;Anna;anna;\"IT\";\"\";\"\";\"\";\"\";\"\";\r\n"
              "ACME;Bob;bob;\"HR\";\"\";\"\";\"\";\"\";\"\";\r\n");
}

// HR's list says who has left: a leaver merged with an enabled account is tinted in a colour of
// its own and counted, and Ctrl+M shows it with the employees left out; a leaver whose account is
// disabled, or someone still there, is not.
TEST_F(WindowTest, LeaversWhoCanStillSignInStandOut) {
    WriteBytes(dir.File("m.csv"),
               "Logon;Firma;Name;Austrittsdatum;Status\r\nanna;ACME;Anna;2001-01-01;\r\n"
               "bob;ACME;Bob;;Terminated\r\ncarl;ACME;Carl;2999-12-31;aktiv\r\n"
               "dora;ACME;Dora;1.2.2001;\r\neve;ACME;Eve;;\r\n");
    WriteBytes(dir.File("ad.csv"),
               "SamAccountName,Name,Enabled\r\nanna,Anna A,True\r\nbob,Bob B,True\r\n"
               "carl,Carl C,True\r\ndora,Dora D,False\r\n");
    UseFiles("m.csv", "ad.csv", "out.csv");
    EXPECT_FALSE(Click("Button1").seen);
    const auto* summary = Find<QLabel>("Summary");
    ASSERT_TRUE(QTest::qWaitFor([&] { return summary->text().startsWith("Mitarbeiter:"); }));
    EXPECT_TRUE(summary->text().contains(
        QString::fromUtf8("Doppelte Anmeldenamen im Verzeichnis: 0    Ausgetretene mit aktivem "
                          "Konto: 2\n")))
        << summary->text().toStdString();
    QAbstractItemModel* employees = Model("Gitter1");
    // By the list's row, 1 for Anna: the grid shows the header row above its rows.
    const auto toolTip = [&](int row) {
        return employees->data(employees->index(row - 1, 2), Qt::ToolTipRole).toString();
    };
    const auto tint = [&](int row) {
        return employees->data(employees->index(row - 1, 2), Qt::BackgroundRole);
    };
    EXPECT_EQ(toolTip(1), "Ausgetreten am 2001-01-01, Konto aktiv");
    EXPECT_EQ(toolTip(2), QString::fromUtf8("Ausgetreten laut Status „Terminated“, Konto aktiv"));
    EXPECT_TRUE(tint(1).isValid());
    EXPECT_EQ(tint(1), tint(2));
    EXPECT_EQ(toolTip(3), QString());
    EXPECT_FALSE(tint(3).isValid());
    EXPECT_EQ(toolTip(4), "Konto deaktiviert");
    EXPECT_FALSE(tint(4).isValid());
    // Not the red of the employees left out.
    EXPECT_EQ(toolTip(5), "Kein Eintrag im Verzeichnis");
    EXPECT_NE(tint(1), tint(5));
    auto* grid = Find<QTableView>("Gitter1");
    // Ctrl+M's action: the offscreen window takes no key without focus.
    for (QAction* action : grid->actions()) {
        if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_M)) {
            action->trigger();
        }
    }
    QStringList shown;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        shown << grid->model()->data(grid->model()->index(row, 2)).toString();
    }
    EXPECT_EQ(shown, (QStringList{"anna", "bob", "eve"}));
}

// The exports of directory tools, read by their column names: the same merged file as the
// batch command writes, the line of counts says how the export was read and what it lacks, and
// the header cell of a column the merge uses says where it came from.
TEST_F(WindowTest, ReadsExportsByTheirColumnNames) {
    const std::string shapes = STAFFMERGE_EXPORT_SHAPES;
    const struct {
        std::string export_;
        std::string master;
        std::string expected;
        const char* note;
        const char* logonToolTip;
        const char* mailHeader;
        const char* lastRowToolTip;
    } cases[] = {
        {"powershell.csv", "mitarbeiter.csv", "expected.csv",
         "Export nach Spaltennamen, mehrfach benannt: Telefon",
         "Anmeldename: Spalte 1 der Datei, „SamAccountName“", "EmailAddress",
         // The type line counts as line 1, so jmueller's first entry is line 4.
         "Doppelt: Zeile 4 gilt\nEs gilt: jmueller (Müller, Jürgen)"},
        {"ldap.csv", "mitarbeiter.csv", "expected.csv", "Export nach Spaltennamen",
         // The service account is enabled (userAccountControl 512), and nobody's.
         "Anmeldename: Spalte 23 der Datei, „sAMAccountName“", "mail",
         "Aktives Konto ohne Mitarbeiter"},
        {"cloud.csv", "mitarbeiter-upn.csv", "expected-upn.csv",
         "Export nach Spaltennamen, keine Spalte für Vorgesetzter",
         "Anmeldename: Spalte 1 der Datei, „userPrincipalName“", "mail",
         "Aktives Konto ohne Mitarbeiter"},
        {"graph.csv", "mitarbeiter-upn.csv", "expected-graph.csv",
         "Export nach Spaltennamen, keine Spalte für Vorgesetzter",
         "Anmeldename: Spalte 3 der Datei, „UserPrincipalName“", "Mail", nullptr},
        {"okta.csv", "mitarbeiter-upn.csv", "expected-okta.csv", "Export nach Spaltennamen",
         "Anmeldename: Spalte 5 der Datei, „profile.login“", "profile.email", "Kein Mitarbeiter"},
        {"expected.csv", "mitarbeiter.csv", "expected.csv", "Export nach Spaltennamen",
         "Anmeldename: Spalte 3 der Datei, „Logon“", "Primary SMTP Address", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.export_);
        Edit("Master")->setText(QString::fromStdString(shapes + "/" + c.master));
        Edit("AD")->setText(QString::fromStdString(shapes + "/" + c.export_));
        Edit("Ziel")->setText(QString::fromStdString(dir.File("out.csv")));
        EXPECT_FALSE(Click("Button1").seen);
        const auto* summary = Find<QLabel>("Summary");
        ASSERT_TRUE(QTest::qWaitFor([&] { return summary->text().startsWith("Mitarbeiter:"); }));
        // On a line of its own below the counts, all of it shown.
        EXPECT_TRUE(summary->text().endsWith(QLatin1Char('\n') + QString::fromUtf8(c.note)))
            << summary->text().toStdString();
        EXPECT_GE(summary->height(), 2 * summary->fontMetrics().lineSpacing());
        QAbstractItemModel* directory = Model("Gitter2");
        EXPECT_EQ(directory->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(),
                  QString::fromUtf8(c.logonToolTip));
        EXPECT_EQ(Header("Gitter2", 14), c.mailHeader);
        const int last = directory->rowCount() - 1;
        EXPECT_EQ(directory->data(directory->index(last, 1), Qt::ToolTipRole).toString(),
                  c.lastRowToolTip == nullptr ? QString() : QString::fromUtf8(c.lastRowToolTip));
        // The employee list is in the fixed layout: no tooltips.
        EXPECT_FALSE(Model("Gitter1")->headerData(2, Qt::Horizontal, Qt::ToolTipRole).isValid());
        ExpectBox(Click("Button2"), QMessageBox::NoIcon, "Fertig");
        EXPECT_EQ(ReadBytes(dir.File("out.csv")), ReadBytes(shapes + "/" + c.expected));
    }
}

// HR's list keeps the name in parts: the grid shows the name made of them, and its header cell
// says which columns of the file made it.
TEST_F(WindowTest, AnEmployeeListWithItsNameInPartsShowsTheNameMadeOfThem) {
    WriteBytes(dir.File("m.csv"),
               "Logon;Firma;Vorname;Zweiter Vorname;Nachname\r\n"
               "anna;ACME;Anna;;Alt\r\nbob;ACME;Bob;K.;Bau\r\n");
    WriteBytes(dir.File("ad.csv"), testsupport::kFixedLayoutExport);
    UseFiles("m.csv", "ad.csv", "out.csv");
    EXPECT_FALSE(Click("Button1").seen);
    const auto* summary = Find<QLabel>("Summary");
    ASSERT_TRUE(QTest::qWaitFor([&] { return summary->text().startsWith("Mitarbeiter:"); }));
    EXPECT_EQ(Shown("Gitter1", 0, 1), "Anna Alt");
    EXPECT_EQ(Shown("Gitter1", 1, 1), "Bob K. Bau");
    EXPECT_EQ(Header("Gitter1", 1), "Vorname Zweiter Vorname Nachname");
    EXPECT_EQ(Model("Gitter1")->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(),
              QString::fromUtf8("Name: zusammengesetzt aus Spalte 3 der Datei, „Vorname“ + "
                                "Spalte 4 der Datei, „Zweiter Vorname“ + Spalte 5 der Datei, "
                                "„Nachname“"));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return summary->text().endsWith(QStringLiteral("\nMitarbeiterliste nach Spaltennamen"));
    })) << summary->text().toStdString();
}

// HR's list keyed by personnel number: the grid shows the number beside the three, the line
// below the grids says what the files were joined on, and Write takes the entry's logon name.
TEST_F(WindowTest, AListKeyedByPersonnelNumberJoinsOnItAndShowsIt) {
    WriteBytes(dir.File("m.csv"), "Personalnummer;Vorname;Nachname\r\n1002;Anna;Schmidt\r\n");
    WriteBytes(dir.File("ad.csv"),
               "\"SamAccountName\",\"EmployeeID\",\"Department\",\"mail\"\r\n"
               "\"aschmidt\",\"1002\",\"IT\",\"a@x\"\r\n");
    UseFiles("m.csv", "ad.csv", "out.csv");
    EXPECT_FALSE(Click("Button1").seen);
    const auto* summary = Find<QLabel>("Summary");
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return summary->text().contains(QString::fromUtf8("Verknüpft über Personalnummer"));
    })) << summary->text().toStdString();
    EXPECT_EQ(Model("Gitter1")->columnCount(), 4);
    EXPECT_EQ(Header("Gitter1", 3), "Personalnummer");
    EXPECT_EQ(Shown("Gitter1", 0, 3), "1002");
    ExpectBox(Click("Button2"), QMessageBox::NoIcon, "Fertig");
    EXPECT_EQ(
        ReadBytes(dir.File("out.csv")),
        "Firma;Name;Logon;Department;Job Title;Manager;Telephone;Mobile Phone Number;"
        "Primary SMTP Address\r\n;Anna Schmidt;aschmidt;\"IT\";\"\";\"\";\"\";\"\";\"a@x\";\r\n");
}

// A workbook of several sheets says on the line of notes which one was read; beside a
// Windows-1252 export, the merged file is UTF-8 and marked so.
TEST_F(WindowTest, ReadsAWorkbookSaysItsSheetAndWritesOneEncoding) {
    WriteBytes(dir.File("liste.xlsx"),
               ReadBytes(std::string(STAFFMERGE_WORKBOOKS) + "/libreoffice.xlsx"));
    WriteBytes(dir.File("ad.csv"),
               ReadBytes(std::string(STAFFMERGE_EXAMPLES) + "/ad-benutzer.csv"));
    UseFiles("liste.xlsx", "ad.csv", "out.csv");
    EXPECT_FALSE(Click("Button1").seen);
    const auto* summary = Find<QLabel>("Summary");
    ASSERT_TRUE(QTest::qWaitFor([&] { return summary->text().startsWith("Mitarbeiter:"); }));
    EXPECT_TRUE(summary->text().contains(
        QString::fromUtf8("Mitarbeiterliste: Blatt „Mitarbeiter“ gelesen (1 von 3)")))
        << summary->text().toStdString();
    EXPECT_EQ(Shown("Gitter1", 1, 0), QString::fromUtf8("Meier; Söhne KG"));
    ExpectBox(Click("Button2"), QMessageBox::NoIcon, "Fertig");
    const std::string merged = ReadBytes(dir.File("out.csv"));
    EXPECT_TRUE(
        merged.starts_with("\xEF\xBB\xBF"
                           "Firma;Name;Logon;"))
        << merged;
    EXPECT_NE(merged.find("Gro\xC3\x9F"), std::string::npos) << merged;
}

// The byte-order mark Write will put before the merged file is said after Read, on the line of
// notes after what is said of the files and in full in its tooltip, as the batch command says it;
// "Fertig" stays the box's only text. Beside a UTF-8 export nothing is said, for there is no mark.
TEST_F(WindowTest, SaysAfterReadThatTheMergedFileGetsTheByteOrderMark) {
    const QString note =
        QString::fromUtf8("Zieldatei: in UTF-8 mit Byte-Order-Mark, für Excel und Import-Csv");
    const QString detail = QString::fromUtf8(
        "Zieldatei: in UTF-8 mit Byte-Order-Mark geschrieben, damit Excel und Import-Csv es als "
        "UTF-8 lesen");
    WriteBytes(dir.File("liste.xlsx"),
               ReadBytes(std::string(STAFFMERGE_WORKBOOKS) + "/mitarbeiter.xlsx"));
    WriteBytes(dir.File("ansi.csv"),
               ReadBytes(std::string(STAFFMERGE_EXAMPLES) + "/ad-benutzer.csv"));
    WriteBytes(dir.File("utf8.csv"), testsupport::kFixedLayoutExport);
    const auto* summary = Find<QLabel>("Summary");
    for (const bool marked : {true, false}) {
        SCOPED_TRACE(marked ? "Windows-1252 export" : "UTF-8 export");
        UseFiles("liste.xlsx", marked ? "ansi.csv" : "utf8.csv", "out.csv");
        EXPECT_FALSE(Click("Button1").seen);
        ASSERT_TRUE(QTest::qWaitFor([&] { return summary->text().startsWith("Mitarbeiter:"); }));
        if (marked) {
            // The remark on the conversion, whose words differ on Windows, stands before it.
            EXPECT_TRUE(summary->text().endsWith(
                QString::fromUtf8("wie die Arbeitsmappe der anderen Eingabe    ") + note))
                << summary->text().toStdString();
            EXPECT_TRUE(summary->toolTip().endsWith(QLatin1Char('\n') + detail))
                << summary->toolTip().toStdString();
        } else {
            EXPECT_FALSE(summary->text().contains("Byte-Order-Mark"))
                << summary->text().toStdString();
            EXPECT_FALSE(summary->toolTip().contains("Byte-Order-Mark"))
                << summary->toolTip().toStdString();
        }
        ExpectBox(Click("Button2"), QMessageBox::NoIcon, "Fertig");
        EXPECT_EQ(ReadBytes(dir.File("out.csv")).starts_with("\xEF\xBB\xBF"), marked);
    }
}

// A Read that fails on the export keeps the directory a workbook filled before, beside the list
// just read from a Windows-1252 file: the list is made UTF-8 as a Read of both would have made it,
// so that Write puts one encoding into the merged file, with the mark, not two.
TEST_F(WindowTest, AListReadBesideAWorkbookKeptByAFailedReadIsMadeUtf8) {
    WriteBytes(dir.File("ansi.csv"),
               ReadBytes(std::string(STAFFMERGE_EXAMPLES) + "/mitarbeiter.csv"));
    WriteBytes(dir.File("ad.xlsx"),
               ReadBytes(std::string(STAFFMERGE_WORKBOOKS) + "/ad-benutzer.xlsx"));
    WriteBytes(dir.File("old.xls"), ReadBytes(std::string(STAFFMERGE_WORKBOOKS) + "/old.xls"));
    UseFiles("ansi.csv", "ad.xlsx", "out.csv");
    EXPECT_FALSE(Click("Button1").seen);
    Edit("AD")->setText(QString::fromStdString(dir.File("old.xls")));
    ExpectBox(Click("Button1"), QMessageBox::Critical,
              "Alte Excel-Arbeitsmappe (.xls): bitte als .xlsx-Arbeitsmappe "
              "oder als CSV speichern.",
              Edit("AD")->text());
    ExpectBox(Click("Button2"), QMessageBox::NoIcon, "Fertig");
    const std::string merged = ReadBytes(dir.File("out.csv"));
    EXPECT_TRUE(merged.starts_with("\xEF\xBB\xBF")) << merged;
    EXPECT_NE(merged.find("M\xC3\xBCller"), std::string::npos) << merged;
    EXPECT_EQ(merged.find("M\xFCller"), std::string::npos) << merged;
}

TEST_F(WindowTest, MissingSourceShowsErrorAndReadWorksAfterCorrection) {
    WriteBytes(dir.File("master.csv"), kMaster);
    WriteBytes(dir.File("ad.csv"), kDirectory);
    UseFiles("missing.csv", "ad.csv", "out.csv");

    ExpectBox(Click("Button1"), QMessageBox::Critical, "Datei nicht gefunden.",
              Edit("Master")->text());
    EXPECT_EQ(ShownRows("Gitter1"), 4);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    Edit("Master")->setText(QString::fromStdString(dir.File("master.csv")));
    EXPECT_FALSE(Click("Button1").seen);
    EXPECT_EQ(ShownRows("Gitter1"), 2);
    EXPECT_EQ(ShownRows("Gitter2"), 1);
}

TEST_F(WindowTest, FailedReadLeavesEachViewShowingItsTable) {
    WriteBytes(dir.File("master.csv"), kMaster);
    WriteBytes(dir.File("ad.csv"), kDirectory);
    WriteBytes(dir.File("one-line.csv"), "Firma;Name;Logon\r\n");
    UseFiles("master.csv", "ad.csv", "out.csv");
    EXPECT_FALSE(Click("Button1").seen);

    // The employee list loads (one line: the table loses its fixed row), the export is a folder.
    Edit("Master")->setText(QString::fromStdString(dir.File("one-line.csv")));
    Edit("AD")->setText(QString::fromStdString(dir.Path()));
    ExpectBox(Click("Button1"), QMessageBox::Critical, "Dateizugriff verweigert.",
              Edit("AD")->text());
    ASSERT_EQ(ShownRows("Gitter1"), 1);
    EXPECT_TRUE(Find<QTableView>("Gitter1")->horizontalHeader()->isHidden());
    EXPECT_EQ(Shown("Gitter1", 0, 2), "Logon");
    ASSERT_EQ(ShownRows("Gitter2"), 1);
    EXPECT_EQ(Shown("Gitter2", 0, 1), "anna");

    // Write uses the tables as they are: no employee row is left to match.
    ExpectBox(Click("Button2"), QMessageBox::NoIcon, "Fertig");
    EXPECT_EQ(ReadBytes(dir.File("out.csv")),
              "Firma;Name;Logon;Department;Job Title;Manager;Telephone;Mobile Phone Number;"
              "Primary SMTP Address\r\n");
}

TEST_F(WindowTest, Utf16InputShowsItsErrorAndLeavesTheTables) {
    WriteBytes(dir.File("master.csv"), kMaster);
    WriteBytes(dir.File("ad.csv"), kDirectory);
    UseFiles("master.csv", "ad.csv", "out.csv");
    EXPECT_FALSE(Click("Button1").seen);
    for (const char* mark : {"\xFF\xFE", "\xFE\xFF"}) {
        for (const char* edit : {"Master", "AD"}) {
            WriteBytes(dir.File("utf16.csv"), std::string(mark) + std::string("F\0i\0", 4));
            UseFiles("master.csv", "ad.csv", "out.csv");
            Edit(edit)->setText(QString::fromStdString(dir.File("utf16.csv")));
            ExpectBox(Click("Button1"), QMessageBox::Critical,
                      "Datei ist UTF-16-kodiert: bitte als ANSI- oder UTF-8-Text speichern.",
                      Edit(edit)->text());
            EXPECT_EQ(ShownRows("Gitter1"), 2) << edit;
            EXPECT_EQ(Shown("Gitter1", 1, 2), "juergen") << edit;
            EXPECT_EQ(ShownRows("Gitter2"), 1) << edit;
            EXPECT_EQ(Shown("Gitter2", 0, 1), "anna") << edit;
        }
    }
}

TEST_F(WindowTest, FailedWriteShowsErrorNotFertig) {
    UseFiles("master.csv", "ad.csv", "no-such-folder/out.csv");
    ExpectBox(Click("Button2"), QMessageBox::Critical, "Ungültiger Dateiname.",
              Edit("Ziel")->text());
}

TEST_F(WindowTest, WriteRefusesAMergedFileNamedLikeAnInput) {
    WriteBytes(dir.File("master.csv"), kMaster);
    WriteBytes(dir.File("ad.csv"), kDirectory);
    UseFiles("master.csv", "ad.csv", "out.csv");
    EXPECT_FALSE(Click("Button1").seen);
    std::filesystem::create_hard_link(dir.File("ad.csv"), dir.File("ad-link.csv"));
    const struct {
        std::string ziel;
        std::string text;
    } cases[] = {
        {"master.csv", "Die Zieldatei '" + dir.File("master.csv") +
                           "' ist dieselbe Datei wie die Mitarbeiterliste '" +
                           dir.File("master.csv") + "'"},
        // Another name for it.
        {"ad-link.csv", "Die Zieldatei '" + dir.File("ad-link.csv") +
                            "' ist dieselbe Datei wie der Verzeichnisexport '" +
                            dir.File("ad.csv") + "'"},
    };
    for (const auto& c : cases) {
        Edit("Ziel")->setText(QString::fromStdString(dir.File(c.ziel)));
        ExpectBox(Click("Button2"), QMessageBox::Critical, c.text.c_str(), Edit("Ziel")->text());
        EXPECT_EQ(ReadBytes(dir.File("master.csv")), kMaster) << c.ziel;
        EXPECT_EQ(ReadBytes(dir.File("ad.csv")), kDirectory) << c.ziel;
    }
    // Named otherwise, the same tables are written.
    Edit("Ziel")->setText(QString::fromStdString(dir.File("out.csv")));
    ExpectBox(Click("Button2"), QMessageBox::NoIcon, "Fertig");
}

// Names that are not ASCII: a letter of Windows-1252, one outside every 8-bit code page of
// Western Europe, and one outside the Basic Multilingual Plane.
const QString kNotAsciiNames[] = {
    QString::fromUtf8("Müller.csv"),
    QString::fromUtf8("Ωμέγα 名簿.csv"),
    QString::fromUtf8("Liste \U0001F600.csv"),
};

TEST_F(WindowTest, ErrorBoxNamesTheFileExactlyAsTyped) {
    // Looking like markup, or not ASCII: shown as typed all the same.
    std::vector<QString> names = {QStringLiteral("<b>neu.csv")};
    names.insert(names.end(), std::begin(kNotAsciiNames), std::end(kNotAsciiNames));
    for (const QString& name : names) {
        const QString typed = QString::fromStdString(dir.File("")) + name;
        Edit("Master")->setText(typed);
        const SeenBox box = Click("Button1");
        // Windows allows no "<" in a file name (ERROR_INVALID_NAME).
        const bool invalid =
            QSysInfo::productType() == QStringLiteral("windows") && name.contains(u'<');
        ExpectBox(box, QMessageBox::Critical, invalid ? "E/A-Fehler 123." : "Datei nicht gefunden.",
                  typed);
        EXPECT_EQ(box.secondLineFormat, Qt::PlainText);
    }
}

TEST_F(WindowTest, ReadsAndWritesFilesWhoseNamesAreNotAscii) {
    const QString folder = QString::fromStdString(dir.Path()) + u'/';
    for (const QString& name : kNotAsciiNames) {
        // Made and read back by Qt, which knows each system's way with such names, so the test
        // does not lean on the window's own conversion.
        for (const auto& [prefix, bytes] :
             {std::pair{"m ", kMaster}, std::pair{"a ", kDirectory}}) {
            QFile file(folder + prefix + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
            file.write(bytes);
        }
        Edit("Master")->setText(folder + "m " + name);
        Edit("AD")->setText(folder + "a " + name);
        Edit("Ziel")->setText(folder + "z " + name);
        EXPECT_FALSE(Click("Button1").seen) << name.toStdString();
        EXPECT_EQ(Shown("Gitter1", 0, 1), "Anna Alt");
        EXPECT_EQ(Shown("Gitter2", 0, 14), "anna@example.org");
        ExpectBox(Click("Button2"), QMessageBox::NoIcon, "Fertig");
        QFile merged(folder + "z " + name);
        ASSERT_TRUE(merged.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_TRUE(merged.readAll().startsWith("Firma;Name;Logon;Department;"));
    }
}

#if defined(Q_OS_WIN)
TEST_F(WindowTest, OnWindowsTheDefaultNamesAreADriveFoldersAndAFile) {
    const std::filesystem::path name = FileNameFromText(Edit("Master")->text());
    EXPECT_EQ(name.root_name().wstring(), L"d:");
    EXPECT_EQ(name.parent_path().wstring(), L"d:\\transfer\\tarvo");
    EXPECT_EQ(name.filename().wstring(), L"Tarvo mitarbeiter aktuell.csv");

    // A name of that form, backslashes and all, reaches the file in its folder.
    ASSERT_TRUE(std::filesystem::create_directory(dir.File("sub")));
    WriteBytes(dir.File("sub/master.csv"), kMaster);
    WriteBytes(dir.File("sub/ad.csv"), kDirectory);
    const QString folder = QString::fromStdString(dir.File("sub")).replace(u'/', u'\\');
    Edit("Master")->setText(folder + "\\master.csv");
    Edit("AD")->setText(folder + "\\ad.csv");
    EXPECT_FALSE(Click("Button1").seen);
    EXPECT_EQ(ShownRows("Gitter1"), 2);
    EXPECT_EQ(ShownRows("Gitter2"), 1);
}

TEST_F(WindowTest, OnWindowsAFileHeldOpenForWritingElsewhereIsASharingViolation) {
    WriteBytes(dir.File("master.csv"), kMaster);
    WriteBytes(dir.File("ad.csv"), kDirectory);
    WriteBytes(dir.File("out.csv"), "alt");
    UseFiles("master.csv", "ad.csv", "out.csv");
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const struct {
        const char* edit;
        const char* button;
    } cases[] = {{"Master", "Button1"}, {"AD", "Button1"}, {"Ziel", "Button2"}};
    for (const auto& c : cases) {
        const testsupport::HeldFile writer(Edit(c.edit)->text().toStdWString(), GENERIC_WRITE,
                                           kShareAll);
        ASSERT_TRUE(writer.IsOpen()) << c.edit;
        ExpectBox(Click(c.button), QMessageBox::Critical, "E/A-Fehler 32.", Edit(c.edit)->text());
    }
    EXPECT_EQ(ReadBytes(dir.File("out.csv")), "alt") << "nothing reached the held file";
}
#endif

// What a grid shows of its table that a user chose: which table (its size and a cell deep in it),
// what is selected and where the cursor is. The scroll position is left out: it follows the
// layout, which a window system may still be settling when a box opens over the window.
struct ViewState {
    int rows;
    QString cell;
    QItemSelection selection;
    QModelIndex current;
    bool operator==(const ViewState&) const = default;
};

ViewState StateOf(QTableView* view) {
    QAbstractItemModel* model = view->model();
    return {model->rowCount(), model->data(model->index(model->rowCount() - 1, 1)).toString(),
            view->selectionModel()->selection(), view->currentIndex()};
}

TEST_F(WindowTest, FailedReadKeepsWhatTheGridsShowOfTablesItDidNotChange) {
    std::string master = "Firma;Name;Logon\n";
    std::string directory = "Name;Logon\n";
    for (int row = 1; row <= 300; ++row) {
        master += "ACME;Person " + std::to_string(row) + ";p" + std::to_string(row) + "\n";
        directory += "Person;p" + std::to_string(row) + "\n";
    }
    WriteBytes(dir.File("master.csv"), master);
    WriteBytes(dir.File("ad.csv"), directory);
    WriteBytes(dir.File("short.csv"), "Firma;Name;Logon\nACME;Anna;anna\n");
    UseFiles("master.csv", "ad.csv", "out.csv");
    window.show();
    EXPECT_FALSE(Click("Button1").seen);
    // The marks come from the join in the background and repaint the grids when they arrive; on a
    // slow machine that can be during the next Read's error box, so the state is taken after them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Find<QLabel>("Summary")->text().isEmpty(); }));
    for (const char* name : {"Gitter1", "Gitter2"}) {
        QTableView* grid = Find<QTableView>(name);
        QAbstractItemModel* model = grid->model();
        grid->setCurrentIndex(model->index(120, 1));
        grid->selectionModel()->select(QItemSelection(model->index(118, 0), model->index(120, 1)),
                                       QItemSelectionModel::ClearAndSelect);
        grid->verticalScrollBar()->setValue(110);
        grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    }
    const ViewState employees = StateOf(Find<QTableView>("Gitter1"));
    const ViewState directoryShown = StateOf(Find<QTableView>("Gitter2"));
    ASSERT_EQ(employees.selection.size(), 1);
    ASSERT_EQ(employees.rows, 300);

    // The employee list fails: neither table changes, nor what either grid shows.
    Edit("Master")->setText(QString::fromStdString(dir.File("missing.csv")));
    ExpectBox(Click("Button1"), QMessageBox::Critical, "Datei nicht gefunden.",
              Edit("Master")->text());
    EXPECT_EQ(StateOf(Find<QTableView>("Gitter1")), employees);
    EXPECT_EQ(StateOf(Find<QTableView>("Gitter2")), directoryShown);

    // The export fails: the employee table changed and its grid starts afresh; the other stays.
    Edit("Master")->setText(QString::fromStdString(dir.File("short.csv")));
    Edit("AD")->setText(QString::fromStdString(dir.File("missing.csv")));
    ExpectBox(Click("Button1"), QMessageBox::Critical, "Datei nicht gefunden.", Edit("AD")->text());
    EXPECT_EQ(ShownRows("Gitter1"), 1);
    EXPECT_TRUE(Find<QTableView>("Gitter1")->selectionModel()->selection().isEmpty());
    EXPECT_EQ(StateOf(Find<QTableView>("Gitter2")), directoryShown);
}

// Where the window was at the moment it was shown, and whether it moved or changed size after.
class ShownPlace : public QObject {
public:
    explicit ShownPlace(QWidget* window) : window_(window) { window->installEventFilter(this); }

    std::optional<QRect> frameWhenShown;
    int movesAfter = 0;
    int resizesAfter = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_) {
            if (event->type() == QEvent::Show && !frameWhenShown) {
                frameWhenShown = window_->frameGeometry();
            } else if (frameWhenShown && event->type() == QEvent::Move) {
                ++movesAfter;
            } else if (frameWhenShown && event->type() == QEvent::Resize) {
                ++resizesAfter;
            }
        }
        return false;
    }

private:
    QWidget* window_;
};

TEST_F(WindowTest, ShowsAtItsOuterSizeInTheMiddleOfTheScreenAtOnce) {
    // Somewhere else first, so that only ShowCentred can bring it to its size and place.
    window.resize(400, 300);
    window.move(150, 100);
    const ShownPlace place(&window);
    window.ShowCentred();
    QApplication::processEvents();
    const QRect centred = CentredOn(window.screen()->availableGeometry(), MainWindow::kOuterSize);
    ASSERT_TRUE(place.frameWhenShown.has_value());
    EXPECT_EQ(*place.frameWhenShown, centred);
    EXPECT_EQ(place.movesAfter, 0);
    EXPECT_EQ(place.resizesAfter, 0);
    EXPECT_EQ(window.frameGeometry(), centred);
    // Never larger than the screen: the test's screen is smaller than the window's own size.
    const QRect screen = window.screen()->availableGeometry();
    ASSERT_LT(screen.width(), MainWindow::kOuterSize.width());
    EXPECT_TRUE(screen.contains(window.frameGeometry()));
}

TEST(MainWindow, ClosesRightAfterAReadWithoutTouchingFreedTables) {
    // Big enough that the employee list's buffer is given back to the system when freed, so a
    // late read of it crashes even without the sanitizers.
    std::string master = "Firma;Name;Logon\r\n";
    for (int row = 1; row < 100000; ++row) {
        master += "ACME;Person " + std::to_string(row) + ";p" + std::to_string(row) + "\r\n";
    }
    TempDir dir;
    WriteBytes(dir.File("master.csv"), master);
    WriteBytes(dir.File("ad.csv"), kDirectory);
    {
        MainWindow window;
        window.findChild<QLineEdit*>("Master")->setText(
            QString::fromStdString(dir.File("master.csv")));
        window.findChild<QLineEdit*>("AD")->setText(QString::fromStdString(dir.File("ad.csv")));
        window.show();
        window.OnReadClicked();
        EXPECT_EQ(window.findChild<QTableView*>("Gitter1")->verticalHeader()->count(), 99999);
        // Taken down with the views' layout still pending, so they ask the tables once more.
    }
}

TEST(RunCommand, UnexpectedFailuresAreShownNotThrown) {
    const struct {
        std::function<void()> command;
        const char* shown;
    } cases[] = {
        {[] { throw std::bad_alloc(); }, "Nicht genug Arbeitsspeicher."},
        {[] { throw std::out_of_range("Zeile"); }, "Interner Fehler: Zeile."},
    };
    for (const auto& c : cases) {
        bool finished = true;
        ExpectBox(AnswerBoxDuring([&] { finished = RunCommand(nullptr, c.command); }),
                  QMessageBox::Critical, c.shown);
        EXPECT_FALSE(finished);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_TRUE(RunCommand(nullptr, [] {}));
}

// Each case of the marks once: merged, unmatched and empty logon names among the employees;
// duplicates, a service account nobody claims and an empty name in the export.
constexpr char kReconcileMaster[] =
    "Firma;Name;Logon\r\n"
    "ACME;Anna Alt;anna\r\n"    // table row 1: merged
    "ACME;Bert Neu;bert\r\n"    // 2: no entry
    "ACME;Ohne Namen;\r\n"      // 3: an empty logon name is never merged
    "ACME;Dora Dorn;dora\r\n";  // 4: merged with the first of two entries
constexpr char kReconcileDirectory[] =
    "Name;Logon;a;b;c;d;e;f;g;Department;Job Title;Manager;Telephone;Mobile;SMTP\r\n"
    "Anna;anna\r\n"       // table row 1
    "Dora;dora\r\n"       // 2
    "Dora alt;dora\r\n"   // 3: loses to row 2
    "Dienst;svc\r\n"      // 4: nobody's: a tooltip but no tint, service accounts are many
    ";\r\n"               // 5: no name, no duplicate, nobody's
    "Anna alt;anna\r\n";  // 6: loses to row 1

class MarksTest : public WindowTest {
protected:
    // Each model row's tooltip, "" for an unmarked row, with "+" before it where the row is
    // tinted; the text colour is always the palette's.
    std::vector<QString> Marks(const char* grid) {
        QAbstractItemModel* model = Model(grid);
        std::vector<QString> marks;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex cell = model->index(row, 1);
            const QString tip = model->data(cell, Qt::ToolTipRole).toString();
            const bool tinted = model->data(cell, Qt::BackgroundRole).isValid();
            EXPECT_FALSE(tinted && tip.isEmpty()) << grid << " row " << row;
            EXPECT_FALSE(model->data(cell, Qt::ForegroundRole).isValid());
            marks.push_back(tinted ? '+' + tip : tip);
        }
        return marks;
    }

    QString Summary() { return Find<QLabel>("Summary")->text(); }

    // Read, and the join that follows it in the background.
    SeenBox ReadAndJoin() {
        const SeenBox box = Click("Button1");
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Summary().isEmpty(); }));
        return box;
    }

    const QString none;
    const QString leftOut = QStringLiteral("+Kein Eintrag im Verzeichnis");
    const QString nobodys = QStringLiteral("Kein Mitarbeiter");

    // The colour the grid paints in the middle of a model row, right of the short first cell.
    QColor Painted(const char* grid, int row) {
        auto* view = Find<QTableView>(grid);
        const QImage image = view->viewport()->grab().toImage();
        return image.pixelColor(view->columnViewportPosition(0) + 110,
                                view->rowViewportPosition(row) + view->rowHeight(row) / 2);
    }
};

TEST_F(MarksTest, ReadMarksAndCountsTheTablesAsTheyStandBeforeAnyWrite) {
    WriteBytes(dir.File("master.csv"), kReconcileMaster);
    WriteBytes(dir.File("ad.csv"), kReconcileDirectory);
    WriteBytes(dir.File("bert.csv"), "Firma;Name;Logon\r\nACME;Bert Neu;bert\r\n");
    UseFiles("master.csv", "ad.csv", "out.csv");
    EXPECT_EQ(Summary(), "");
    EXPECT_EQ(Marks("Gitter1"), (std::vector{none, none, none, none}));

    EXPECT_FALSE(ReadAndJoin().seen);
    // The rows that count by their line in the file, the header being line 1, and by their names.
    const std::vector<QString> directoryMarks{
        none,    none,    "+Doppelt: Zeile 3 gilt\nEs gilt: dora (Dora)",
        nobodys, nobodys, "+Doppelt: Zeile 2 gilt\nEs gilt: anna (Anna)"};
    EXPECT_EQ(Marks("Gitter1"), (std::vector{none, leftOut, leftOut, none}));
    EXPECT_EQ(Marks("Gitter2"), directoryMarks);
    // The batch command's summary, in its words.
    const QString counted = QString::fromUtf8(
        "Mitarbeiter: 4    Zusammengeführt: 2    Ohne Verzeichniseintrag: 2    "
        "davon mit ähnlichem Anmeldenamen: 0    Verzeichniseinträge ohne Mitarbeiter: 4    "
        "Doppelte Anmeldenamen im Verzeichnis: 2");
    EXPECT_EQ(Summary(), counted);

    // Write changes no table, so nothing of it.
    ExpectBox(Click("Button2"), QMessageBox::NoIcon, "Fertig");
    EXPECT_EQ(Summary(), counted);

    // An employee list that fails changes no table: marks and counts stay.
    Edit("Master")->setText(QString::fromStdString(dir.File("missing.csv")));
    ExpectBox(Click("Button1"), QMessageBox::Critical, "Datei nicht gefunden.",
              Edit("Master")->text());
    EXPECT_EQ(Summary(), counted);
    EXPECT_EQ(Marks("Gitter1"), (std::vector{none, leftOut, leftOut, none}));

    // The employee list loads and the export fails: the new list against the export still shown.
    Edit("Master")->setText(QString::fromStdString(dir.File("bert.csv")));
    Edit("AD")->setText(QString::fromStdString(dir.File("missing.csv")));
    ExpectBox(ReadAndJoin(), QMessageBox::Critical, "Datei nicht gefunden.", Edit("AD")->text());
    EXPECT_EQ(Marks("Gitter1"), (std::vector{leftOut}));
    EXPECT_EQ(Marks("Gitter2"), (std::vector<QString>{nobodys, nobodys, directoryMarks[2], nobodys,
                                                      nobodys, directoryMarks[5]}));
    EXPECT_EQ(Summary(), QString::fromUtf8("Mitarbeiter: 1    Zusammengeführt: 0    "
                                           "Ohne Verzeichniseintrag: 1    "
                                           "davon mit ähnlichem Anmeldenamen: 0    "
                                           "Verzeichniseinträge ohne Mitarbeiter: 6    "
                                           "Doppelte Anmeldenamen im Verzeichnis: 2\n"
                                           "Niemand zusammengeführt: kein Anmeldename aus Spalte "
                                           "3 „Logon“ von Mitarbeiterliste steht in Spalte 2 "
                                           "„Logon“ von Export"));
}

// Opens the grid's context menu on model row `row`, as a right click there does, and chooses the
// entry `entry`; returns the entries the menu offered.
QStringList ChooseFromContextMenu(QTableView* grid, int row, const QString& entry) {
    QStringList offered;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        poll.stop();
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isVisible()) {
                offered << action->text();
                chosen = action->text() == entry ? action : chosen;
            }
        }
        menu->close();
        if (chosen != nullptr) {
            chosen->trigger();
        }
    });
    poll.start();
    const QRect cell = grid->visualRect(grid->model()->index(row, 1));
    QContextMenuEvent click(QContextMenuEvent::Mouse, cell.center(),
                            grid->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(grid->viewport(), &click);
    poll.stop();
    return offered;
}

TEST_F(MarksTest, TheMenuOfALosingEntryGoesToTheEntryThatCounts) {
    WriteBytes(dir.File("master.csv"), kReconcileMaster);
    WriteBytes(dir.File("ad.csv"), kReconcileDirectory);
    UseFiles("master.csv", "ad.csv", "out.csv");
    window.show();
    EXPECT_FALSE(ReadAndJoin().seen);
    auto* grid = Find<QTableView>("Gitter2");
    const QStringList plain{QStringLiteral("Nur markierte Zeilen")};
    const QStringList losing{QStringLiteral("Nur markierte Zeilen"),
                             QStringLiteral("Zur geltenden Zeile")};

    // Rows 0 and 3 count or belong to nobody: no such entry. Row 5 loses to table row 1.
    EXPECT_EQ(ChooseFromContextMenu(grid, 0, {}), plain);
    EXPECT_EQ(ChooseFromContextMenu(grid, 3, {}), plain);
    EXPECT_EQ(ChooseFromContextMenu(grid, 5, "Zur geltenden Zeile"), losing);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(grid->selectionModel()->selectedRows(), QModelIndexList{grid->model()->index(0, 0)});

    // With only the marked rows shown, the entry that counts is not among them: every row shows.
    Find<QTableView>("Gitter2")->findChild<QAction*>("RowsShown")->trigger();
    ASSERT_EQ(grid->model()->rowCount(), 4);
    // Model row 0 is table row 3, which loses to table row 2.
    EXPECT_EQ(ChooseFromContextMenu(grid, 0, "Zur geltenden Zeile"),
              (QStringList{QStringLiteral("Alle Zeilen"), QStringLiteral("Zur geltenden Zeile")}));
    EXPECT_EQ(grid->model()->rowCount(), 6);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(Shown("Gitter2", grid->currentIndex().row(), 0), "Dora");
}

TEST_F(MarksTest, ALeftOutRowSaysItsHintCountsItAndItsMenuGoesToTheEntry) {
    // Windows-1252, as the grids decode it: the hint's logon name is shown the same way.
    WriteBytes(dir.File("master.csv"),
               "Firma;Name;Logon\r\nACME;Anna Alt;anna\r\nACME;J\xfcrgen M\xfcller;JM\xdcLLER\r\n"
               "ACME;J. M\xfcller;jm\xfcller\r\n");
    WriteBytes(dir.File("ad.csv"),
               "Name;Logon\r\nAnna;anna\r\nDienst;svc\r\nM\xfcller;jm\xfcller\r\n"
               "M\xfcller 2;FIRMA\\jm\xfcller\r\n");
    UseFiles("master.csv", "ad.csv", "out.csv");
    window.show();
    EXPECT_FALSE(ReadAndJoin().seen);
    EXPECT_EQ(Marks("Gitter1"),
              (std::vector<QString>{none,
                                    QStringLiteral(u"+Kein Eintrag im Verzeichnis\nfast "
                                                   u"gleich: jmüller, Zeile 4, nur "
                                                   u"Gross-/Kleinschreibung, und 1 weiterer"),
                                    none}));
    EXPECT_TRUE(Summary().contains(
        QStringLiteral(u"Ohne Verzeichniseintrag: 1    davon mit ähnlichem Anmeldenamen: 1    ")))
        << Summary().toStdString();

    auto* employees = Find<QTableView>("Gitter1");
    auto* entries = Find<QTableView>("Gitter2");
    const QString toEntry = QStringLiteral(u"Zum ähnlichen Eintrag");
    EXPECT_EQ(ChooseFromContextMenu(employees, 0, {}),
              QStringList{QStringLiteral("Nur markierte Zeilen")});
    // Another employee claims the entry the hint names, so it is not among the marked entries
    // shown alone: all rows show.
    entries->findChild<QAction*>("RowsShown")->trigger();
    EXPECT_EQ(ChooseFromContextMenu(employees, 1, toEntry),
              (QStringList{QStringLiteral("Nur markierte Zeilen"), toEntry}));
    EXPECT_EQ(entries->model()->rowCount(), 4);
    EXPECT_EQ(entries->currentIndex().row(), 2);
    EXPECT_EQ(entries->selectionModel()->selectedRows(),
              QModelIndexList{entries->model()->index(2, 0)});
    // The grid takes the window's focus; whether the window itself is active is the platform's.
    EXPECT_EQ(entries->window()->focusWidget(), entries);
}

TEST_F(MarksTest, TintsStayReadableOnLightAndDarkPalettes) {
    WriteBytes(dir.File("master.csv"), kReconcileMaster);
    WriteBytes(dir.File("ad.csv"), kReconcileDirectory);
    UseFiles("master.csv", "ad.csv", "out.csv");
    window.show();
    EXPECT_FALSE(ReadAndJoin().seen);

    const struct {
        const char* what;
        QColor base;
        QColor text;
    } palettes[] = {
        {"light", QColor(255, 255, 255), QColor(0, 0, 0)},
        {"dark", QColor(30, 30, 30), QColor(240, 240, 240)},
    };
    for (const auto& p : palettes) {
        for (const char* grid : {"Gitter1", "Gitter2"}) {
            QPalette palette = Find<QTableView>(grid)->palette();
            palette.setColor(QPalette::Base, p.base);
            palette.setColor(QPalette::AlternateBase, p.base);
            palette.setColor(QPalette::Text, p.text);
            Find<QTableView>(grid)->setPalette(palette);
        }
        const QColor plain = Painted("Gitter1", 0);
        const QColor unmatched = Painted("Gitter1", 1);
        const QColor duplicate = Painted("Gitter2", 2);
        EXPECT_EQ(plain, p.base) << p.what;
        EXPECT_EQ(Painted("Gitter2", 3), p.base) << p.what << ": an unclaimed row stays plain";
        // Red over the base, grey over the base: each a visible change of the base's own
        // colour, kept far from the text's lightness.
        EXPECT_GT(unmatched.red() - unmatched.green(), 20) << p.what;
        EXPECT_EQ(duplicate.red(), duplicate.green()) << p.what;
        EXPECT_GT(std::abs(duplicate.lightness() - p.base.lightness()), 15) << p.what;
        for (const QColor& tint : {unmatched, duplicate}) {
            EXPECT_GT(std::abs(tint.lightness() - p.text.lightness()), 120) << p.what;
        }
    }
}

// Reads and Writes while the join of an earlier Read is still running, held at the gate.
struct WindowTexts {
    const char* label;
    Language language;
    const char* employeeListEdit;  // its tooltip and accessible name
    const char* notFound;
    const char* counts;
    const char* leftOut;
    const char* onlyMarkedRows;
    const char* done;
};

// Names a case by its language where a test's parameter is shown.
void PrintTo(const WindowTexts& texts, std::ostream* out) {
    *out << texts.label;
}

// The language is spoken before the window of WindowTest is made, as main does: bases are made
// in order.
class LanguageTest : private testsupport::SpokenLanguage,
                     public MarksTest,
                     public ::testing::WithParamInterface<WindowTexts> {
protected:
    LanguageTest() : SpokenLanguage(GetParam().language) {}
};

TEST_P(LanguageTest, BoxesCountsMarksAndMenusSpeakIt) {
    const WindowTexts& texts = GetParam();
    EXPECT_EQ(Edit("Master")->toolTip(), QString::fromUtf8(texts.employeeListEdit));
    EXPECT_EQ(Edit("Master")->accessibleName(), QString::fromUtf8(texts.employeeListEdit));
    WriteBytes(dir.File("master.csv"), kReconcileMaster);
    WriteBytes(dir.File("ad.csv"), kReconcileDirectory);
    UseFiles("missing.csv", "ad.csv", "out.csv");
    ExpectBox(Click("Button1"), QMessageBox::Critical, texts.notFound, Edit("Master")->text());

    Edit("Master")->setText(QString::fromStdString(dir.File("master.csv")));
    EXPECT_FALSE(ReadAndJoin().seen);
    EXPECT_EQ(Summary(), QString::fromUtf8(texts.counts));
    EXPECT_EQ(Marks("Gitter1")[1], QString::fromUtf8(texts.leftOut));
    EXPECT_EQ(Find<QTableView>("Gitter2")->findChild<QAction*>("RowsShown")->text(),
              QString::fromUtf8(texts.onlyMarkedRows));
    ExpectBox(Click("Button2"), QMessageBox::NoIcon, texts.done);
}

INSTANTIATE_TEST_SUITE_P(
    BothLanguages, LanguageTest,
    ::testing::Values(
        WindowTexts{
            "German", Language::kGerman, "Mitarbeiterliste", "Datei nicht gefunden.",
            "Mitarbeiter: 4    Zusammengeführt: 2    Ohne Verzeichniseintrag: 2    "
            "davon mit ähnlichem Anmeldenamen: 0    Verzeichniseinträge ohne Mitarbeiter: 4    "
            "Doppelte Anmeldenamen im Verzeichnis: 2",
            "+Kein Eintrag im Verzeichnis", "Nur markierte Zeilen", "Fertig"},
        WindowTexts{"English", Language::kEnglish, "Employee list", "File not found.",
                    "Employees: 4    Merged: 2    Without a directory entry: 2    "
                    "of those with a similar logon name: 0    "
                    "Directory entries without an employee: 4    "
                    "Duplicate logon names in the directory: 2",
                    "+No directory entry", "Only marked rows", "Done"}),
    [](const ::testing::TestParamInfo<WindowTexts>& param) { return param.param.label; });

class JoinOrderTest : public MarksTest {
protected:
    BackgroundJoin* Joins() { return Find<BackgroundJoin>("BackgroundJoin"); }
    // Until the joins let go of all but `held`, each one's end shown or dropped.
    bool JoinsSettle(int held) {
        return QTest::qWaitFor([&] { return Joins()->JoinsHeld() == held; });
    }
    QString Counted(int employees, int merged) {
        return QString::fromUtf8("Mitarbeiter: %1    Zusammengeführt: %2    ")
            .arg(employees)
            .arg(merged);
    }

    void SetUp() override {
        WriteBytes(dir.File("master.csv"), kReconcileMaster);
        WriteBytes(dir.File("ad.csv"), kReconcileDirectory);
        // Against the same export: both merged, where the first list's rows 1 and 4 were.
        WriteBytes(dir.File("two.csv"), "Firma;Name;Logon\r\nACME;Dora;dora\r\nACME;Anna;anna\r\n");
        // Row 1 has no entry; the first list's marks would point at rows 2 and 3.
        WriteBytes(dir.File("three.csv"),
                   "Firma;Name;Logon\r\nACME;Xaver;xaver\r\nACME;Anna;anna\r\nACME;Dora;dora\r\n");
        UseFiles("master.csv", "ad.csv", "out.csv");
    }
};

TEST_F(JoinOrderTest, OfTwoReadsBackToBackOnlyTheSecondsJoinIsShown) {
    gate.Close();
    EXPECT_FALSE(Click("Button1").seen);
    ASSERT_TRUE(gate.AwaitJoins(1));
    Edit("Master")->setText(QString::fromStdString(dir.File("two.csv")));
    // The first join is retired, not waited for: it is still held at its gate.
    EXPECT_FALSE(Click("Button1").seen);
    ASSERT_TRUE(gate.AwaitJoins(2));
    EXPECT_EQ(Joins()->JoinsHeld(), 2);
    EXPECT_EQ(Summary(), "");

    // The current join ends first and is shown.
    gate.Open(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Summary().isEmpty(); }));
    const QString shown = Summary();
    EXPECT_TRUE(shown.startsWith(Counted(2, 2))) << shown.toStdString();
    EXPECT_EQ(Marks("Gitter1"), (std::vector{none, none}));

    // The retired join ends last, the order in which its end could be taken for the current
    // one's: it is dropped, and what is shown stays.
    gate.Open(1);
    ASSERT_TRUE(JoinsSettle(1));
    EXPECT_TRUE(Joins()->HasCurrent());
    EXPECT_EQ(Summary(), shown);
    EXPECT_EQ(Marks("Gitter1"), (std::vector{none, none}));
    EXPECT_EQ(gate.Joins(), 2);
}

TEST_F(JoinOrderTest, ARetiredJoinIsToldToStopAndGivesUpWithoutJoiningItsRows) {
    gate.Close();
    EXPECT_FALSE(Click("Button1").seen);
    ASSERT_TRUE(gate.AwaitJoins(1));
    EXPECT_FALSE(gate.ToldToStop(1));
    Edit("Master")->setText(QString::fromStdString(dir.File("two.csv")));
    EXPECT_FALSE(Click("Button1").seen);
    ASSERT_TRUE(gate.AwaitJoins(2));
    // The tables it joins are no longer shown: the first join is told to stop the moment the
    // second Read retires it, the current one is not.
    EXPECT_TRUE(gate.ToldToStop(1));
    EXPECT_FALSE(gate.ToldToStop(2));

    // Let through, the retired join ends without a result, and is let go of.
    gate.Open(1);
    ASSERT_TRUE(JoinsSettle(1));
    EXPECT_FALSE(gate.GaveAResult(1));
    EXPECT_EQ(Summary(), "");

    gate.Open(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Summary().isEmpty(); }));
    EXPECT_TRUE(Summary().startsWith(Counted(2, 2))) << Summary().toStdString();
    EXPECT_TRUE(gate.GaveAResult(2));
    EXPECT_FALSE(gate.ToldToStop(2));
}

TEST_F(JoinOrderTest, AReadThatFailsHalfwayShowsNothingOfThePendingJoinEvenOnlyMarkedRows) {
    EXPECT_FALSE(ReadAndJoin().seen);
    Find<QTableView>("Gitter1")->findChild<QAction*>("RowsShown")->trigger();
    ASSERT_EQ(Marks("Gitter1"), (std::vector{leftOut, leftOut}));

    // The same tables read again: their join is held; then a list loads and the export fails.
    gate.Close();
    EXPECT_FALSE(Click("Button1").seen);
    Edit("Master")->setText(QString::fromStdString(dir.File("three.csv")));
    Edit("AD")->setText(QString::fromStdString(dir.File("missing.csv")));
    std::vector<QString> marksDuringBox;
    QString summaryDuringBox;
    const SeenBox box = AnswerBoxDuring([&] { Find<QPushButton>("Button1")->click(); },
                                        [&] {
                                            // The held join ends while the box is open.
                                            gate.Open();
                                            EXPECT_TRUE(JoinsSettle(0));
                                            marksDuringBox = Marks("Gitter1");
                                            summaryDuringBox = Summary();
                                        });
    ExpectBox(box, QMessageBox::Critical, "Datei nicht gefunden.", Edit("AD")->text());
    EXPECT_EQ(marksDuringBox, std::vector<QString>{});
    EXPECT_EQ(summaryDuringBox, "");

    // Then the new list's own join, against the export still shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Summary().isEmpty(); }));
    EXPECT_TRUE(Summary().startsWith(Counted(3, 2))) << Summary().toStdString();
    EXPECT_EQ(Marks("Gitter1"), (std::vector{leftOut}));
    EXPECT_EQ(Shown("Gitter1", 0, 1), "Xaver");
}

TEST_F(JoinOrderTest, WriteWaitsForThePendingJoinOfTheTablesShown) {
    gate.Close();
    EXPECT_FALSE(Click("Button1").seen);
    ASSERT_TRUE(gate.AwaitJoins(1));
    Edit("Master")->setText(QString::fromStdString(dir.File("two.csv")));
    EXPECT_FALSE(Click("Button1").seen);
    ASSERT_TRUE(gate.AwaitJoins(2));
    // Write finishes only once the pending join's gate opens: until then it has not even begun
    // the file. The retired join stays held all along.
    const std::string merged = dir.File("out.csv");
    bool writtenWhileHeld = true;
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        writtenWhileHeld = std::filesystem::exists(merged);
        gate.Open(2);
        // Should Write wait for the retired join instead, the test fails rather than hangs.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!std::filesystem::exists(merged) && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        gate.Open();
    });
    const SeenBox done = Click("Button2");
    opener.join();
    EXPECT_FALSE(writtenWhileHeld);
    ExpectBox(done, QMessageBox::NoIcon, "Fertig");
    EXPECT_EQ(ReadBytes(merged),
              "Firma;Name;Logon;Department;Job Title;Manager;Telephone;Mobile Phone Number;"
              "Primary SMTP Address\r\n"
              "ACME;Dora;dora;\"\";\"\";\"\";\"\";\"\";\"\";\r\n"
              "ACME;Anna;anna;\"\";\"\";\"\";\"\";\"\";\"\";\r\n");
    // Nor did Write start a join of its own in the background.
    EXPECT_EQ(gate.Joins(), 2);
}

TEST_F(JoinOrderTest, AJoinThatFailsIsShownOnceAndWriteJoinsAfresh) {
    gate.FailNext();
    const SeenBox failed = AnswerBoxDuring([&] {
        Find<QPushButton>("Button1")->click();
        EXPECT_TRUE(JoinsSettle(0));
    });
    ExpectBox(failed, QMessageBox::Critical, "Nicht genug Arbeitsspeicher.");
    EXPECT_EQ(Summary(), "");
    EXPECT_FALSE(Joins()->HasCurrent());

    ExpectBox(Click("Button2"), QMessageBox::NoIcon, "Fertig");
    EXPECT_EQ(ReadBytes(dir.File("out.csv")),
              "Firma;Name;Logon;Department;Job Title;Manager;Telephone;Mobile Phone Number;"
              "Primary SMTP Address\r\n"
              "ACME;Anna Alt;anna;\"\";\"\";\"\";\"\";\"\";\"\";\r\n"
              "ACME;Dora Dorn;dora;\"\";\"\";\"\";\"\";\"\";\"\";\r\n");
}

TEST_F(JoinOrderTest, WithoutAThreadTheJoinRunsOnTheWindowsOwn) {
    MainWindow alone(nullptr, gate.Work(NoThreadLeft));
    FindWidget<QLineEdit>(alone, "Master")->setText(Edit("Master")->text());
    FindWidget<QLineEdit>(alone, "AD")->setText(Edit("AD")->text());
    const SeenBox box =
        AnswerBoxDuring([&] { FindWidget<QPushButton>(alone, "Button1")->click(); });
    EXPECT_FALSE(box.seen);
    auto* summary = FindWidget<QLabel>(alone, "Summary");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !summary->text().isEmpty(); }));
    EXPECT_TRUE(summary->text().startsWith(Counted(4, 2))) << summary->text().toStdString();
}

}  // namespace
}  // namespace staffmerge

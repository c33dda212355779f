// The window as a desktop user's hands expect it: keyboard, file names by completion and drop,
// tooltips and copying. Each test drives the real window with key, mouse and drop events.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QDir>
#include <QDropEvent>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>

#include "testsupport/tempdir.h"
#include "window/findwidget_test.h"
#include "window/mainwindow.h"

// Failures show texts as text rather than as bytes.
static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace staffmerge {
namespace {

using testsupport::TempDir;
using testsupport::WriteBytes;

class DesktopUseTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    template <typename T>
    T* Find(const char* name) {
        return FindWidget<T>(window, name);
    }
    QLineEdit* Edit(const char* name) { return Find<QLineEdit>(name); }
    QTableView* Grid(const char* name) { return Find<QTableView>(name); }

    // Puts the focus on `widget` in the active window; a completion list may have taken both.
    void FocusOn(QWidget* widget) {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        widget->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return widget->hasFocus(); }));
    }

    // The file model the edits complete from, with these folders and their number of entries
    // listed: the folders are listed in the background; listed first, a list answers each key at
    // once and no late listing changes it under the pointer.
    QFileSystemModel* ListedFiles(std::initializer_list<std::pair<QString, int>> folders) {
        auto* files = qobject_cast<QFileSystemModel*>(Edit("Master")->completer()->model());
        EXPECT_NE(files, nullptr);
        for (const auto& [folder, entries] : folders) {
            const QModelIndex listed = files->index(folder);
            files->fetchMore(listed);
            EXPECT_TRUE(QTest::qWaitFor([&] { return files->rowCount(listed) == entries; }))
                << folder.toStdString();
        }
        return files;
    }

    // Reads the two files into the grids as a click on Read does.
    void Read(const std::string& master, const std::string& ad) {
        WriteBytes(dir.File("master.csv"), master);
        WriteBytes(dir.File("ad.csv"), ad);
        Edit("Master")->setText(QString::fromStdString(dir.File("master.csv")));
        Edit("AD")->setText(QString::fromStdString(dir.File("ad.csv")));
        window.OnReadClicked();
        // The marks come with the join, which follows the Read in the background.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Find<QLabel>("Summary")->text().isEmpty(); }));
    }

    TempDir dir;
    MainWindow window;
};

TEST_F(DesktopUseTest, TabLeavesAGridArrowsAndPagesMoveWithinIt) {
    std::string master = "Firma;Name;Logon\n";
    for (int row = 1; row <= 100; ++row) {
        master += "ACME;Person " + std::to_string(row) + ";p" + std::to_string(row) + "\n";
    }
    Read(master, "Name;Logon\n");
    QTableView* employees = Grid("Gitter1");
    employees->setFocus();
    employees->setCurrentIndex(employees->model()->index(0, 0));

    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int row;  // -1: any row below the previous one
        int column;
    } moves[] = {
        {Qt::Key_Down, Qt::NoModifier, 1, 0},      {Qt::Key_Right, Qt::NoModifier, 1, 1},
        {Qt::Key_End, Qt::NoModifier, 1, 2},       {Qt::Key_Home, Qt::NoModifier, 1, 0},
        {Qt::Key_PageDown, Qt::NoModifier, -1, 0}, {Qt::Key_End, Qt::ControlModifier, 99, 2},
        {Qt::Key_Home, Qt::ControlModifier, 0, 0}, {Qt::Key_PageUp, Qt::NoModifier, 0, 0},
    };
    int previousRow = 0;
    for (const auto& move : moves) {
        QTest::keyClick(employees, move.key, move.modifiers);
        const QModelIndex current = employees->currentIndex();
        if (move.row < 0) {
            EXPECT_GT(current.row(), previousRow + 1) << "key " << move.key;
        } else {
            EXPECT_EQ(current.row(), move.row) << "key " << move.key;
        }
        EXPECT_EQ(current.column(), move.column) << "key " << move.key;
        EXPECT_EQ(QApplication::focusWidget(), employees);
        previousRow = current.row();
    }

    // Tab and Shift+Tab go on along the tab order and leave the cell where it was.
    QTest::keyClick(employees, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Grid("Gitter2"));
    QTest::keyClick(Grid("Gitter2"), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Edit("Master"));
    employees->setFocus();
    QTest::keyClick(employees, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Find<QPushButton>("Button2"));
    QTest::keyClick(Find<QPushButton>("Button2"), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), employees);
    EXPECT_EQ(employees->currentIndex(), employees->model()->index(0, 0));
}

TEST_F(DesktopUseTest, EditsSayWhichFileTheyName) {
    const struct {
        const char* edit;
        const char* says;
    } edits[] = {
        {"Master", "Mitarbeiterliste"},
        {"AD", "Verzeichnisexport"},
        {"Ziel", "Zieldatei (zusammengeführte Mitarbeiter)"},
    };
    for (const auto& edit : edits) {
        EXPECT_EQ(Edit(edit.edit)->toolTip(), QString::fromUtf8(edit.says));
        EXPECT_EQ(Edit(edit.edit)->accessibleName(), QString::fromUtf8(edit.says));
    }
}

// Makes the test folder the current one while it lives.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& path) : previous_(QDir::currentPath()) {
        QDir::setCurrent(QString::fromStdString(path));
    }
    ~CurrentFolder() { QDir::setCurrent(previous_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    QString previous_;
};

TEST_F(DesktopUseTest, EditsCompleteFileAndFolderNames) {
    WriteBytes(dir.File("alpha.csv"), "");
    WriteBytes(dir.File("beta.csv"), "");
    QDir(QString::fromStdString(dir.Path())).mkdir("gamma");
    WriteBytes(dir.File("gamma/delta.csv"), "");
    const CurrentFolder inTestFolder(dir.Path());
    const QString absolute = QString::fromStdString(dir.Path());
    ASSERT_NE(ListedFiles({{absolute, 3}, {absolute + "/gamma", 1}}), nullptr);

    // Keys typed after the text the edit already holds.
    const struct {
        const char* edit;
        QString held;
        QString typed;
        QString completed;
    } cases[] = {
        {"Master", "", "al", "alpha.csv"},  // relative names stay relative to the current folder
        {"AD", "", "ga", "gamma"},
        {"Ziel", "gamma/", "d", "gamma/delta.csv"},
        {"Master", absolute + "/", "be", absolute + "/beta.csv"},
    };
    for (const auto& c : cases) {
        QLineEdit* edit = Edit(c.edit);
        FocusOn(edit);
        edit->setText(c.held);
        QTest::keyClicks(edit, c.typed);
        QAbstractItemView* popup = edit->completer()->popup();
        ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }, 5000))
            << c.typed.toStdString();
        EXPECT_EQ(edit->completer()->completionCount(), 1) << c.typed.toStdString();
        // Picked with the mouse: the keys would go where the focus is, which the list moves.
        auto first = [&] { return popup->visualRect(popup->model()->index(0, 0)); };
        ASSERT_TRUE(QTest::qWaitFor([&] { return first().isValid(); }));
        QTest::mouseClick(popup->viewport(), Qt::LeftButton, Qt::NoModifier, first().center());
        // In the system's own spelling: with backslashes on Windows.
        EXPECT_EQ(edit->text(), QDir::toNativeSeparators(c.completed)) << c.typed.toStdString();
        EXPECT_FALSE(popup->isVisible());
    }
}

TEST_F(DesktopUseTest, AFolderThatChangesOpensNoListWhereNobodyTypes) {
    WriteBytes(dir.File("alpha.csv"), "");
    const QString folder = QString::fromStdString(dir.Path());
    QFileSystemModel* files = ListedFiles({{folder, 1}});
    ASSERT_NE(files, nullptr);
    const char* const inputs[] = {"Master", "AD"};
    // As in the fault's report: a name typed into each input edit, each list closed by Escape.
    for (const char* name : inputs) {
        QLineEdit* edit = Edit(name);
        FocusOn(edit);
        edit->setText(folder + "/");
        QTest::keyClicks(edit, "al");
        QAbstractItemView* popup = edit->completer()->popup();
        ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }, 5000)) << name;
        QTest::keyClick(popup, Qt::Key_Escape);
        ASSERT_FALSE(popup->isVisible()) << name;
    }

    // Then a file lands in the folder (a Write into it, another program saving there): first
    // with the focus on Read, then back in an edit where nothing is typed.
    int filesWritten = 0;
    const std::initializer_list<QWidget*> elsewhere = {Find<QPushButton>("Button1"),
                                                       Edit("Master")};
    for (QWidget* focus : elsewhere) {
        FocusOn(focus);
        QSignalSpy listed(files, &QFileSystemModel::directoryLoaded);
        WriteBytes(dir.File("alpha" + std::to_string(++filesWritten) + ".csv"), "");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !listed.isEmpty(); }, 10000))
            << "the model never saw the folder change";
        QTest::qWait(100);
        for (const char* name : inputs) {
            EXPECT_FALSE(Edit(name)->completer()->popup()->isVisible())
                << name << " with the focus on " << focus->objectName().toStdString();
        }
    }

    // Keys typed into a folder not listed yet still get their list when the listing comes in.
    QDir(folder).mkdir("later");
    WriteBytes(dir.File("later/omega.csv"), "");
    QLineEdit* edit = Edit("AD");
    FocusOn(edit);
    edit->setText(folder + "/later/");
    QTest::keyClicks(edit, "o");
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit->completer()->popup()->isVisible(); }, 5000));
}

// What a drag over the window and a drop at `at` (window coordinates) did, delivered to the
// window as the window system delivers a drag from another program.
struct DropResult {
    bool enterAccepted = false;
    bool moveAccepted = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

DropResult DragAndDrop(QWidget& window, QPoint at, const QMimeData& data,
                       Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction) {
    QWindow* target = window.windowHandle();
    DropResult result;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    enter.ignore();
    QApplication::sendEvent(target, &enter);
    result.enterAccepted = enter.isAccepted();
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    move.ignore();
    QApplication::sendEvent(target, &move);
    result.moveAccepted = move.isAccepted();
    result.action = move.dropAction();
    QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    drop.ignore();
    QApplication::sendEvent(target, &drop);
    return result;
}

TEST_F(DesktopUseTest, AFileDroppedOnAnEditOrItsGridBecomesItsName) {
    WriteBytes(dir.File("dropped.csv"), "");
    const QString dropped = QString::fromStdString(dir.File("dropped.csv"));
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(dropped)});
    // A file manager adds the path as text too; the edit must not paste it as text.
    file.setText(QUrl::fromLocalFile(dropped).toString());

    auto centreOf = [&](QWidget* widget) {
        return widget->mapTo(&window, widget->rect().center());
    };
    const struct {
        const char* name;
        QPoint at;
        const char* named;
    } cases[] = {
        {"on Master", centreOf(Edit("Master")), "Master"},
        {"on AD", centreOf(Edit("AD")), "AD"},
        {"on Ziel", centreOf(Edit("Ziel")), "Ziel"},
        {"on Gitter1's cells", centreOf(Grid("Gitter1")->viewport()), "Master"},
        {"on Gitter1's header row", centreOf(Grid("Gitter1")->horizontalHeader()), "Master"},
        {"on Gitter2's cells", centreOf(Grid("Gitter2")->viewport()), "AD"},
    };
    for (const auto& c : cases) {
        for (const char* edit : {"Master", "AD", "Ziel"}) {
            Edit(edit)->setText("before");
        }
        const DropResult result = DragAndDrop(window, c.at, file);
        EXPECT_TRUE(result.enterAccepted) << c.name;
        EXPECT_TRUE(result.moveAccepted) << c.name;
        // Never a move: the file manager would delete its file.
        EXPECT_EQ(result.action, Qt::CopyAction) << c.name;
        for (const char* edit : {"Master", "AD", "Ziel"}) {
            EXPECT_EQ(Edit(edit)->text(),
                      edit == std::string(c.named) ? QDir::toNativeSeparators(dropped) : "before")
                << c.name << ", " << edit;
        }
    }
    // Nothing is read until Read is pressed.
    EXPECT_EQ(Grid("Gitter1")->model()->rowCount(), 4);
}

TEST_F(DesktopUseTest, ADropOfAnythingButOneLocalFileIsRefused) {
    WriteBytes(dir.File("a.csv"), "");
    WriteBytes(dir.File("b.csv"), "");
    const QUrl a = QUrl::fromLocalFile(QString::fromStdString(dir.File("a.csv")));
    const QUrl b = QUrl::fromLocalFile(QString::fromStdString(dir.File("b.csv")));
    const QUrl folder = QUrl::fromLocalFile(QString::fromStdString(dir.Path()));
    const QPoint onMaster = Edit("Master")->mapTo(&window, Edit("Master")->rect().center());
    const QPoint onGrid =
        Grid("Gitter2")->viewport()->mapTo(&window, Grid("Gitter2")->viewport()->rect().center());
    const QPoint onPanel = Find<QWidget>("Panel1")->mapTo(&window, QPoint(1100, 20));

    const struct {
        const char* name;
        QList<QUrl> urls;
        QString text;
        Qt::DropActions offered;
        QPoint at;
    } cases[] = {
        {"two files", {a, b}, {}, Qt::CopyAction, onMaster},
        {"a web address", {QUrl("https://example.org/a.csv")}, {}, Qt::CopyAction, onMaster},
        {"a folder", {folder}, {}, Qt::CopyAction, onGrid},
        {"plain text", {}, "some text", Qt::CopyAction | Qt::MoveAction, onMaster},
        {"a file offered only to be moved", {a}, {}, Qt::MoveAction, onGrid},
        {"a file beside the edits", {a}, {}, Qt::CopyAction, onPanel},
    };
    for (const auto& c : cases) {
        Edit("Master")->setText("before");
        Edit("AD")->setText("before");
        QMimeData data;
        if (!c.urls.isEmpty()) {
            data.setUrls(c.urls);
        }
        if (!c.text.isEmpty()) {
            data.setText(c.text);
        }
        const DropResult result = DragAndDrop(window, c.at, data, c.offered);
        EXPECT_FALSE(result.enterAccepted) << c.name;
        EXPECT_FALSE(result.moveAccepted) << c.name;
        EXPECT_EQ(Edit("Master")->text(), "before") << c.name;
        EXPECT_EQ(Edit("AD")->text(), "before") << c.name;
    }
}

// The text of the tooltip that resting the pointer on `at` of `viewport` shows, or none.
QString ToolTipAt(QWidget* viewport, QPoint at) {
    // Gone at once, not after the fade-out QToolTip::hideText() leaves it visible for.
    for (QWidget* shown : QApplication::topLevelWidgets()) {
        if (shown->inherits("QTipLabel")) {
            shown->hide();
        }
    }
    QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST_F(DesktopUseTest, ACellCutShortByItsColumnShowsItsWholeTextBelowItsMark) {
    const std::string wide = "Abteilung f\xC3\xBCr besondere Aufgaben und l\xC3\xA4ngere Namen";
    Read(wide + ";Name;Logon\n" + wide + ";Anna;anna\n" + wide + ";Bert;bert\n",
         "Name;Logon\nAnna;anna\n");
    QTableView* grid = Grid("Gitter1");
    const QString wideShown = QString::fromStdString(wide);
    const QString unmatched = QStringLiteral("Kein Eintrag im Verzeichnis");
    auto cellCentre = [&](int row, int column) {
        return grid->visualRect(grid->model()->index(row, column)).center();
    };
    const struct {
        int row;
        int column;
        QString toolTip;
    } cells[] = {
        {0, 0, wideShown},                     // cut, in a row without a mark
        {0, 1, QString()},                     // "Anna" fits
        {1, 0, unmatched + '\n' + wideShown},  // cut, in a marked row: the reason first
        {1, 1, unmatched},                     // "Bert" fits: the reason alone
    };
    for (const auto& c : cells) {
        EXPECT_EQ(ToolTipAt(grid->viewport(), cellCentre(c.row, c.column)), c.toolTip)
            << c.row << ", " << c.column;
    }
    QHeaderView* header = grid->horizontalHeader();
    const QPoint headerCell(header->sectionViewportPosition(0) + 10, header->height() / 2);
    EXPECT_EQ(ToolTipAt(header->viewport(), headerCell), wideShown);
    EXPECT_EQ(ToolTipAt(header->viewport(),
                        QPoint(header->sectionViewportPosition(1) + 10, header->height() / 2)),
              QString());
    QToolTip::hideText();
}

// What a tooltip or label with this text shows: rich text rendered, as Qt renders it when it
// takes the text for some, else the text itself.
QString Rendered(const QString& text, Qt::TextFormat format = Qt::AutoText) {
    if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text))) {
        return text;
    }
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// A file's text that looks like markup is shown as it is, with its control characters escaped
// wherever it is said rather than shown as a cell.
TEST_F(DesktopUseTest, FileTextThatLooksLikeMarkupIsShownAsItIs) {
    const std::string wideHeader = "<b>Name</b> der Person, wie die Personalabteilung sie schreibt";
    const std::string wide = "<b>Anna</b> aus der Abteilung f\xC3\xBCr besondere Aufgaben";
    Read("Firma;" + wideHeader + ";<b>x</b>\x1b[2K\nACME;" + wide + ";anna\n",
         "Name;Logon\nBob;bob\n");
    auto* summary = Find<QLabel>("Summary");
    ASSERT_TRUE(QTest::qWaitFor([&] { return summary->text().contains("Mitarbeiter: 1"); }));
    EXPECT_EQ(summary->textFormat(), Qt::PlainText);
    // Nobody merged: the line below the grids and its tooltip name the logon columns.
    const QString nobody = QStringLiteral(
        u"Niemand zusammengeführt: kein Anmeldename aus Spalte 3 „<b>x</b>\\x1b[2K“ "
        u"von Mitarbeiterliste steht in Spalte 2 „Logon“ von Export");
    EXPECT_TRUE(summary->text().endsWith(nobody)) << summary->text().toStdString();
    EXPECT_EQ(Rendered(summary->toolTip()), nobody);

    // The cells are the file's data: shown whole where they are cut short, and as they are.
    QTableView* grid = Grid("Gitter1");
    QHeaderView* columns = grid->horizontalHeader();
    const QPoint nameHeader(columns->sectionViewportPosition(1) + 10, columns->height() / 2);
    EXPECT_EQ(Rendered(ToolTipAt(columns->viewport(), nameHeader)),
              QString::fromStdString(wideHeader));
    EXPECT_EQ(Rendered(ToolTipAt(grid->viewport(),
                                 grid->visualRect(grid->model()->index(0, 1)).center())),
              QStringLiteral("Kein Eintrag im Verzeichnis\n") + QString::fromStdString(wide));
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(),
              QString::fromStdString("<b>x</b>\x1b[2K"));
    QToolTip::hideText();
}

class CopyTest : public DesktopUseTest {
protected:
    void SetUp() override {
        DesktopUseTest::SetUp();
        // A tab and a Unicode line break inside cells, and a name in Windows-1252.
        Read(
            "Firma;Name;Logon\r\n"
            "ACME;Anna\tAlt;anna\r\n"
            "Beta;J\xFCrgen M\xFCller;juergen\r\n"
            "Gamma;Carl\xE2\x80\xA8"
            "Chef;carl\r\n",
            // Two lines, so that the directory grid keeps its header row.
            "Name;Logon\nNiemand;niemand\n");
        grid = Grid("Gitter1");
        grid->setFocus();
        QApplication::clipboard()->clear();
    }

    // Clicks a cell, then shift-clicks another, as a mouse selects a range.
    void SelectWithMouse(int fromRow, int fromColumn, int toRow, int toColumn) {
        auto centre = [&](int row, int column) {
            return grid->visualRect(grid->model()->index(row, column)).center();
        };
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                          centre(fromRow, fromColumn));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          centre(toRow, toColumn));
    }

    QString CopyWithKeys() {
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        return QApplication::clipboard()->text();
    }

    // Opens the grid's context menu over its first cell, as a right click there does, and clicks
    // the entry of that text; a menu without it is closed again and the test fails.
    void ChooseFromContextMenu(const QString& entry) {
        QStringList offered;
        bool chosen = false;
        // The menu runs an event loop of its own until it closes: it is handled from in there.
        QTimer inMenu;
        inMenu.setSingleShot(true);
        QObject::connect(&inMenu, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) {
                return;
            }
            for (QAction* action : menu->actions()) {
                offered << action->text();
                if (action->text() == entry && !chosen) {
                    chosen = true;
                    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                                      menu->actionGeometry(action).center());
                }
            }
            if (!chosen) {
                menu->close();
            }
        });
        inMenu.start(0);
        const QPoint at = grid->visualRect(grid->model()->index(0, 0)).center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &click);
        EXPECT_TRUE(chosen) << entry.toStdString() << " not in the menu, which offered: "
                            << offered.join(", ").toStdString();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu stayed open";
        // The offscreen platform leaves no window active once a popup closes, where a desktop
        // gives the activation back; given back here, so that shortcuts reach the grid again.
        FocusOn(grid);
    }

    QTableView* grid = nullptr;
};

TEST_F(CopyTest, CtrlCCopiesTheSelectedCellsAsTheGridShowsThem) {
    SelectWithMouse(0, 1, 1, 2);
    EXPECT_EQ(CopyWithKeys(), QString::fromUtf8("Anna Alt\tanna\nJürgen Müller\tjuergen"));

    SelectWithMouse(2, 0, 2, 0);
    EXPECT_EQ(CopyWithKeys(), "Gamma");

    // With the keyboard: Shift and the arrows stretch the range from the current cell.
    QTest::keyClick(grid, Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(CopyWithKeys(), QString::fromUtf8("Beta\tJürgen Müller\nGamma\tCarl Chef"));
}

TEST_F(CopyTest, CtrlACopiesTheWholeGridWithItsHeaderRowFirst) {
    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(grid->selectionModel()->selectedIndexes().size(), 9);
    EXPECT_EQ(CopyWithKeys(), QString::fromUtf8("Firma\tName\tLogon\n"
                                                "ACME\tAnna Alt\tanna\n"
                                                "Beta\tJürgen Müller\tjuergen\n"
                                                "Gamma\tCarl Chef\tcarl"));
    // Every row of one column: a whole column comes with its title too.
    SelectWithMouse(0, 2, 2, 2);
    EXPECT_EQ(CopyWithKeys(), "Logon\nanna\njuergen\ncarl");
}

TEST_F(CopyTest, AGridShowingOnlyItsMarkedRowsCopiesThemWithTheHeaderFirst) {
    Read("Firma;Name;Logon\r\nA;Anna;anna\r\nB;Bert;bert\r\nC;Carl;carl\r\nD;Dora;dora\r\n",
         "Name;Logon\r\nAnna;anna\r\nDienst;svc\r\nCarl;carl\r\nAnna alt;anna\r\n");
    // A directory line as copied: its fifteen cells, the missing ones empty.
    auto entry = [](QStringList cells) {
        while (cells.size() < 15) {
            cells << QString();
        }
        return cells.join('\t');
    };
    const struct {
        const char* grid;
        int rows;
        QString markedCopied;
        QString firstMarkedToolTip;  // rows keep the numbers they have in the file
    } cases[] = {
        {"Gitter1", 4, "Firma\tName\tLogon\nB\tBert\tbert\nD\tDora\tdora",
         "Kein Eintrag im Verzeichnis"},
        {"Gitter2", 4,
         entry({"Name", "Logon"}) + '\n' + entry({"Dienst", "svc"}) + '\n' +
             entry({"Anna alt", "anna"}),
         "Kein Mitarbeiter"},
    };
    for (const auto& c : cases) {
        grid = Grid(c.grid);
        FocusOn(grid);
        ChooseFromContextMenu("Nur markierte Zeilen");
        ASSERT_EQ(grid->model()->rowCount(), 2) << c.grid;
        EXPECT_EQ(grid->model()->index(0, 1).data(Qt::ToolTipRole).toString(),
                  c.firstMarkedToolTip);
        EXPECT_EQ(grid->model()->index(1, 1).data(Qt::ToolTipRole).toString(),
                  c.grid == std::string("Gitter1") ? "Kein Eintrag im Verzeichnis"
                                                   : "Doppelt: Zeile 2 gilt\nEs gilt: anna (Anna)");
        QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(CopyWithKeys(), c.markedCopied) << c.grid;
        // Part of the rows shown: those, without the header.
        SelectWithMouse(1, 0, 1, 1);
        EXPECT_EQ(CopyWithKeys(), c.markedCopied.section('\n', 2).section('\t', 0, 1));

        // Back to every row by the menu's entry, which now says so; Ctrl+M goes both ways too.
        ChooseFromContextMenu("Alle Zeilen");
        EXPECT_EQ(grid->model()->rowCount(), c.rows) << c.grid;
        QTest::keyClick(grid, Qt::Key_M, Qt::ControlModifier);
        EXPECT_EQ(grid->model()->rowCount(), 2) << c.grid;
        QTest::keyClick(grid, Qt::Key_M, Qt::ControlModifier);
        EXPECT_EQ(grid->model()->rowCount(), c.rows) << c.grid;
    }
}

TEST_F(CopyTest, TheCopiedTextIsTheGridAsItWasAtCtrlC) {
    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    Read("Firma;Name;Logon\r\nNeu;Nora Neu;nora\r\n", "Name;Logon\n");
    ASSERT_EQ(grid->model()->index(0, 0).data().toString(), "Neu");
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("Firma\tName\tLogon\n"
                                                                   "ACME\tAnna Alt\tanna\n"
                                                                   "Beta\tJürgen Müller\tjuergen\n"
                                                                   "Gamma\tCarl Chef\tcarl"));
}

}  // namespace
}  // namespace staffmerge

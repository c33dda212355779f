#include "window/mainwindow.h"

#include <QCoreApplication>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSizePolicy>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "layout/columns.h"
#include "loading/besideaworkbook.h"
#include "loading/readcommand.h"
#include "merge/filesoftherun.h"
#include "merge/join.h"
#include "merge/joinkey.h"
#include "merge/writecommand.h"
#include "reconcile/accountstatus.h"
#include "reconcile/leavers.h"
#include "reconcile/nearmissfinder.h"
#include "reconcile/summary.h"
#include "reconcile/today.h"
#include "window/commandrunner.h"
#include "window/decodefordisplay.h"
#include "window/filenamecompleter.h"
#include "window/filenamedrop.h"
#include "window/filenamefromtext.h"
#include "window/layouttexts.h"
#include "window/messageboxes.h"
#include "window/placement.h"
#include "window/plaintooltip.h"
#include "window/rowmarks.h"

namespace staffmerge {
namespace {

// The layout gives the edits no labels, so each says which file it names when the pointer rests
// on it, and to a screen reader.
QLineEdit* CreateEdit(QWidget* panel, const char* name, const QRect& place, const QString& text,
                      const char* description) {
    auto* edit = new QLineEdit(text, panel);
    edit->setObjectName(name);
    edit->setGeometry(place);
    const QString shown = QCoreApplication::translate("Window", description);
    edit->setToolTip(shown);
    edit->setAccessibleName(shown);
    return edit;
}

QPushButton* CreateButton(QWidget* panel, const char* name, const QRect& place,
                          const QString& caption) {
    auto* button = new QPushButton(caption, panel);
    button->setObjectName(name);
    button->setGeometry(place);
    button->setAutoDefault(false);
    return button;
}

GridView* CreateGrid(QWidget* window, const char* name, TableModel* model) {
    auto* grid = new GridView(model, window);
    grid->setObjectName(name);
    return grid;
}

// The file layer takes names as the system spells them.
std::filesystem::path FileName(const QLineEdit* edit) {
    return FileNameFromText(edit->text());
}

// How the refusal of a merged file named like an input calls the files: the batch command's
// MASTER, AD and ZIEL are no words of the window's.
constexpr const char* kEmployeeListLabel = QT_TRANSLATE_NOOP("Window", "die Mitarbeiterliste");
constexpr const char* kDirectoryExportLabel = QT_TRANSLATE_NOOP("Window", "der Verzeichnisexport");
constexpr const char* kMergedFileLabel = QT_TRANSLATE_NOOP("Window", "Die Zieldatei");

std::string LabelOf(const char* label) {
    return QCoreApplication::translate("Window", label).toStdString();
}

// The batch command's summary on one line, in its words.
QString SummaryText(const JoinResults& join, std::optional<int> enabledUnclaimed,
                    std::optional<int> enabledLeavers) {
    QStringList figures;
    for (const SummaryFigure& figure : SummaryOf(join, enabledUnclaimed, enabledLeavers)) {
        figures << QString::fromUtf8(figure.label.data(),
                                     static_cast<qsizetype>(figure.label.size())) +
                       QStringLiteral(": ") + QString::number(figure.value);
    }
    return figures.join(QStringLiteral("    "));
}

}  // namespace

MainWindow::MainWindow(QWidget* parent, BackgroundJoin::Work joinWork)
    : QWidget(parent),
      employees_(columns::kEmployeeTableColumns),
      directory_(columns::kDirectoryColumns) {
    setObjectName("fmain");
    // The caption is the window object's own name, as the users have always seen it; it is kept
    // so their window automation and habits still find it.
    setWindowTitle("fmain");
    ApplyEightPointFont();
    QPalette buttonFace = palette();
    buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
    setPalette(buttonFace);
    setAutoFillBackground(true);
    CreateControls(std::move(joinWork));
    resize(kOuterSize);
}

void MainWindow::ApplyEightPointFont() {
    // 8 points, the size the window was laid out for: the fixed places of the edits and buttons
    // only fit their texts at that size.
#if defined(Q_OS_WIN)
    // The face of the system's own dialogs. "MS Sans Serif" there is a bitmap font that does not
    // grow with the display's scaling; the system's face does, and it is what the user's other
    // windows show (Segoe UI on Windows 10 and 11).
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
#else
    QFont font = QFontDatabase::families().contains(QStringLiteral("MS Sans Serif"))
                     ? QFont(QStringLiteral("MS Sans Serif"))
                     : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
#endif
    font.setPointSize(8);
    setFont(font);
}

void MainWindow::CreateControls(BackgroundJoin::Work joinWork) {
    panel_ = new QFrame(this);
    panel_->setObjectName("Panel1");
    panel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel_->setFixedHeight(kPanelHeight);
    // The panel shows its own name in its middle, under the controls, as it always has; users
    // know the window by it, so it stays.
    auto* caption = new QLabel(QStringLiteral("Panel1"), panel_);
    caption->setObjectName("Panel1Caption");
    caption->setAlignment(Qt::AlignCenter);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* captionLayout = new QHBoxLayout(panel_);
    captionLayout->setContentsMargins(0, 0, 0, 0);
    captionLayout->addWidget(caption);

    // The edits and buttons keep their places whatever the window's size: no layout moves them.
    // The default names are the Windows paths of the site the tool was made for, backslashes and
    // all; every start shows them, so a user there only presses Read.
    employeeListEdit_ = CreateEdit(
        panel_, "Master", kEmployeeListEditPlace,
        QStringLiteral(u"d:\\transfer\\tarvo\\Tarvo mitarbeiter aktuell.csv"), kEmployeeListName);
    directoryExportEdit_ =
        CreateEdit(panel_, "AD", kDirectoryExportEditPlace,
                   QStringLiteral(u"d:\\transfer\\tarvo\\ad-benutzer.csv"), kDirectoryExportName);
    mergedFileEdit_ =
        CreateEdit(panel_, "Ziel", kMergedFileEditPlace,
                   QStringLiteral(u"d:\\transfer\\tarvo\\Mitarbeiter.csv"), kMergedFileName);
    readButton_ = CreateButton(panel_, "Button1", kReadButtonPlace, QStringLiteral("Read"));
    writeButton_ = CreateButton(panel_, "Button2", kWriteButtonPlace, QStringLiteral("Write"));
    connect(readButton_, &QPushButton::clicked, this, &MainWindow::OnReadClicked);
    connect(writeButton_, &QPushButton::clicked, this, &MainWindow::OnWriteClicked);

    join_ = new BackgroundJoin(this, std::move(joinWork));
    join_->setObjectName("BackgroundJoin");
    connect(join_, &BackgroundJoin::Finished, this, &MainWindow::ShowJoin);
    employeeModel_ = new TableModel(employees_, this);
    employeeModel_->ShowColumns(ShownEmployeeColumns(FileLayout{}));
    directoryModel_ = new TableModel(directory_, this);
    employeeGrid_ = CreateGrid(this, "Gitter1", employeeModel_);
    employeeGrid_->setFixedWidth(kEmployeeGridWidth);
    directoryGrid_ = CreateGrid(this, "Gitter2", directoryModel_);
    employeeGrid_->SetEntriesGrid(directoryGrid_);

    // The panel keeps its height, the employee grid its width, the directory grid takes the rest.
    auto* grids = new QHBoxLayout;
    grids->setContentsMargins(0, 0, 0, 0);
    grids->setSpacing(0);
    grids->addWidget(employeeGrid_);
    grids->addWidget(directoryGrid_, 1);
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    window->addWidget(panel_);
    window->addLayout(grids, 1);
    // Empty until the first Read; it keeps its height, so the grids do not move when it fills.
    summary_ = new QLabel(this);
    summary_->setObjectName("Summary");
    summary_->setContentsMargins(6, 0, 6, 0);
    summary_->setFixedHeight(summary_->fontMetrics().lineSpacing() + kSummaryMargin);
    // A long line is cut at the window's edge rather than widening the window past the screen;
    // the tooltip says what is said of the columns in full.
    summary_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // What it says of the columns quotes the files' header names, which may look like markup.
    summary_->setTextFormat(Qt::PlainText);
    window->addWidget(summary_);

    AddFileNameCompletionAndDrops();

    setTabOrder(employeeListEdit_, directoryExportEdit_);
    setTabOrder(directoryExportEdit_, mergedFileEdit_);
    setTabOrder(mergedFileEdit_, readButton_);
    setTabOrder(readButton_, writeButton_);
    setTabOrder(writeButton_, employeeGrid_);
    setTabOrder(employeeGrid_, directoryGrid_);
}

void MainWindow::AddFileNameCompletionAndDrops() {
    // One model of the file system serves all three edits, so a folder is listed once.
    auto* files = new QFileSystemModel(this);
    files->setRootPath(QString());
    for (QLineEdit* edit : {employeeListEdit_, directoryExportEdit_, mergedFileEdit_}) {
        new FileNameCompleter(files, edit);
    }

    // A file dropped on a grid names the file that fills it.
    auto* employeeListDrop = new FileNameDrop(employeeListEdit_, this);
    employeeListDrop->Watch(employeeListEdit_);
    employeeListDrop->Watch(employeeGrid_);
    auto* directoryExportDrop = new FileNameDrop(directoryExportEdit_, this);
    directoryExportDrop->Watch(directoryExportEdit_);
    directoryExportDrop->Watch(directoryGrid_);
    auto* mergedFileDrop = new FileNameDrop(mergedFileEdit_, this);
    mergedFileDrop->Watch(mergedFileEdit_);
}

void MainWindow::ShowCentred() {
    // Placed before it is shown, so it appears at its size and place at once instead of jumping
    // there. The native window is made first: a window system that knows the frame it will draw
    // round it says so now, and the frame is then part of the outer size. (An X11 window manager
    // tells only once the window is on screen; there the frame comes on top of the outer size.)
    create();
    const QMargins frame = windowHandle()->frameMargins();
    setGeometry(CentredOn(screen()->availableGeometry(), kOuterSize).marginsRemoved(frame));
    show();
}

void MainWindow::OnReadClicked() {
    // The file names are the edits' texts at the moment of the click.
    const std::filesystem::path employeeList = FileName(employeeListEdit_);
    const std::filesystem::path directoryExport = FileName(directoryExportEdit_);
    // A grid starts afresh only when its own table changes: a failed export leaves the employee
    // list loaded and shown, and the directory grid as it was, selection and all.
    bool changed = false;
    const bool read = RunCommand(this, [&] {
        ReadCommand(employeeList, directoryExport, employees_, directory_, RealSystemCalls(),
                    [&](const StringTable& table, const FileLayout& layout) {
                        if (!changed) {
                            ForgetJoin();
                        }
                        changed = true;
                        const bool employees = &table == &employees_;
                        (employees ? employeeLayout_ : directoryLayout_) = layout;
                        TableModel* model = employees ? employeeModel_ : directoryModel_;
                        model->Show(table);
                        if (employees) {
                            model->ShowColumns(ShownEmployeeColumns(layout));
                        }
                        model->SetHeaderToolTips(HeaderToolTips(layout, table.ColumnCount()));
                    });
    });
    if (!read && changed) {
        // The list just read may stand beside the directory a workbook filled before.
        if (ConvertBesideAWorkbook(employees_, employeeLayout_, directoryLayout_, employeeList)) {
            employeeModel_->Show(employees_);
            employeeModel_->SetHeaderToolTips(
                HeaderToolTips(employeeLayout_, employees_.ColumnCount()));
        }
        if (ConvertBesideAWorkbook(directory_, directoryLayout_, employeeLayout_,
                                   directoryExport)) {
            directoryModel_->Show(directory_);
            directoryModel_->SetHeaderToolTips(
                HeaderToolTips(directoryLayout_, directory_.ColumnCount()));
        }
    }
    if (changed) {
        ShowCounts({});
    }
    // Also after a failure: the marks and counts are to be those of the tables now shown.
    if (changed) {
        RunCommand(this, [&] { join_->Start(employees_, directory_, JoinRulesOfTheTables()); });
    }
}

void MainWindow::OnWriteClicked() {
    const std::filesystem::path mergedFile = FileName(mergedFileEdit_);
    const bool written = RunCommand(this, [&] {
        // The tables hold what was read, but the file a slip of the name would replace is the
        // user's own list: a merged file named like an input is not written.
        FilesOfTheRun run;
        run.Add(LabelOf(kEmployeeListLabel), FileName(employeeListEdit_));
        run.Add(LabelOf(kDirectoryExportLabel), FileName(directoryExportEdit_));
        run.AddMergedFile(LabelOf(kMergedFileLabel), mergedFile);
        WriteCommand(employees_, directory_, *JoinOfTheTables(), mergedFile, RealSystemCalls(),
                     MergedFileMarkOf(employeeLayout_, directoryLayout_));
    });
    if (written) {
        ShowMessageBox(QString::fromStdString(DoneMessage()));
    }
}

std::shared_ptr<const JoinResults> MainWindow::JoinOfTheTables() {
    // None before the first Read, after a join that failed or could not be started: the tables
    // are joined here and now.
    std::shared_ptr<const JoinResults> join = join_->Result();
    return join ? join
                : std::make_shared<const JoinResults>(
                      JoinUnderRules(employees_, directory_, JoinRulesOfTheTables()));
}

JoinRules MainWindow::JoinRulesOfTheTables() const {
    const JoinKey key = ChooseJoinKey(employeeLayout_, directoryLayout_, std::nullopt, {}, {});
    return {.ignoreCase = key.ignoreCase, .findNearMisses = FindNearMisses, .key = key.columns};
}

void MainWindow::ForgetJoin() {
    join_->Retire();
    employeeModel_->SetMarks({});
    directoryModel_->SetMarks({});
    summary_->clear();
}

void MainWindow::ShowJoin() {
    std::shared_ptr<const JoinResults> join;
    if (!RunCommand(this,
                    [&] {
                        join = join_->Result();
                        if (join) {
                            ExpectJoinOf(*join, employees_, directory_);
                        }
                    }) ||
        !join) {
        return;
    }
    const AccountStatusColumns status = AccountStatusColumnsOf(directoryLayout_);
    // The window has no options: an exit date before today has passed.
    const auto leavers = std::make_shared<const Leavers>(
        Leavers::Of(employees_, employeeLayout_, {.asOf = TodayIsoDate()}));
    employeeModel_->SetMarks(
        RowMarks::OfEmployees(join, directory_, status, directoryLayout_.lines, leavers));
    directoryModel_->SetMarks(
        RowMarks::OfDirectory(join, directory_, directoryLayout_.lines, status));
    QStringList notes;
    for (const std::string& notice : leavers->Notices()) {
        notes << QCoreApplication::translate("Window", "Mitarbeiterliste") + QStringLiteral(": ") +
                     QString::fromStdString(notice);
    }
    if (const QString nobodyMerged =
            NobodyMergedNote(employees_, employeeLayout_, directory_, directoryLayout_, *join);
        !nobodyMerged.isEmpty()) {
        notes << nobodyMerged;
    }
    ShowCounts(SummaryText(*join, EnabledUnclaimedCount(directory_, *join, status),
                           EnabledLeaverCount(*leavers, directory_, *join, status)),
               notes);
}

void MainWindow::ShowCounts(const QString& figures, const QStringList& furtherNotes) {
    // The counts on a line, what is said of the columns on a line of its own below them: together
    // they would run past the window's edge.
    QStringList notes;
    const QString keyNotice = QString::fromStdString(
        JoinKeyNotice(ChooseJoinKey(employeeLayout_, directoryLayout_, std::nullopt, {}, {})));
    const ByteOrderMark mark = MergedFileMarkOf(employeeLayout_, directoryLayout_);
    for (const QString& note : {LayoutNote(employeeLayout_, directoryLayout_), MergedFileNote(mark),
                                keyNotice, furtherNotes.join(QStringLiteral("    "))}) {
        if (!note.isEmpty()) {
            notes << note;
        }
    }
    QStringList lines;
    for (const QString& line : {figures, notes.join(QStringLiteral("    "))}) {
        if (!line.isEmpty()) {
            lines << line;
        }
    }
    summary_->setText(lines.join(QLatin1Char('\n')));
    summary_->setFixedHeight(static_cast<int>(std::max<qsizetype>(lines.size(), 1)) *
                                 summary_->fontMetrics().lineSpacing() +
                             kSummaryMargin);
    QStringList details;
    for (const QString& detail : {LayoutDetails(employeeLayout_, directoryLayout_),
                                  MergedFileDetail(mark), furtherNotes.join(QLatin1Char('\n'))}) {
        if (!detail.isEmpty()) {
            details << detail;
        }
    }
    summary_->setToolTip(PlainToolTip(details.join(QLatin1Char('\n'))));
}

}  // namespace staffmerge

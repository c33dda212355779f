#include "window/mainwindow.h"

#include <QFileSystemModel>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <memory>

#include "loading/tableloader.h"
#include "merge/columns.h"
#include "merge/writecommand.h"
#include "window/commandrunner.h"
#include "window/decodefordisplay.h"
#include "window/filenamecompleter.h"
#include "window/filenamedrop.h"
#include "window/filenamefromtext.h"
#include "window/messageboxes.h"
#include "window/placement.h"
#include "window/rowmarks.h"

namespace staffmerge {
namespace {

// The layout gives the edits no labels, so each says which file it names when the pointer rests
// on it, and to a screen reader.
QLineEdit* CreateEdit(QWidget* panel, const char* name, const QRect& place, const QString& text,
                      const QString& description) {
    auto* edit = new QLineEdit(text, panel);
    edit->setObjectName(name);
    edit->setGeometry(place);
    edit->setToolTip(description);
    edit->setAccessibleName(description);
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

// Brackets a change of a table, so its view shows exactly what the table holds afterwards, also
// when the change fails halfway.
class ModelReset {
public:
    explicit ModelReset(TableModel& model) : model_(model) { model_.BeginChange(); }
    ~ModelReset() { model_.EndChange(); }
    ModelReset(const ModelReset&) = delete;
    ModelReset& operator=(const ModelReset&) = delete;

private:
    TableModel& model_;
};

// Loads one file into one table. The view is reset only once the file is read whole and the table
// is about to change: a file that fails leaves the table as it was, and so the view keeps its
// selection, current cell and scroll position.
void LoadShown(const std::filesystem::path& fileName, StringTable& table, TableModel& model) {
    RowBlock rows = ReadFileAsRows(fileName, table.ColumnCount());
    const ModelReset shown(model);
    PutRowsIntoTable(std::move(rows), table);
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent),
      employees_(columns::kEmployeeColumns),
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
    CreateControls();
    resize(kOuterSize);
}

MainWindow::~MainWindow() {
    // A view still reads its table while QWidget takes it down, after the tables (members) are
    // gone; so the views go first.
    delete employeeGrid_;
    delete directoryGrid_;
}

void MainWindow::ApplyEightPointFont() {
    // 8 points, the size the window was laid out for: the fixed places of the edits and buttons
    // only fit their texts at that size.
    QFont font = QFontDatabase::families().contains(QStringLiteral("MS Sans Serif"))
                     ? QFont(QStringLiteral("MS Sans Serif"))
                     : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    setFont(font);
}

void MainWindow::CreateControls() {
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

    employeeModel_ = new TableModel(employees_, this);
    directoryModel_ = new TableModel(directory_, this);
    employeeGrid_ = CreateGrid(this, "Gitter1", employeeModel_);
    employeeGrid_->setFixedWidth(kEmployeeGridWidth);
    directoryGrid_ = CreateGrid(this, "Gitter2", directoryModel_);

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
    // The last Write's marks speak of the tables as they were; a Read, even one that fails
    // halfway, may change them.
    ClearMarks();
    // The Read command's two loads, each with its own view: a failed export leaves the employee
    // list loaded and shown, and the directory grid untouched.
    RunCommand(this, [&] {
        LoadShown(employeeList, employees_, *employeeModel_);
        LoadShown(directoryExport, directory_, *directoryModel_);
    });
}

void MainWindow::OnWriteClicked() {
    const std::filesystem::path mergedFile = FileName(mergedFileEdit_);
    ClearMarks();
    JoinResults results;
    if (RunCommand(this, [&] { results = WriteCommand(employees_, directory_, mergedFile); })) {
        // The answers show behind the box already, where the user looks next.
        const auto shared = std::make_shared<const JoinResults>(std::move(results));
        employeeModel_->SetMarks(UnmatchedEmployeeMarks(shared));
        directoryModel_->SetMarks(ShadowedEntryMarks(shared));
        ShowMessageBox(DecodeForDisplay(kDoneMessage));
    }
}

void MainWindow::ClearMarks() {
    employeeModel_->SetMarks({});
    directoryModel_->SetMarks({});
}

}  // namespace staffmerge

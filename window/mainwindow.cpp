#include "window/mainwindow.h"

#include <QFile>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include "commands/columns.h"
#include "commands/readcommand.h"
#include "commands/writecommand.h"
#include "window/commandrunner.h"
#include "window/decodefordisplay.h"
#include "window/messageboxes.h"
#include "window/placement.h"

namespace staffmerge {
namespace {

QLineEdit* CreateEdit(QWidget* panel, const char* name, const QRect& place, const QString& text) {
    auto* edit = new QLineEdit(text, panel);
    edit->setObjectName(name);
    edit->setGeometry(place);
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

// The file layer takes names in the system's file-name encoding.
std::string FileName(const QLineEdit* edit) {
    return QFile::encodeName(edit->text()).toStdString();
}

// Brackets a change of the tables, so the views show exactly what the tables hold afterwards,
// also when the change fails halfway.
class ModelReset {
public:
    explicit ModelReset(TableModel& model) : model_(model) { model_.BeginChange(); }
    ~ModelReset() { model_.EndChange(); }
    ModelReset(const ModelReset&) = delete;
    ModelReset& operator=(const ModelReset&) = delete;

private:
    TableModel& model_;
};

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent),
      employees_(columns::kEmployeeColumns),
      directory_(columns::kDirectoryColumns) {
    setObjectName("fmain");
    // The caption is the window object's own name, as the users have always seen it; it is kept
    // so their window automation and habits still find it.
    setWindowTitle("fmain");
    SetFont();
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

void MainWindow::SetFont() {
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
    employeeListEdit_ =
        CreateEdit(panel_, "Master", kEmployeeListEditPlace,
                   QStringLiteral(u"d:\\transfer\\tarvo\\Tarvo mitarbeiter aktuell.csv"));
    directoryExportEdit_ = CreateEdit(panel_, "AD", kDirectoryExportEditPlace,
                                      QStringLiteral(u"d:\\transfer\\tarvo\\ad-benutzer.csv"));
    mergedFileEdit_ = CreateEdit(panel_, "Ziel", kMergedFileEditPlace,
                                 QStringLiteral(u"d:\\transfer\\tarvo\\Mitarbeiter.csv"));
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

    setTabOrder(employeeListEdit_, directoryExportEdit_);
    setTabOrder(directoryExportEdit_, mergedFileEdit_);
    setTabOrder(mergedFileEdit_, readButton_);
    setTabOrder(readButton_, writeButton_);
    setTabOrder(writeButton_, employeeGrid_);
    setTabOrder(employeeGrid_, directoryGrid_);
}

void MainWindow::ShowCentred() {
    show();
    // Only a shown window knows how thick the window system's frame around it is.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    resize(kOuterSize.shrunkBy(frame));
    move(CentredOn(screen()->availableGeometry(), kOuterSize).topLeft());
}

void MainWindow::OnReadClicked() {
    // The file names are the edits' texts at the moment of the click.
    const std::string employeeList = FileName(employeeListEdit_);
    const std::string directoryExport = FileName(directoryExportEdit_);
    RunCommand(this, [&] {
        const ModelReset employeesShown(*employeeModel_);
        const ModelReset directoryShown(*directoryModel_);
        ReadCommand(employeeList, directoryExport, employees_, directory_);
    });
}

void MainWindow::OnWriteClicked() {
    const std::string mergedFile = FileName(mergedFileEdit_);
    if (RunCommand(this, [&] { WriteCommand(employees_, directory_, mergedFile); })) {
        ShowMessageBox(DecodeForDisplay(kDoneMessage));
    }
}

}  // namespace staffmerge

#include "main/tfmain.h"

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
#include "main/commandrunner.h"
#include "main/messageboxes.h"
#include "main/placement.h"
#include "main/showntext.h"

namespace staffmerge {
namespace {

constexpr int kPanelHeight = 41;
constexpr int kEmployeeTableWidth = 386;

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

Tfmain::Tfmain(QWidget* parent)
    : QWidget(parent),
      employees_(columns::kEmployeeColumns),
      directory_(columns::kDirectoryColumns) {
    setObjectName("fmain");
    setWindowTitle("fmain");
    SetFont();
    QPalette buttonFace = palette();
    buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
    setPalette(buttonFace);
    setAutoFillBackground(true);
    CreateControls();
    resize(kOuterSize);
}

Tfmain::~Tfmain() {
    // A view still reads its table while QWidget takes it down, after the tables (members) are
    // gone; so the views go first.
    delete Gitter1;
    delete Gitter2;
}

void Tfmain::SetFont() {
    QFont font = QFontDatabase::families().contains(QStringLiteral("MS Sans Serif"))
                     ? QFont(QStringLiteral("MS Sans Serif"))
                     : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    setFont(font);
}

void Tfmain::CreateControls() {
    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setFixedHeight(kPanelHeight);
    // The panel's caption sits in its middle, under the controls, as a panel draws it.
    auto* caption = new QLabel(QStringLiteral("Panel1"), Panel1);
    caption->setObjectName("Panel1Caption");
    caption->setAlignment(Qt::AlignCenter);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* captionLayout = new QHBoxLayout(Panel1);
    captionLayout->setContentsMargins(0, 0, 0, 0);
    captionLayout->addWidget(caption);

    // The edits and buttons keep their places whatever the window's size: no layout moves them.
    Master = CreateEdit(Panel1, "Master", {10, 10, 236, 21},
                        QStringLiteral(u"d:\\transfer\\tarvo\\Tarvo mitarbeiter aktuell.csv"));
    AD = CreateEdit(Panel1, "AD", {270, 10, 226, 21},
                    QStringLiteral(u"d:\\transfer\\tarvo\\ad-benutzer.csv"));
    Ziel = CreateEdit(Panel1, "Ziel", {515, 10, 246, 21},
                      QStringLiteral(u"d:\\transfer\\tarvo\\Mitarbeiter.csv"));
    Button1 = CreateButton(Panel1, "Button1", {770, 10, 75, 25}, QStringLiteral("Read"));
    Button2 = CreateButton(Panel1, "Button2", {875, 10, 75, 25}, QStringLiteral("Write"));
    connect(Button1, &QPushButton::clicked, this, &Tfmain::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tfmain::Button2Click);

    employeesModel_ = new TableModel(employees_, this);
    directoryModel_ = new TableModel(directory_, this);
    Gitter1 = CreateGrid(this, "Gitter1", employeesModel_);
    Gitter1->setFixedWidth(kEmployeeTableWidth);
    Gitter2 = CreateGrid(this, "Gitter2", directoryModel_);

    // The panel keeps its height, Gitter1 its width, Gitter2 takes the rest.
    auto* tables = new QHBoxLayout;
    tables->setContentsMargins(0, 0, 0, 0);
    tables->setSpacing(0);
    tables->addWidget(Gitter1);
    tables->addWidget(Gitter2, 1);
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    window->addWidget(Panel1);
    window->addLayout(tables, 1);

    setTabOrder(Master, AD);
    setTabOrder(AD, Ziel);
    setTabOrder(Ziel, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Gitter1);
    setTabOrder(Gitter1, Gitter2);
}

void Tfmain::ShowCentred() {
    show();
    // Only a shown window knows how thick the window system's frame around it is.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    resize(kOuterSize.shrunkBy(frame));
    move(CentredOn(screen()->availableGeometry(), kOuterSize).topLeft());
}

void Tfmain::Button1Click() {
    // The file names are the edits' texts at the moment of the click.
    const std::string master = FileName(Master);
    const std::string ad = FileName(AD);
    RunCommand(this, [&] {
        const ModelReset employeesShown(*employeesModel_);
        const ModelReset directoryShown(*directoryModel_);
        ReadCommand(master, ad, employees_, directory_);
    });
}

void Tfmain::Button2Click() {
    const std::string ziel = FileName(Ziel);
    if (RunCommand(this, [&] { WriteCommand(employees_, directory_, ziel); })) {
        ShowMessageBox(ShownText(kDoneMessage));
    }
}

}  // namespace staffmerge

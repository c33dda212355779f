// Times the window at a large load, headless: from the click on "Read" until both views have
// painted their rows and until the join's marks and counts show, against the bare Read command on
// the same files, the time to scroll from the first row to the last and back, and Ctrl+A, Ctrl+C on
// the whole directory grid: how long the key holds the window, how long a page down takes while the
// text is being made, and when the text is ready for a program that pastes it.
//
//   staffmerge_window_bench MASTER AD [RUNS]
#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "layout/columns.h"
#include "loading/readcommand.h"
#include "tablestore/stringtable.h"
#include "window/mainwindow.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsOf(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

template <typename T>
T* Child(QWidget& window, const char* name) {
    T* child = window.findChild<T*>(name);
    if (child == nullptr) {
        std::fprintf(stderr, "window has no %s\n", name);
        std::exit(1);
    }
    return child;
}

// Paints the view at once, as the screen would show it next.
void Paint(QTableView* view) {
    view->viewport()->repaint();
}

struct Sample {
    double readCommand = 0;
    double readShown = 0;
    double marksShown = 0;
    double scrollDownUp = 0;
    double pageStep = 0;
    double firstPaintSelected = 0;
    double copyKey = 0;
    double pageWhileCopying = 0;
    double copyReady = 0;
    qsizetype copiedBytes = 0;
    int rows = 0;
};

Sample RunOnce(const QString& master, const QString& ad) {
    Sample sample;
    {
        staffmerge::StringTable employees(staffmerge::columns::kEmployeeColumns);
        staffmerge::StringTable directory(staffmerge::columns::kDirectoryColumns);
        sample.readCommand = SecondsOf([&] {
            staffmerge::ReadCommand(master.toStdString(), ad.toStdString(), employees, directory);
        });
    }

    staffmerge::MainWindow window;
    Child<QLineEdit>(window, "Master")->setText(master);
    Child<QLineEdit>(window, "AD")->setText(ad);
    window.show();
    QApplication::processEvents();
    auto* employees = Child<QTableView>(window, "Gitter1");
    auto* directory = Child<QTableView>(window, "Gitter2");
    auto* summary = Child<QLabel>(window, "Summary");
    const auto clicked = Clock::now();
    sample.readShown = SecondsOf([&] {
        Child<QPushButton>(window, "Button1")->click();
        Paint(employees);
        Paint(directory);
    });
    // The join follows in the background; its marks and counts show once it is done.
    while (summary->text().isEmpty()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    Paint(employees);
    Paint(directory);
    sample.marksShown = std::chrono::duration<double>(Clock::now() - clicked).count();
    sample.rows = directory->verticalHeader()->count();

    QScrollBar* bar = directory->verticalScrollBar();
    sample.scrollDownUp = SecondsOf([&] {
        bar->setValue(bar->maximum());
        Paint(directory);
        bar->setValue(0);
        Paint(directory);
    });
    constexpr int kPages = 1000;
    sample.pageStep = SecondsOf([&] {
                          for (int page = 0; page < kPages; ++page) {
                              bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
                              Paint(directory);
                          }
                      }) /
                      kPages;

    // Ctrl+A, Ctrl+C as the user presses them; then a page down, painted, while the text is being
    // made; then the text asked for as a program that pastes it asks, which waits for the rest.
    directory->setFocus();
    QTest::keyClick(directory, Qt::Key_A, Qt::ControlModifier);
    QApplication::clipboard()->clear();
    // The first paint of a selection this large takes the view some 0.1 s by itself; it is kept
    // out of the page down timed below.
    sample.firstPaintSelected = SecondsOf([&] {
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        Paint(directory);
    });
    const auto pressed = Clock::now();
    QTest::keyClick(directory, Qt::Key_C, Qt::ControlModifier);
    sample.copyKey = std::chrono::duration<double>(Clock::now() - pressed).count();
    sample.pageWhileCopying = SecondsOf([&] {
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        Paint(directory);
    });
    sample.copiedBytes =
        QApplication::clipboard()->mimeData()->data("text/plain;charset=utf-8").size();
    sample.copyReady = std::chrono::duration<double>(Clock::now() - pressed).count();
    QApplication::clipboard()->clear();
    return sample;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 3 || arguments.size() > 4) {
        std::fprintf(stderr, "usage: staffmerge_window_bench MASTER AD [RUNS]\n");
        return 2;
    }
    const int runs = arguments.size() == 4 ? arguments[3].toInt() : 5;
    if (runs < 1) {
        std::fprintf(stderr, "RUNS must be a positive number\n");
        return 2;
    }
    // One untimed read first, so every timed run finds the files in the page cache alike.
    {
        staffmerge::StringTable employees(staffmerge::columns::kEmployeeColumns);
        staffmerge::StringTable directory(staffmerge::columns::kDirectoryColumns);
        staffmerge::ReadCommand(arguments[1].toStdString(), arguments[2].toStdString(), employees,
                                directory);
    }
    std::vector<double> readCommand, readShown, marksShown, ratio, scroll, page, firstPaintSelected,
        copyKey, pageWhileCopying, copyReady;
    int rows = 0;
    qsizetype copiedBytes = 0;
    for (int run = 1; run <= runs; ++run) {
        const Sample sample = RunOnce(arguments[1], arguments[2]);
        std::fprintf(stderr,
                     "run %d: read %.3f s, read shown %.3f s, marks shown %.3f s, scroll %.2f ms, "
                     "copy key %.2f ms, page while copying %.2f ms, copy ready %.3f s\n",
                     run, sample.readCommand, sample.readShown, sample.marksShown,
                     sample.scrollDownUp * 1e3, sample.copyKey * 1e3, sample.pageWhileCopying * 1e3,
                     sample.copyReady);
        readCommand.push_back(sample.readCommand);
        readShown.push_back(sample.readShown);
        marksShown.push_back(sample.marksShown);
        ratio.push_back(sample.readShown / sample.readCommand);
        scroll.push_back(sample.scrollDownUp);
        page.push_back(sample.pageStep);
        firstPaintSelected.push_back(sample.firstPaintSelected);
        copyKey.push_back(sample.copyKey);
        pageWhileCopying.push_back(sample.pageWhileCopying);
        copyReady.push_back(sample.copyReady);
        rows = sample.rows;
        copiedBytes = sample.copiedBytes;
    }
    std::printf("rows shown in Gitter2          %d\n", rows);
    std::printf("Read command alone             %.3f s\n", Median(readCommand));
    std::printf("Read click until both painted  %.3f s\n", Median(readShown));
    std::printf("window / command, per run      %.2fx\n", Median(ratio));
    std::printf("Read click until marks shown   %.3f s\n", Median(marksShown));
    std::printf("scroll first -> last -> first  %.2f ms\n", Median(scroll) * 1e3);
    std::printf("one page down, painted         %.3f ms\n", Median(page) * 1e3);
    std::printf("Ctrl+A, first page painted     %.3f ms\n", Median(firstPaintSelected) * 1e3);
    std::printf("Ctrl+C on all of Gitter2       %.3f ms until the window takes keys again\n",
                Median(copyKey) * 1e3);
    std::printf("  page down while copying      %.3f ms\n", Median(pageWhileCopying) * 1e3);
    std::printf("  text ready for a paste       %.3f s (%lld bytes)\n", Median(copyReady),
                static_cast<long long>(copiedBytes));
    std::printf("median of %d runs\n", runs);
    return 0;
}

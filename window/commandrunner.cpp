#include "window/commandrunner.h"

#include <QApplication>
#include <optional>

#include "errors/failure.h"
#include "window/messageboxes.h"

namespace staffmerge {
namespace {

class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

bool RunCommand(QWidget* window, const std::function<void()>& command) {
    std::optional<Failure> failure;
    {
        const BusyCursor busy;
        try {
            command();
        } catch (...) {
            failure = DescribeCurrentException();
        }
    }
    // The box comes after the busy cursor is gone, so the user can press OK with a normal one.
    if (failure) {
        ShowErrorBox(window, *failure);
        return false;
    }
    return true;
}

}  // namespace staffmerge

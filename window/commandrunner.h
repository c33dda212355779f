#pragma once

#include <functional>

class QWidget;

namespace staffmerge {

// Runs a command for the window: a busy cursor while it runs, and whatever it throws shown in an
// error box instead of travelling on into Qt's event loop. Returns whether the command finished.
bool RunCommand(QWidget* window, const std::function<void()>& command);

}  // namespace staffmerge

#pragma once

#include <QString>

class QWidget;

namespace staffmerge {

struct Failure;

// The error box: stop icon, one OK, the application title; the text is the message with the
// full-stop rule. Below it stands the name of the file the failure concerns, as the user typed
// it, so it is plain which of the three failed; a failure of no file has no second line. Modal
// over `window`.
void ShowErrorBox(QWidget* window, const Failure& failure);

// A plain message: no icon, one OK, the application title, centred on the screen.
void ShowMessageBox(const QString& text);

}  // namespace staffmerge

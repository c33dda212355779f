#pragma once

#include <QString>
#include <string_view>

class QWidget;

namespace staffmerge {

// The error box: stop icon, one OK, the application title; the text is the message with the
// full-stop rule. Modal over `window`.
void ShowErrorBox(QWidget* window, std::string_view message);

// A plain message: no icon, one OK, the application title, centred on the screen.
void ShowMessageBox(const QString& text);

}  // namespace staffmerge

#pragma once

#include <QString>

namespace staffmerge {

// A tooltip's text as it is to be read. Qt shows a tooltip as rich text when Qt::mightBeRichText
// takes it for some, and a file's text can look so: a header named <b>x</b> would show a bold x.
// Such a text comes back as rich text that shows it as it is, its lines and blanks kept; any other
// unchanged.
[[nodiscard]] QString PlainToolTip(const QString& text);

}  // namespace staffmerge

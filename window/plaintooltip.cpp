/*
 * Text that Qt would render as rich text is escaped and wrapped, so its markup shows literally.
 */
#include "window/plaintooltip.h"

#include <QTextDocument>

namespace staffmerge {

QString PlainToolTip(const QString& text) {
    if (!Qt::mightBeRichText(text)) {
        return text;
    }
    return QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}

}  // namespace staffmerge

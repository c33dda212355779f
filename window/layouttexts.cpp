#include "window/layouttexts.h"

#include <QStringList>

#include "window/decodefordisplay.h"

namespace staffmerge {
namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "Export nach Spaltennamen, keine Spalte für Vorgesetzter, mehrfach benannt: Telefon"
QString NoteOf(const QString& file, const FileLayout& layout) {
    if (!layout.byName) {
        // Read by position, a remark is all there is to say, and it says why nobody may merge.
        return layout.remarks.empty() ? QString()
                                      : file + QStringLiteral(": ") + FromUtf8(layout.remarks[0]);
    }
    QStringList missing;
    QStringList twice;
    for (const RoleColumn& found : layout.roles) {
        if (!found.role->merged) {
            continue;
        }
        if (found.taken.column < 0) {
            missing << FromUtf8(found.role->label);
        }
        if (!found.others.empty()) {
            twice << FromUtf8(found.role->label);
        }
    }
    QString note = file + QStringLiteral(" nach Spaltennamen");
    if (!missing.isEmpty()) {
        note += QStringLiteral(u", keine Spalte für ") + missing.join(QStringLiteral(", "));
    }
    if (!twice.isEmpty()) {
        note += QStringLiteral(", mehrfach benannt: ") + twice.join(QStringLiteral(", "));
    }
    return note;
}

}  // namespace

QString LayoutNote(const FileLayout& employeeList, const FileLayout& directoryExport) {
    QStringList notes;
    for (const QString& note : {NoteOf(QStringLiteral("Mitarbeiterliste"), employeeList),
                                NoteOf(QStringLiteral("Export"), directoryExport)}) {
        if (!note.isEmpty()) {
            notes << note;
        }
    }
    return notes.join(QStringLiteral("    "));
}

QString LayoutDetails(const FileLayout& employeeList, const FileLayout& directoryExport) {
    QStringList lines;
    for (const auto& [file, layout] : {std::pair{QStringLiteral("Mitarbeiterliste"), &employeeList},
                                       std::pair{QStringLiteral("Export"), &directoryExport}}) {
        for (const std::string& notice : LayoutNotices(*layout)) {
            lines << file + QStringLiteral(": ") + FromUtf8(notice);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

std::vector<QString> HeaderToolTips(const FileLayout& layout, int columns) {
    if (!layout.byName) {
        return {};
    }
    std::vector<QString> tips(static_cast<size_t>(columns));
    for (const RoleColumn& found : layout.roles) {
        // A column the merge only shows says where it came from when the file has it; otherwise
        // its place shows another column.
        if (found.role->column >= columns || (!found.role->merged && found.taken.column < 0)) {
            continue;
        }
        const QString role = FromUtf8(found.role->label);
        tips[static_cast<size_t>(found.role->column)] =
            found.taken.column < 0
                ? role + QStringLiteral(
                             u": keine Spalte der Datei trägt einen seiner Namen, "
                             u"die Spalte bleibt leer")
                : role + QStringLiteral(": Spalte ") + QString::number(found.taken.column + 1) +
                      QStringLiteral(u" der Datei, „") + DecodeForDisplay(found.taken.name) +
                      QStringLiteral(u"“");
    }
    return tips;
}

}  // namespace staffmerge

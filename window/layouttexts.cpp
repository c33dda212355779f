#include "window/layouttexts.h"

#include "layout/columns.h"

#include <QCoreApplication>
#include <QStringList>

#include "reconcile/nobodymerged.h"
#include "window/decodefordisplay.h"

namespace staffmerge {
namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Label(const ColumnRole& role) {
    return QString::fromStdString(ShownLabel(role));
}

// How the notes name the two files they are about.
QString EmployeeListName() {
    return QCoreApplication::translate("Window", "Mitarbeiterliste");
}

QString DirectoryExportName() {
    return QCoreApplication::translate("Window", "Export");
}

QString MergedFileName() {
    return QCoreApplication::translate("Window", "Zieldatei");
}

// "Export nach Spaltennamen, keine Spalte für Vorgesetzter, mehrfach benannt: Telefon"
QString ColumnsNoteOf(const QString& file, const FileLayout& layout) {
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
        const bool composed = found.role->key == "name" && !layout.nameParts.empty();
        const bool joinedOnAKey = found.role->key == "logon" && NamesAKey(layout);
        if (found.taken.column < 0 && !composed && !joinedOnAKey) {
            missing << Label(*found.role);
        }
        if (!found.others.empty()) {
            twice << Label(*found.role);
        }
    }
    QString note = QCoreApplication::translate("Window", "%1 nach Spaltennamen").arg(file);
    if (!missing.isEmpty()) {
        note += QCoreApplication::translate("Window", ", keine Spalte für %1")
                    .arg(missing.join(QStringLiteral(", ")));
    }
    if (!twice.isEmpty()) {
        note += QCoreApplication::translate("Window", ", mehrfach benannt: %1")
                    .arg(twice.join(QStringLiteral(", ")));
    }
    return note;
}

// The sheet a workbook was read from, when it has several, before what is said of its columns.
QString NoteOf(const QString& file, const FileLayout& layout) {
    const QString columns = ColumnsNoteOf(file, layout);
    if (layout.sheetNotice.empty()) {
        return columns;
    }
    const QString sheet = file + QStringLiteral(": ") + FromUtf8(layout.sheetNotice);
    return columns.isEmpty() ? sheet : sheet + QStringLiteral("    ") + columns;
}

}  // namespace

QString LayoutNote(const FileLayout& employeeList, const FileLayout& directoryExport) {
    QStringList notes;
    for (const QString& note : {NoteOf(EmployeeListName(), employeeList),
                                NoteOf(DirectoryExportName(), directoryExport)}) {
        if (!note.isEmpty()) {
            notes << note;
        }
    }
    return notes.join(QStringLiteral("    "));
}

QString LayoutDetails(const FileLayout& employeeList, const FileLayout& directoryExport) {
    QStringList lines;
    for (const auto& [file, layout] : {std::pair{EmployeeListName(), &employeeList},
                                       std::pair{DirectoryExportName(), &directoryExport}}) {
        for (const std::string& notice : LayoutNotices(*layout)) {
            lines << file + QStringLiteral(": ") + FromUtf8(notice);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QString MergedFileNote(ByteOrderMark mark) {
    // Said before Write, so that whoever opens the file elsewhere is not surprised by the mark.
    return mark == ByteOrderMark::kUtf8
               ? MergedFileName() + QStringLiteral(": ") +
                     QCoreApplication::translate("Window",
                                                 "in UTF-8 mit Byte-Order-Mark, für Excel und "
                                                 "Import-Csv")
               : QString();
}

QString MergedFileDetail(ByteOrderMark mark) {
    return mark == ByteOrderMark::kUtf8
               ? MergedFileName() + QStringLiteral(": ") + FromUtf8(ByteOrderMarkNotice())
               : QString();
}

QString NobodyMergedNote(const StringTable& employees, const FileLayout& employeeList,
                         const StringTable& directory, const FileLayout& directoryExport,
                         const JoinResults& join) {
    const std::optional<std::string> line =
        WhyNobodyMerged({EmployeeListName().toStdString(), employees, employeeList},
                        {DirectoryExportName().toStdString(), directory, directoryExport}, join);
    return line ? FromUtf8(*line) : QString();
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
        const QString role = Label(*found.role);
        if (found.role->key == "name" && !layout.nameParts.empty()) {
            QStringList parts;
            for (const HeaderColumn& part : layout.nameParts) {
                parts << QCoreApplication::translate("Window", "Spalte %1 der Datei, „%2“")
                             .arg(QString::number(part.column + 1), DecodeForMessage(part.name));
            }
            tips[static_cast<size_t>(found.role->column)] =
                QCoreApplication::translate("Window", "%1: zusammengesetzt aus %2")
                    .arg(role, parts.join(QStringLiteral(" + ")));
            continue;
        }
        tips[static_cast<size_t>(found.role->column)] =
            found.taken.column < 0
                ? QCoreApplication::translate("Window",
                                              "%1: keine Spalte der Datei trägt einen seiner "
                                              "Namen, die Spalte bleibt leer")
                      .arg(role)
                : QCoreApplication::translate("Window", "%1: Spalte %2 der Datei, „%3“")
                      .arg(role, QString::number(found.taken.column + 1),
                           DecodeForMessage(found.taken.name));
    }
    return tips;
}

std::vector<int> ShownEmployeeColumns(const FileLayout& employeeList) {
    std::vector<int> shown;
    for (int column = 0; column < columns::kEmployeeTableColumns; ++column) {
        const auto place = static_cast<size_t>(column);
        if (column < columns::kEmployeeColumns ||
            (employeeList.byName && place < employeeList.fileColumnOf.size() &&
             employeeList.fileColumnOf[place] >= 0)) {
            shown.push_back(column);
        }
    }
    return shown;
}

}  // namespace staffmerge

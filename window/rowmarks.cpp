#include "window/rowmarks.h"

namespace staffmerge {
namespace {

// Translucent, so they are laid over whatever base colour the palette gives the grid: a light
// base turns light red or light grey, a dark one dark red or dark grey, and the palette's own
// text colour stays readable on either.
constexpr QColor kUnmatchedTint(255, 0, 0, 56);
constexpr QColor kShadowedTint(128, 128, 128, 96);

}  // namespace

RowMarks UnmatchedEmployeeMarks(std::shared_ptr<const JoinResults> results) {
    return RowMarks([results = std::move(results)](int row) -> std::optional<RowMark> {
        if (!results->IsUnmatched(row)) {
            return std::nullopt;
        }
        return RowMark{kUnmatchedTint, QStringLiteral("Kein Eintrag im Verzeichnis")};
    });
}

RowMarks ShadowedEntryMarks(std::shared_ptr<const JoinResults> results) {
    return RowMarks([results = std::move(results)](int row) -> std::optional<RowMark> {
        const int winningRow = results->WinningRowOf(row);
        if (winningRow == 0) {
            return std::nullopt;
        }
        return RowMark{kShadowedTint, QStringLiteral("Doppelt: Zeile %1 gilt").arg(winningRow)};
    });
}

}  // namespace staffmerge

#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace staffmerge {

// The line of its file that each row of a table starts on, as the messages name it: row 0, the
// header, on `headerLine` (2 below PowerShell's type line), and each row below on the line after
// the row above it, unless a record written over several lines put it further down.
class RecordLines {
public:
    RecordLines() = default;
    explicit RecordLines(int headerLine) : headerLine_(headerLine) {}

    // Row `row` starts on `line`, further down than one line a row would put it; told in the
    // order of the rows.
    void RowStartsOn(int row, int line) { further_.emplace_back(row, line - row - headerLine_); }

    [[nodiscard]] int LineOf(int row) const {
        const auto after = std::upper_bound(
            further_.begin(), further_.end(), row,
            [](int wanted, const std::pair<int, int>& step) { return wanted < step.first; });
        return row + headerLine_ + (after == further_.begin() ? 0 : std::prev(after)->second);
    }

private:
    int headerLine_ = 1;
    // The first row of each run of rows that start the same number of lines further down, and
    // that number.
    std::vector<std::pair<int, int>> further_;
};

}  // namespace staffmerge

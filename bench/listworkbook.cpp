// Writes a generated employee list (bench_generate's master.csv) as the workbook HR would hand
// over: one worksheet, a row per line, the three fields as text cells of shared strings, laid out
// as a spreadsheet program saves them, through libxlsxwriter. The same rows stay beside it as the
// CSV file, so bench/workbook.sh can time and weigh the one against the other.
//
//   bench_list_workbook LIST.csv WORKBOOK.xlsx
//
// The list is read with a splitter of its own rather than the product's, so that a fault in the
// product's reading cannot shape the benchmark's input alike. Its bytes are Windows-1252 as the
// generator writes them; the generator's words stay within Latin-1, so a byte from 0x80 to 0x9F
// (where the two differ) is refused rather than guessed at.

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The most rows a worksheet holds.
constexpr lxw_row_t kSheetRows = 1'048'576;

struct ListError {
    std::string message;
};

void AppendAsUtf8(std::string& cell, unsigned char byte) {
    if (byte < 0x80) {
        cell.push_back(static_cast<char>(byte));
        return;
    }
    if (byte < 0xA0) {
        throw ListError{"a byte from 0x80 to 0x9F, which the generator never writes"};
    }
    cell.push_back(static_cast<char>(0xC0 | (byte >> 6)));
    cell.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
}

// Splits the list at ';' and CR LF, a field in double quotes keeping its ';' and doubled quotes;
// calls `row` with the fields of each line.
template <typename RowSink>
void ForEachRow(std::string_view text, RowSink&& row) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"') {
                AppendAsUtf8(fields.back(), static_cast<unsigned char>(c));
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                fields.back().push_back('"');
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"' && fields.back().empty()) {
            quoted = true;
        } else if (c == ';') {
            fields.emplace_back();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            row(fields);
            fields.assign(1, std::string());
            ++i;
        } else {
            AppendAsUtf8(fields.back(), static_cast<unsigned char>(c));
        }
    }
    if (quoted) {
        throw ListError{"a quote that is never closed"};
    }
    if (fields.size() > 1 || !fields.front().empty()) {
        row(fields);
    }
}

std::string ReadWhole(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ListError{std::string("cannot open ") + path + ": " + std::strerror(errno)};
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Check(lxw_error status, const char* what) {
    if (status != LXW_NO_ERROR) {
        throw ListError{std::string(what) + ": " + lxw_strerror(status)};
    }
}

void WriteWorkbook(const std::string& list, const char* target) {
    // Not constant_memory: that mode writes inline strings, where a spreadsheet program writes
    // the shared strings this benchmark is about.
    lxw_workbook* workbook = workbook_new(target);
    if (workbook == nullptr) {
        throw ListError{std::string("cannot create ") + target};
    }
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_row_t rowNumber = 0;
    try {
        ForEachRow(list, [&](const std::vector<std::string>& fields) {
            if (rowNumber == kSheetRows) {
                throw ListError{"more lines than a worksheet has rows"};
            }
            for (size_t column = 0; column < fields.size(); ++column) {
                // An empty field is no cell, as a spreadsheet program leaves it.
                if (!fields[column].empty()) {
                    Check(worksheet_write_string(sheet, rowNumber, static_cast<lxw_col_t>(column),
                                                 fields[column].c_str(), nullptr),
                          "writing a cell");
                }
            }
            ++rowNumber;
        });
    } catch (...) {
        workbook_close(workbook);
        std::remove(target);
        throw;
    }
    Check(workbook_close(workbook), target);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_list_workbook LIST.csv WORKBOOK.xlsx\n");
        return 2;
    }
    try {
        WriteWorkbook(ReadWhole(argv[1]), argv[2]);
    } catch (const ListError& error) {
        std::fprintf(stderr, "bench_list_workbook: %s: %s\n", argv[1], error.message.c_str());
        return 1;
    }
    return 0;
}

#pragma once
// What the loader reads a workbook (Office Open XML, .xlsx) through: which kind of file an input
// is, the workbook's sheets, and a sheet's rows as a spreadsheet program shows their cells.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "errors/error.h"
#include "memory/bytebuffer.h"

namespace staffmerge {

// What a file's first bytes say it is. Decided on the first 8 bytes (fewer: kText).
enum class FileContainer {
    kText,          // anything else: read as text, as before workbooks were read
    kZipArchive,    // "PK\x03\x04" (also an empty archive's "PK\x05\x06"): a workbook, or refused
    kCompoundFile,  // D0 CF 11 E0 A1 B1 1A E1: an encrypted or labelled workbook, or an old .xls
};
[[nodiscard]] FileContainer ContainerOf(std::string_view firstBytes);

// A file that is no workbook staffmerge reads, or a workbook it cannot read: the message names
// what it is and what to do ("bitte als .xlsx-Arbeitsmappe oder als CSV speichern").
class WorkbookError : public Error {
public:
    using Error::Error;
};

// Throws the WorkbookError for a compound file (kCompoundFile) named `fileName`; `bytes` are the
// file's bytes, so that an encrypted workbook and an old .xls may be told apart.
[[noreturn]] void RefuseCompoundFile(std::string_view bytes, const std::filesystem::path& fileName);

struct SheetInfo {
    std::string name;     // UTF-8
    bool hidden = false;  // state="hidden" or "veryHidden"
};

// One cell of a row that holds a value. Cells without a value (no <v>, no inline string, or a
// style only) are left out.
struct SheetCell {
    int column = 0;             // from 0 (column A), by the cell's reference (r="C5" is 2)
    int32_t sharedString = -1;  // the shared string the cell shows, or -1: then `text` is it
    std::string_view text;      // UTF-8 as a spreadsheet program shows it; valid in the callback
};

// The workbook's shared strings in one buffer: string i is the bytes [starts[i], starts[i+1]).
// Rich-text runs joined; an empty string keeps its place.
struct SharedStrings {
    ByteBuffer text;
    std::vector<uint64_t> starts;  // Count() + 1 entries
    [[nodiscard]] size_t Count() const { return starts.empty() ? 0 : starts.size() - 1; }
    [[nodiscard]] std::string_view At(size_t index) const {
        return {text.Data() + starts[index],
                static_cast<size_t>(starts[index + 1] - starts[index])};
    }
};

// How far one part of the archive may inflate before it is refused as a bomb: past `maxBytes`,
// or past `maxRatio` times its compressed size once it has inflated `ratioFromBytes`. No real
// workbook comes near either; a test lowers them to see the refusal without gigabytes.
struct InflateLimits {
    uint64_t maxBytes = uint64_t{4} << 30;
    uint64_t maxRatio = 1000;
    uint64_t ratioFromBytes = uint64_t{8} << 20;
};

class Workbook {
public:
    // Opens the archive held in `archive` (a whole file's bytes, or standard input's) and reads
    // its list of worksheets, date system and number formats. Throws WorkbookError naming
    // `fileName` for a damaged archive, one that holds no workbook (an .ods, say), a missing
    // part, an encrypted entry.
    Workbook(ByteBuffer archive, const std::filesystem::path& fileName, InflateLimits limits = {});
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // The worksheets in the workbook's order (chart sheets are left out: they hold no cells).
    [[nodiscard]] const std::vector<SheetInfo>& Sheets() const;
    // The sheet read when none is named: the first visible worksheet. Throws WorkbookError when
    // there is none.
    [[nodiscard]] int FirstVisibleSheet() const;
    // The sheet named `name` (exactly; failing that, the one name equal to it ignoring case).
    // Throws WorkbookError naming the sheets the workbook has.
    [[nodiscard]] int SheetNamed(std::string_view name) const;

    // Called for every row of the sheet that holds a cell with a value, in the sheet's order:
    // `rowNumber` counts from 1 as the sheet numbers rows (r="5" is 5; a row without r follows
    // the one before), `cells` in column order.
    using RowCallback = std::function<void(int rowNumber, std::span<const SheetCell> cells)>;

    // Streams the sheet's rows (the part is inflated and parsed in chunks, never held whole),
    // reading the shared strings alongside. Throws WorkbookError for a damaged, oversized (a
    // bomb) or badly formed part, or a wrong checksum, naming `fileName`. Once only.
    void ReadRows(int sheet, const RowCallback& row);

    // The shared strings, once ReadRows has returned; the cells' sharedString indices point
    // into them. Once only.
    [[nodiscard]] SharedStrings TakeSharedStrings();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace staffmerge

#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "workbook/workbook.h"

namespace staffmerge {

struct MemoryArchive;

// The parts of a zip archive held in memory, inflated one at a time in chunks. One reader is one
// cursor over the archive: a thread of its own takes a reader of its own over the same bytes.
class ZipReader {
public:
    // Throws WorkbookError naming `fileName` when `archive` is no zip archive minizip can read.
    ZipReader(std::string_view archive, const std::filesystem::path& fileName,
              InflateLimits limits = {});
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // Part names are compared ignoring case, as the package's names are.
    [[nodiscard]] bool Has(std::string_view partName);

    // The size the archive's directory gives for the part inflated, within what the bounds let it
    // inflate to: what a reader may make room for, never what it relies on (a bomb may state
    // anything). 0 for a part the archive lacks.
    [[nodiscard]] uint64_t StatedSize(std::string_view partName);

    // Hands the part's inflated bytes to `chunk` in pieces of at most kChunkBytes, then checks
    // its checksum. Throws WorkbookError for a missing, encrypted, damaged or oversized part.
    using ChunkCallback = std::function<void(std::string_view chunk)>;
    void Inflate(std::string_view partName, const ChunkCallback& chunk);

    // The whole part, for the small ones (a relationship list, the sheet list, a mime type).
    [[nodiscard]] std::string ReadWhole(std::string_view partName);

    static constexpr size_t kChunkBytes = size_t{512} << 10;

    [[nodiscard]] const std::filesystem::path& FileName() const { return fileName_; }

private:
    std::unique_ptr<MemoryArchive> source_;
    void* archive_ = nullptr;  // minizip's unzFile
    std::filesystem::path fileName_;
    InflateLimits limits_;
};

// A part's or a sheet's name as the messages quote it.
[[nodiscard]] std::string Quoted(std::string_view name);

// The message for a part the archive lacks ("Teil „xl/styles.xml“ fehlt").
[[nodiscard]] WorkbookError MissingPartError(const std::filesystem::path& fileName,
                                             std::string_view partName);

// The message for an archive or a part that cannot be read as it is; `what` says what is wrong.
[[nodiscard]] WorkbookError DamagedWorkbookError(const std::filesystem::path& fileName,
                                                 std::string_view what);

}  // namespace staffmerge

/*
 * Reads parts out of a zip archive held in memory, using minizip with file functions that work on
 * a string_view instead of a file. Has selects an entry as minizip's current one, and StatedSize
 * and Inflate build on that selection. Inflate unpacks in chunks, checks size and ratio before
 * passing each chunk on, and learns of a wrong checksum only at the end. The error helpers build
 * the exceptions and leave throwing to the caller.
 */
#include "workbook/zipreader.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "texts/translated.h"

namespace staffmerge {

// The bytes minizip reads through its file functions: the archive in memory, with one position
// per stream minizip opens on it.
struct MemoryArchive {
    // A view, not a copy: the caller's archive bytes must outlive the reader.
    std::string_view bytes;
    struct Stream {
        std::string_view bytes;
        uint64_t position = 0;
    };
    // Held by pointer because minizip keeps the address of each stream, which must not move when
    // the vector grows.
    std::vector<std::unique_ptr<Stream>> streams;
};

namespace {

voidpf OpenStream(voidpf opaque, const void*, int) {
    auto& source = *static_cast<MemoryArchive*>(opaque);
    source.streams.push_back(std::make_unique<MemoryArchive::Stream>());
    source.streams.back()->bytes = source.bytes;
    return source.streams.back().get();
}

uLong ReadStream(voidpf, voidpf stream, void* buffer, uLong size) {
    auto& at = *static_cast<MemoryArchive::Stream*>(stream);
    // The comparison keeps the unsigned subtraction from wrapping. With 100 bytes, position 90 and
    // a request for 40, left is 10 and 10 bytes are copied; at the end the count is 0.
    const uint64_t left = at.position < at.bytes.size() ? at.bytes.size() - at.position : 0;
    const auto count = static_cast<uLong>(std::min<uint64_t>(size, left));
    std::memcpy(buffer, at.bytes.data() + at.position, count);
    at.position += count;
    return count;
}

// The archive is read-only, so a write reports that no bytes were written.
uLong WriteStream(voidpf, voidpf, const void*, uLong) {
    return 0;
}

ZPOS64_T TellStream(voidpf, voidpf stream) {
    return static_cast<MemoryArchive::Stream*>(stream)->position;
}

long SeekStream(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto& at = *static_cast<MemoryArchive::Stream*>(stream);
    uint64_t base = 0;
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_CUR:
            base = at.position;
            break;
        case ZLIB_FILEFUNC_SEEK_END:
            base = at.bytes.size();
            break;
        case ZLIB_FILEFUNC_SEEK_SET:
            break;
        default:
            return -1;
    }
    // Testing offset alone first keeps base + offset from wrapping, as both are then at most the
    // size. With 100 bytes and position 60, an offset of 50 gives 110 and is refused, leaving the
    // position as it was. Exactly 100 is allowed: minizip seeks to the end to learn the size.
    if (offset > at.bytes.size() || base + offset > at.bytes.size()) {
        return -1;
    }
    at.position = base + offset;
    return 0;
}

// Nothing to release: the stream belongs to MemoryArchive and is freed with it.
int CloseStream(voidpf, voidpf) {
    return 0;
}
int StreamError(voidpf, voidpf) {
    return 0;
}

std::string BytesForDisplay(uint64_t bytes) {
    constexpr uint64_t kMebibyte = uint64_t{1} << 20;
    // Whole mebibytes, rounded down: 1572864 bytes show as 1 MiB, while 1048575 still show as
    // bytes.
    return bytes >= kMebibyte
               ? WithArguments(Translated("Workbook", "%1 MiB"),
                               {std::to_string(bytes / kMebibyte)})
               : WithArguments(Translated("Workbook", "%1 Bytes"), {std::to_string(bytes)});
}

}  // namespace

std::string Quoted(std::string_view name) {
    return WithArguments(Translated("Workbook", "„%1“"), {name});
}

WorkbookError MissingPartError(const std::filesystem::path& fileName, std::string_view partName) {
    return DamagedWorkbookError(
        fileName, WithArguments(Translated("Workbook", "Teil %1 fehlt"), {Quoted(partName)}));
}

WorkbookError DamagedWorkbookError(const std::filesystem::path& fileName, std::string_view what) {
    return WorkbookError(fileName,
                         WithArguments(Translated("Workbook",
                                                  "Arbeitsmappe beschädigt: %1 – bitte neu als "
                                                  ".xlsx-Arbeitsmappe oder als CSV speichern"),
                                       {what}));
}

ZipReader::ZipReader(std::string_view archive, const std::filesystem::path& fileName,
                     InflateLimits limits)
    : source_(std::make_unique<MemoryArchive>()), fileName_(fileName), limits_(limits) {
    source_->bytes = archive;
    zlib_filefunc64_def functions{};
    functions.zopen64_file = OpenStream;
    functions.zread_file = ReadStream;
    functions.zwrite_file = WriteStream;
    functions.ztell64_file = TellStream;
    functions.zseek64_file = SeekStream;
    functions.zclose_file = CloseStream;
    functions.zerror_file = StreamError;
    // Minizip copies the function table but keeps this pointer as it is, so source_ has to stay
    // alive until unzClose.
    functions.opaque = source_.get();
    archive_ = unzOpen2_64("", &functions);
    if (archive_ == nullptr) {
        // The destructor does not run when the constructor throws, but a null archive_ leaves
        // nothing to close.
        throw DamagedWorkbookError(fileName_, Translated("Workbook", "kein lesbares Zip-Archiv"));
    }
}

ZipReader::~ZipReader() {
    // Closing calls back into CloseStream; source_ still exists then, since members are destroyed
    // after the destructor's body.
    unzClose(archive_);
}

// More than a question: on success the entry becomes minizip's current one, which StatedSize and
// Inflate then read. Another call to Has in between would change what they see.
bool ZipReader::Has(std::string_view partName) {
    const std::string name(partName);
    constexpr int kIgnoringCase = 2;
    return unzLocateFile(archive_, name.c_str(), kIgnoringCase) == UNZ_OK;
}

// Takes the size from the archive's directory, which may be false, and caps it. With maxRatio 100,
// ratioFromBytes 1000, a large maxBytes and 50 packed bytes, the bound is 5000, so a stated 9000
// comes back as 5000. A missing part gives 0.
uint64_t ZipReader::StatedSize(std::string_view partName) {
    unz_file_info64 info{};
    if (!Has(partName) ||
        unzGetCurrentFileInfo64(archive_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        return 0;
    }
    // Never more than the part may inflate to before it is refused as a bomb.
    const uint64_t bound = std::min(
        limits_.maxBytes,
        std::max<uint64_t>(limits_.ratioFromBytes, info.compressed_size * limits_.maxRatio));
    return std::min<uint64_t>(info.uncompressed_size, bound);
}

void ZipReader::Inflate(std::string_view partName, const ChunkCallback& chunk) {
    if (!Has(partName)) {
        throw MissingPartError(fileName_, partName);
    }
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(archive_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        throw DamagedWorkbookError(
            fileName_,
            WithArguments(Translated("Workbook", "Teil %1 nicht lesbar"), {Quoted(partName)}));
    }
    constexpr uLong kEncryptedFlag = 1;
    // Tested before the part is opened, so that the user is told about the password and not about
    // a damaged part.
    if ((info.flag & kEncryptedFlag) != 0) {
        throw WorkbookError(fileName_, Translated("Workbook",
                                                  "Arbeitsmappe verschlüsselt: Kennwort entfernen, "
                                                  "dann bitte als .xlsx-Arbeitsmappe oder als CSV "
                                                  "speichern"));
    }
    if (unzOpenCurrentFile(archive_) != UNZ_OK) {
        throw DamagedWorkbookError(
            fileName_,
            WithArguments(Translated("Workbook", "Teil %1 nicht lesbar"), {Quoted(partName)}));
    }
    // Closed on every path; on the good one, its answer is the checksum's.
    struct OpenPart {
        void* archive;
        bool open = true;
        int Close() {
            // Cleared before closing so that the destructor does not close the part a second time.
            open = false;
            return unzCloseCurrentFile(archive);
        }
        ~OpenPart() {
            // Reached when an exception leaves the loop, including one thrown by the chunk
            // callback; the checksum result is then of no interest.
            if (open) {
                unzCloseCurrentFile(archive);
            }
        }
    } part{archive_};

    std::vector<char> buffer(kChunkBytes);
    uint64_t inflated = 0;
    // At least 1, because the ratio check divides by it and an entry may state a packed size of 0.
    const uint64_t compressed = std::max<uint64_t>(info.compressed_size, 1);
    for (;;) {
        const int count =
            unzReadCurrentFile(archive_, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (count < 0) {
            throw DamagedWorkbookError(
                fileName_,
                WithArguments(Translated("Workbook", "Teil %1 lässt sich nicht entpacken"),
                              {Quoted(partName)}));
        }
        if (count == 0) {
            break;
        }
        inflated += static_cast<uint64_t>(count);
        // Both limits are checked before the callback runs, so a chunk that crosses one is never
        // handed over.
        if (inflated > limits_.maxBytes) {
            throw WorkbookError(
                fileName_, WithArguments(Translated("Workbook",
                                                    "Teil %1 entpackt größer als %2 – "
                                                    "als Bombe abgewiesen"),
                                         {Quoted(partName), BytesForDisplay(limits_.maxBytes)}));
        }
        // Small parts may exceed the ratio, as it counts only above ratioFromBytes. The division
        // rounds down: with 1000 packed bytes and maxRatio 100, 100999 bytes still pass and 101000
        // are refused.
        if (inflated > limits_.ratioFromBytes && inflated / compressed > limits_.maxRatio) {
            throw WorkbookError(
                fileName_, WithArguments(Translated("Workbook",
                                                    "Teil %1 entpackt mehr als %2-mal so groß "
                                                    "wie gepackt – als Bombe abgewiesen"),
                                         {Quoted(partName), std::to_string(limits_.maxRatio)}));
        }
        // The buffer is overwritten by the next read, so the callback must copy whatever it wants
        // to keep.
        chunk(std::string_view(buffer.data(), static_cast<size_t>(count)));
    }
    // Minizip compares the checksum on closing, and only if the part was read to its end, which
    // the loop has just done.
    const int closed = part.Close();
    if (closed == UNZ_CRCERROR) {
        throw DamagedWorkbookError(
            fileName_, WithArguments(Translated("Workbook", "Prüfsumme von Teil %1 falsch"),
                                     {Quoted(partName)}));
    }
    if (closed != UNZ_OK) {
        throw DamagedWorkbookError(
            fileName_, WithArguments(Translated("Workbook", "Teil %1 lässt sich nicht entpacken"),
                                     {Quoted(partName)}));
    }
}

std::string ZipReader::ReadWhole(std::string_view partName) {
    std::string whole;
    // Inflate's limits also bound the memory used here; if it throws, the text gathered so far is
    // discarded.
    Inflate(partName, [&](std::string_view chunk) { whole += chunk; });
    return whole;
}

}  // namespace staffmerge

/*
 * Tells from a file's first bytes whether it is a zip archive, a compound file or anything else,
 * which counts as text, and turns compound files away. ContainerOf compares signatures only and
 * reads nothing further. RefuseCompoundFile takes the bytes of a file already known to be compound
 * and always throws, with a message chosen by whether the file looks encrypted.
 */
#include <algorithm>
#include <array>
#include <functional>

#include "texts/translated.h"
#include "workbook/workbook.h"

namespace staffmerge {

namespace {

constexpr std::string_view kZipLocalHeader = "PK\x03\x04";
constexpr std::string_view kZipEmptyArchive = "PK\x05\x06";
constexpr std::string_view kCompoundFileSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
// The length of the longest signature, the compound file's.
constexpr size_t kSignatureBytes = 8;

// The stream an encrypted workbook, or one with a sensitivity label (which encrypts it too),
// keeps its key in; an .xls has none. Directory entries name their streams in UTF-16LE.
constexpr std::u16string_view kEncryptionInfoStream = u"EncryptionInfo";

// Low byte first whatever the machine's own order: 'E', 0x0045, becomes 45 00.
std::string LittleEndianBytes(std::u16string_view text) {
    std::string bytes;
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

}  // namespace

// Fewer than eight bytes are text even when they start with a zip signature.
FileContainer ContainerOf(std::string_view firstBytes) {
    if (firstBytes.size() < kSignatureBytes) {
        return FileContainer::kText;
    }
    if (firstBytes.starts_with(kZipLocalHeader) || firstBytes.starts_with(kZipEmptyArchive)) {
        return FileContainer::kZipArchive;
    }
    if (firstBytes.starts_with(kCompoundFileSignature)) {
        return FileContainer::kCompoundFile;
    }
    return FileContainer::kText;
}

void RefuseCompoundFile(std::string_view bytes, const std::filesystem::path& fileName) {
    // Kept in a variable because the searcher holds iterators into it while the search runs.
    const std::string streamName = LittleEndianBytes(kEncryptionInfoStream);
    // The directory can lie anywhere in a compound file, so `bytes` has to be the whole file: a
    // beginning alone could miss the name and bring the .xls message.
    const bool encrypted = std::search(bytes.begin(), bytes.end(),
                                       std::boyer_moore_horspool_searcher(
                                           streamName.begin(), streamName.end())) != bytes.end();
    if (encrypted) {
        throw WorkbookError(fileName, Translated("Workbook",
                                                 "Arbeitsmappe mit Kennwort oder "
                                                 "Vertraulichkeitsbezeichnung geschützt: Schutz "
                                                 "entfernen, dann bitte als .xlsx-Arbeitsmappe "
                                                 "oder als CSV speichern"));
    }
    throw WorkbookError(fileName, Translated("Workbook",
                                             "Alte Excel-Arbeitsmappe (.xls): bitte als "
                                             ".xlsx-Arbeitsmappe oder als CSV speichern"));
}

}  // namespace staffmerge

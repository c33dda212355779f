/*
 * These tests build small zip archives in memory, read them back through ZipReader, and pin down
 * both the bytes handed out and the exact German error texts. Damaged inputs are made by altering
 * the bytes of a readable archive, so they depend on how the zip format lays out its headers and
 * data. The failure tests build the reader and inflate inside one lambda, because either step may
 * be the one that throws.
 */
#include "workbook/zipreader.h"

#include <gtest/gtest.h>

#include "testsupport/expecterror.h"
#include "testsupport/ziparchive.h"

namespace staffmerge {
namespace {

using testsupport::ZipArchiveOf;
using testsupport::ZipEntry;

// Serves only as the name expected in errors; the archive bytes come from memory.
constexpr char kFileName[] = "Personal.xlsx";

ZipEntry Entry(std::string name, std::string content) {
    ZipEntry entry;
    entry.name = std::move(name);
    entry.content = std::move(content);
    return entry;
}

TEST(ZipReader, InflatesPartsInChunksByNameIgnoringCase) {
    // Larger than a chunk, and not all alike, so that every chunk is its own.
    std::string large;
    // Runs until the text holds at least 3 × 512 KiB = 1.5 MiB. The running numbers keep the
    // pieces distinct, so a swapped or repeated chunk would show up in the comparison.
    for (int i = 0; large.size() < 3 * ZipReader::kChunkBytes; ++i) {
        large += std::to_string(i) + ';';
    }
    // The same parts are read once with and once without the zip64 form, one of them stored and
    // the other deflated.
    for (const bool zip64 : {false, true}) {
        ZipEntry big = Entry("xl/worksheets/sheet1.xml", large);
        big.zip64 = zip64;
        ZipEntry small = Entry("xl/workbook.xml", "<workbook/>");
        small.stored = true;
        small.zip64 = zip64;
        const std::string archive = ZipArchiveOf({small, big});
        ZipReader zip(archive, kFileName);
        EXPECT_TRUE(zip.Has("XL/Workbook.xml"));
        EXPECT_FALSE(zip.Has("xl/styles.xml"));
        EXPECT_EQ(zip.ReadWhole("xl/workbook.xml"), "<workbook/>");
        std::string joined;
        size_t chunks = 0;
        zip.Inflate("xl/worksheets/sheet1.xml", [&](std::string_view chunk) {
            EXPECT_LE(chunk.size(), ZipReader::kChunkBytes);
            joined += chunk;
            ++chunks;
        });
        EXPECT_EQ(joined, large) << "zip64 " << zip64;
        // At most 512 KiB per call means that 1.5 MiB cannot arrive in fewer than three.
        EXPECT_GE(chunks, 3u);
    }
}

TEST(ZipReader, RefusesWhatItCannotReadAsItIs) {
    const std::string sheet = "<worksheet><sheetData/></worksheet>";
    ZipEntry stored = Entry("xl/worksheets/sheet1.xml", sheet);
    // Stored data stands in the archive as plain text, which lets the search below find
    // "sheetData" and change it there.
    stored.stored = true;
    const std::string good = ZipArchiveOf({stored});

    std::string flipped = good;
    const size_t at = flipped.find("sheetData");
    ASSERT_NE(at, std::string::npos);
    // One letter changes and the length stays, so the part still reads to its end and only the
    // checksum can tell.
    flipped[at] = 'S';

    // Deflated data damaged in its middle, the directory intact.
    ZipEntry deflated = Entry("xl/worksheets/sheet1.xml", "");
    // The scattered numbers (0, 919, 838, 757, ...) keep the deflated data long enough for the
    // damaged range to fall inside it.
    for (int i = 0; i < 2000; ++i) {
        deflated.content += "<c>" + std::to_string(i * 7919 % 1000) + "</c>";
    }
    std::string garbled = ZipArchiveOf({deflated});
    // A local header has 30 fixed bytes, then the name. The 24 characters here give 54, so bytes
    // 254 to 313 are changed; an extra field in the header would shift the data.
    const size_t dataStart = 30 + deflated.name.size();  // after the local header
    for (size_t i = dataStart + 200; i < dataStart + 260; ++i) {
        garbled[i] = static_cast<char>(garbled[i] ^ 0x55);
    }

    ZipEntry encryptedEntry = stored;
    encryptedEntry.password = "geheim";
    const std::string encrypted = ZipArchiveOf({encryptedEntry});

    const std::string damaged =
        "Arbeitsmappe beschädigt: %1 – bitte neu als .xlsx-Arbeitsmappe oder als CSV speichern";
    const auto damagedBecause = [&](const std::string& what) {
        // Puts the reason in place of the two characters "%1".
        return damaged.substr(0, damaged.find("%1")) + what +
               damaged.substr(damaged.find("%1") + 2);
    };
    // The first two cases name no part because the constructor already throws. Half an archive
    // lacks the directory's end record, which stands last in a zip.
    const struct {
        std::string archive;
        std::string part;
        std::string message;
    } cases[] = {
        {"PK\x03\x04 no archive follows", "", damagedBecause("kein lesbares Zip-Archiv")},
        {good.substr(0, good.size() / 2), "", damagedBecause("kein lesbares Zip-Archiv")},
        {garbled, "xl/worksheets/sheet1.xml",
         damagedBecause("Teil „xl/worksheets/sheet1.xml“ lässt sich nicht entpacken")},
        {flipped, "xl/worksheets/sheet1.xml",
         damagedBecause("Prüfsumme von Teil „xl/worksheets/sheet1.xml“ falsch")},
        {good, "xl/styles.xml", damagedBecause("Teil „xl/styles.xml“ fehlt")},
        {encrypted, "xl/worksheets/sheet1.xml",
         "Arbeitsmappe verschlüsselt: Kennwort entfernen, dann bitte als .xlsx-Arbeitsmappe "
         "oder als CSV speichern"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(testsupport::ThrowsError(
            [&] {
                ZipReader zip(c.archive, kFileName);
                zip.Inflate(c.part, [](std::string_view) {});
            },
            kFileName, c.message))
            << c.message;
    }
}

TEST(ZipReader, RefusesAPartThatInflatesPastItsBoundAsABomb) {
    const std::string zeros(size_t{4} << 20, '\0');
    const std::string archive = ZipArchiveOf({Entry("xl/worksheets/sheet1.xml", zeros)});
    // Each case leaves one bound in reach: first the 2 MiB size limit, with a ratio deflate cannot
    // attain, then the ratio of 100, with a size limit of 1 TiB.
    const struct {
        InflateLimits limits;
        std::string message;
    } cases[] = {
        {{uint64_t{2} << 20, 1000000, uint64_t{1} << 40},
         "Teil „xl/worksheets/sheet1.xml“ entpackt größer als 2 MiB – als Bombe abgewiesen"},
        {{uint64_t{1} << 40, 100, uint64_t{1} << 20},
         "Teil „xl/worksheets/sheet1.xml“ entpackt mehr als 100-mal so groß wie gepackt – als "
         "Bombe abgewiesen"},
    };
    for (const auto& c : cases) {
        size_t handedOut = 0;
        EXPECT_TRUE(testsupport::ThrowsError(
            [&] {
                ZipReader zip(archive, kFileName, c.limits);
                zip.Inflate("xl/worksheets/sheet1.xml",
                            [&](std::string_view chunk) { handedOut += chunk.size(); });
            },
            kFileName, c.message));
        // Refusal has to come while inflating, before the whole 4 MiB has been handed out.
        EXPECT_LT(handedOut, zeros.size());
    }
    // Within the bounds, the same part reads whole.
    ZipReader zip(archive, kFileName);
    EXPECT_EQ(zip.ReadWhole("xl/worksheets/sheet1.xml").size(), zeros.size());
}

TEST(ZipReader, StatedSizeWithinTheBounds) {
    const std::string zeros(size_t{4} << 20, '\0');
    const std::string archive = ZipArchiveOf({Entry("xl/sharedStrings.xml", zeros)});
    // The third limit is a floor under the ratio bound: in the last case the ratio alone would
    // allow less than 1 MiB, yet 1 MiB is stated.
    const struct {
        InflateLimits limits;
        uint64_t stated;
    } cases[] = {
        {{}, zeros.size()},
        {{uint64_t{1} << 20, 1000, uint64_t{1} << 40}, uint64_t{1} << 20},
        // Zeros pack far better than 1:2, so twice the packed size is less than a MiB.
        {{uint64_t{1} << 40, 2, uint64_t{1} << 20}, uint64_t{1} << 20},
    };
    for (const auto& c : cases) {
        ZipReader zip(archive, kFileName, c.limits);
        EXPECT_EQ(zip.StatedSize("xl/sharedStrings.xml"), c.stated);
        EXPECT_EQ(zip.StatedSize("xl/styles.xml"), 0u);
    }
}

}  // namespace
}  // namespace staffmerge

/*
 * Holds InflateAlongside to ZipReader::Inflate: both read the same archive under the same limits,
 * and their pieces and final error must be equal. ReadingBy turns either call into a Reading,
 * which can be compared as a value. Each case runs once with a real thread and once with a starter
 * that throws, so the way without a second thread has to give the same. A second test covers the
 * other direction, an exception thrown by the callback itself.
 */
#include "workbook/pipelinedinflate.h"

#include <gtest/gtest.h>

#include <system_error>

#include "testsupport/ziparchive.h"

namespace staffmerge {
namespace {

using testsupport::ZipArchiveOf;
using testsupport::ZipEntry;

constexpr char kFileName[] = "Personal.xlsx";
constexpr char kSheet[] = "xl/worksheets/sheet1.xml";

// Throws what std::thread throws when the system has no thread left, in place of starting one;
// InflateAlongside must then still give the same reading.
std::thread NoThreadToBeHad(std::function<void()>) {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}

// What a reading of the part gave: its pieces in order, then the message it ended with.
struct Reading {
    std::vector<std::string> pieces;
    std::string error;
    bool operator==(const Reading&) const = default;
};

// Only a WorkbookError ends up in the reading. The pieces taken before it stay, so a failure that
// comes too early or too late makes two readings differ.
template <typename Inflate>
Reading ReadingBy(const std::string& archive, InflateLimits limits, const Inflate& inflate) {
    Reading reading;
    try {
        ZipReader zip(archive, kFileName, limits);
        inflate(zip, [&](std::string_view piece) { reading.pieces.emplace_back(piece); });
    } catch (const WorkbookError& error) {
        reading.error = error.what();
    }
    return reading;
}

ZipEntry SheetEntry(std::string content, bool stored) {
    ZipEntry entry;
    entry.name = kSheet;
    entry.content = std::move(content);
    entry.stored = stored;
    return entry;
}

TEST(InflateAlongside, GivesInflatesPiecesThenItsErrorAtTheSamePoint) {
    // Several pieces, not all alike, so that a piece out of order or given twice shows.
    std::string large;
    for (int i = 0; large.size() < 3 * ZipReader::kChunkBytes + 1000; ++i) {
        large += "<c>" + std::to_string(i) + "</c>";
    }
    const std::string good = ZipArchiveOf({SheetEntry(large, false)});
    // A byte changed in the last piece's stored bytes: every piece comes, then the checksum fails.
    std::string wrongChecksum = ZipArchiveOf({SheetEntry(large, true)});
    // A ZIP local header is 30 bytes and the name 24, so with no extra field the content starts at
    // 54, and this is the tenth byte from its end.
    wrongChecksum[30 + std::string(kSheet).size() + large.size() - 10] ^= 0x01;
    const std::string zeros = ZipArchiveOf({SheetEntry(std::string(size_t{4} << 20, '\0'), false)});
    const struct {
        const std::string& archive;
        InflateLimits limits;
        std::string part;
    } cases[] = {
        {good, {}, kSheet},
        {wrongChecksum, {}, kSheet},
        {good, {}, "xl/sharedStrings.xml"},
        {zeros, {uint64_t{2} << 20, 1000000, uint64_t{1} << 40}, kSheet},  // a bomb, midway
    };
    for (const auto& c : cases) {
        const Reading expected = ReadingBy(
            c.archive, c.limits, [&](ZipReader& zip, auto piece) { zip.Inflate(c.part, piece); });
        // Guards against a case that proves nothing because both sides read nothing.
        EXPECT_TRUE(expected.pieces.size() > 2 || !expected.error.empty());
        for (const WorkerThread::ThreadStarter start :
             {WorkerThread::StartThread, NoThreadToBeHad}) {
            const Reading alongside = ReadingBy(
                c.archive, c.limits,
                [&](ZipReader& zip, auto piece) { InflateAlongside(zip, c.part, piece, start); });
            EXPECT_TRUE(alongside == expected)
                << c.part << " " << expected.error << ": " << alongside.pieces.size() << " of "
                << expected.pieces.size() << " pieces, " << alongside.error;
        }
    }
}

TEST(InflateAlongside, WhatTheCallerThrowsStopsTheInflate) {
    std::string large;
    for (int i = 0; large.size() < 12 * ZipReader::kChunkBytes; ++i) {
        large += std::to_string(int64_t{i} * 7919) + ';';
    }
    const std::string archive = ZipArchiveOf({SheetEntry(large, false)});
    // A type of the test's own, so that no error of the reader can be taken for it.
    struct Enough {};
    for (const WorkerThread::ThreadStarter start : {WorkerThread::StartThread, NoThreadToBeHad}) {
        ZipReader zip(archive, kFileName);
        size_t given = 0;
        EXPECT_THROW(InflateAlongside(
                         zip, kSheet,
                         [&](std::string_view) {
                             if (++given == 2) {
                                 throw Enough{};
                             }
                         },
                         start),
                     Enough);
        // The inflate may be chunks ahead when the second piece throws, yet no third may be handed
        // over.
        EXPECT_EQ(given, 2u);
        // The part was closed: the reader reads it again, whole.
        EXPECT_EQ(zip.ReadWhole(kSheet), large);
    }
}

}  // namespace
}  // namespace staffmerge

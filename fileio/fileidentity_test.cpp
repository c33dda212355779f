#include "fileio/fileidentity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "testsupport/tempdir.h"

namespace staffmerge {
namespace {

using LongId = FileIdentity::LongId;

// One NTFS volume as Windows' two calls give it: the short serial is the low half of the long.
constexpr uint64_t kSerial = 0x9abcdef0;
constexpr uint64_t kLongSerial = 0x123456789abcdef0;
constexpr uint64_t kTooLong = FileIdentity::kIndexTooLong;

FileIdentity Id(uint64_t volume, uint64_t index, std::optional<LongId> longId = {},
                std::string finalPath = {}) {
    return {volume, index, longId, std::move(finalPath)};
}

TEST(FileIdentity, EqualForOneFileWhicheverCallAnsweredAndNeverForTwo) {
    const struct {
        const char* what;
        FileIdentity first;
        FileIdentity second;
        bool same;
    } cases[] = {
        {"one file, the long id from both handles",
         Id(kSerial, 0x51234, LongId{kLongSerial, 0, 0x51234}),
         Id(kSerial, 0x51234, LongId{kLongSerial, 0, 0x51234}), true},
        {"one file, the long id from one handle only",
         Id(kSerial, 0x51234, LongId{kLongSerial, 0, 0x51234}), Id(kSerial, 0x51234), true},
        {"two files, the long id from one handle only",
         Id(kSerial, 0x51234, LongId{kLongSerial, 0, 0x51234}), Id(kSerial, 0x51235), false},
        {"two files whose long ids differ where their indexes agree",
         Id(kSerial, 77, LongId{kLongSerial, 1, 77}), Id(kSerial, 77, LongId{kLongSerial, 2, 77}),
         false},
        {"two files whose ids are too long for the index, by their long ids",
         Id(kSerial, kTooLong, LongId{kLongSerial, 1, 5}, "C:\\a"),
         Id(kSerial, kTooLong, LongId{kLongSerial, 2, 5}, "C:\\b"), false},
        {"one file by two links whose id is too long for the index",
         Id(kSerial, kTooLong, LongId{kLongSerial, 1, 5}, "C:\\a"),
         Id(kSerial, kTooLong, LongId{kLongSerial, 1, 5}, "C:\\b"), true},
        {"two files whose ids are too long, the long id from one handle only",
         Id(kSerial, kTooLong, LongId{kLongSerial, 1, 5}, "C:\\a"),
         Id(kSerial, kTooLong, {}, "C:\\b"), false},
        {"two files whose ids are too long and no long id", Id(kSerial, kTooLong, {}, "C:\\a"),
         Id(kSerial, kTooLong, {}, "C:\\b"), false},
        {"the same index on two volumes", Id(kSerial, 42), Id(kSerial + 1, 42), false},
        {"no id at all: one final path", Id(kSerial, 0, {}, "\\\\server\\share\\a"),
         Id(kSerial, 0, {}, "\\\\server\\share\\a"), true},
        {"no id at all: two final paths", Id(kSerial, 0, {}, "\\\\server\\share\\a"),
         Id(kSerial, 0, {}, "\\\\server\\share\\b"), false},
        {"a long id of zeros is no id either", Id(kSerial, 0, LongId{kLongSerial, 0, 0}, "C:\\a"),
         Id(kSerial, 0, LongId{kLongSerial, 0, 0}, "C:\\b"), false},
        {"nothing that tells", Id(0, 0), Id(0, 0), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.first == c.second, c.same) << c.what;
        EXPECT_EQ(c.second == c.first, c.same) << c.what << ", the other way round";
    }
}

TEST(FileIdentity, TellsFilesOnDiskApart) {
    const testsupport::TempDir dir;
    const std::string file = dir.File("a.csv");
    const std::string link = dir.File("b.csv");
    const std::string other = dir.File("c.csv");
    testsupport::WriteBytes(file, "a");
    testsupport::WriteBytes(other, "a");
    std::filesystem::create_hard_link(file, link);
    EXPECT_EQ(IdentityOf(file), IdentityOf(link));
    EXPECT_NE(IdentityOf(file), IdentityOf(other));
    EXPECT_EQ(IdentityOf(dir.File("missing.csv")), std::nullopt);
#if !defined(_WIN32)  // a symbolic link needs a privilege on Windows
    const std::string symlink = dir.File("d.csv");
    std::filesystem::create_symlink(file, symlink);
    EXPECT_EQ(IdentityOf(symlink), IdentityOf(file));
    EXPECT_NE(IdentityOf(symlink, Links::kNotFollowed), IdentityOf(file));
    EXPECT_EQ(IdentityOf(file, Links::kNotFollowed), IdentityOf(file));
#endif
}

}  // namespace
}  // namespace staffmerge

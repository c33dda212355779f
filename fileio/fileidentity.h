#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace staffmerge {

// What tells one file from another whatever name leads to it: the device and the inode on Linux.
// On Windows two answers, from two calls that not every volume answers alike: the 32-bit volume
// serial number and 64-bit file index that every volume gives, and where the volume has one, the
// 128-bit file id that ReFS needs with the 64-bit serial that goes with it. Where neither id tells
// files apart, the file's final path, all its links resolved, stands in for them.
struct FileIdentity {
    // The value a 64-bit index has where the file's id does not fit in it.
    static constexpr uint64_t kIndexTooLong = ~uint64_t{0};

    struct LongId {
        uint64_t volume = 0;
        uint64_t high = 0;
        uint64_t low = 0;

        bool operator==(const LongId&) const = default;
    };

    uint64_t volume = 0;
    uint64_t index = 0;
    std::optional<LongId> longId;  // Windows only, where the volume gives one
    std::string finalPath;         // only where the index does not tell (IndexTells)

    // Whether the 64-bit index tells this file from the others of its volume: 0 is no id at all,
    // as some network and FAT volumes give.
    [[nodiscard]] bool IndexTells() const { return index != 0 && index != kIndexTooLong; }

    // Two identities of one file are equal whichever of the calls answered for each, and two
    // files never are: the long ids decide where both have one that tells, the serial and index
    // that every identity has decide otherwise, and the final path where the index does not tell.
    [[nodiscard]] bool operator==(const FileIdentity& other) const;
};

enum class Links { kFollowed, kNotFollowed };

// The identity of the file the name leads to, its links followed; or, with kNotFollowed, of what
// the name itself holds, a link rather than the file it leads to. None when no file is there, as
// for a dangling link followed, or the system cannot tell.
[[nodiscard]] std::optional<FileIdentity> IdentityOf(const std::filesystem::path& file,
                                                     Links links = Links::kFollowed);

// The identity of a file the caller has open (a descriptor on Linux, a handle on Windows), or the
// system's error (0 when it worked).
[[nodiscard]] int IdentityOfOpenFile(intptr_t file, FileIdentity& identity);

// Whether two names are the same by the system's rules for names: byte for byte on Linux,
// without regard to case on Windows, whose file systems take OUT.CSV and out.csv for one file.
[[nodiscard]] bool SameNameOnThisSystem(const std::filesystem::path& first,
                                        const std::filesystem::path& second);

// Whether two names lead to the same file: the same name, the same path once both are made
// absolute and their links resolved as far as they exist, or the same existing file by any path (a
// hard link).
[[nodiscard]] bool NameTheSameFile(const std::filesystem::path& first,
                                   const std::filesystem::path& second);

}  // namespace staffmerge

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace staffmerge {

// What tells one file from another whatever name leads to it: the device and the inode on Linux;
// on Windows the volume's serial number and the 128-bit file id where the volume has one, the
// older 64-bit file index where it has not. Where the system gives no id at all (all zeros), the
// file's final path, all its links resolved, stands in for it.
struct FileIdentity {
    uint64_t volume = 0;
    uint64_t indexHigh = 0;
    uint64_t index = 0;
    std::string finalPath;  // only where there is no id

    bool operator==(const FileIdentity&) const = default;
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

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace staffmerge {

// What tells one file from another whatever name leads to it: the device and the inode on Linux,
// the volume's serial number and the file index on Windows.
struct FileIdentity {
    uint64_t volume = 0;
    uint64_t index = 0;

    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file the name leads to, its links followed; none when no file is there, as
// for a dangling link, or the system cannot tell.
[[nodiscard]] std::optional<FileIdentity> IdentityOf(const std::filesystem::path& file);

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

#include <sys/stat.h>

#include <cerrno>

#include "fileio/fileidentity.h"

namespace staffmerge {

namespace {

FileIdentity IdentityFrom(const struct stat& status) {
    FileIdentity identity;
    identity.volume = static_cast<uint64_t>(status.st_dev);
    identity.index = static_cast<uint64_t>(status.st_ino);
    return identity;
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& file, Links links) {
    struct stat status {};
    const int result =
        links == Links::kFollowed ? ::stat(file.c_str(), &status) : ::lstat(file.c_str(), &status);
    if (result != 0) {
        return std::nullopt;
    }
    return IdentityFrom(status);
}

int IdentityOfOpenFile(intptr_t file, FileIdentity& identity) {
    struct stat status {};
    if (::fstat(static_cast<int>(file), &status) != 0) {
        return errno;
    }
    identity = IdentityFrom(status);
    return 0;
}

bool SameNameOnThisSystem(const std::filesystem::path& first, const std::filesystem::path& second) {
    return first == second;
}

}  // namespace staffmerge

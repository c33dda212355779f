#include <sys/stat.h>

#include "fileio/fileidentity.h"

namespace staffmerge {

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return FileIdentity{static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)};
}

bool SameNameOnThisSystem(const std::filesystem::path& first, const std::filesystem::path& second) {
    return first == second;
}

}  // namespace staffmerge

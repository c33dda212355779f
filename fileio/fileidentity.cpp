#include "fileio/fileidentity.h"

#include <system_error>

namespace staffmerge {

bool FileIdentity::operator==(const FileIdentity& other) const {
    // A long id of all zeros is no id either; the two calls then fall back on the same answer.
    const auto tells = [](const std::optional<LongId>& id) {
        return id && (id->high != 0 || id->low != 0);
    };
    if (tells(longId) && tells(other.longId)) {
        return longId == other.longId;
    }
    // Not the long id's serial: the short one is what every identity has, from the same call.
    if (volume != other.volume || index != other.index) {
        return false;
    }
    if (IndexTells()) {
        return true;
    }
    return !finalPath.empty() && finalPath == other.finalPath;
}

bool NameTheSameFile(const std::filesystem::path& first, const std::filesystem::path& second) {
    if (SameNameOnThisSystem(first, second)) {
        return true;
    }
    std::error_code error;
    const std::filesystem::path firstPath = std::filesystem::weakly_canonical(first, error);
    if (!error) {
        const std::filesystem::path secondPath = std::filesystem::weakly_canonical(second, error);
        if (!error && SameNameOnThisSystem(firstPath, secondPath)) {
            return true;
        }
    }
    // The same existing file by another path, a hard link among them.
    const std::optional<FileIdentity> firstIdentity = IdentityOf(first);
    return firstIdentity && firstIdentity == IdentityOf(second);
}

}  // namespace staffmerge

#include "fileio/fileidentity.h"

#include <system_error>

namespace staffmerge {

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

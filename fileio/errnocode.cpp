#include "fileio/errnocode.h"

#include <sys/stat.h>

#include <cerrno>

#include "errors/ioerror.h"

namespace staffmerge {
namespace {

bool FolderOfFileExists(const std::string& fileName) {
    const size_t slash = fileName.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : fileName.substr(0, slash);
    struct stat status {};
    return ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

IoCode CodeForErrno(int error, FileAction action, const std::string& fileName) {
    switch (error) {
        case ENOENT:
            return WindowsErrorCode(FolderOfFileExists(fileName) ? iocode::kFileNotFound
                                                                 : iocode::kPathNotFound);
        case ENOTDIR:
        case ENAMETOOLONG:
            return WindowsErrorCode(iocode::kPathNotFound);
        case EMFILE:
        case ENFILE:
            return WindowsErrorCode(iocode::kTooManyOpenFiles);
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return WindowsErrorCode(iocode::kAccessDenied);
        case ETXTBSY:
        case EBUSY:
            return WindowsErrorCode(iocode::kSharingViolation);
        case ENOSPC:
        case EDQUOT:
            return WindowsErrorCode(iocode::kDiskFull);
        case EIO:
            return WindowsErrorCode(action == FileAction::kRead ? iocode::kReadFault
                                                                : iocode::kWriteFault);
        default:
            return SystemCode(error);
    }
}

}  // namespace staffmerge

#include <windows.h>

#include "fileio/fileidentity.h"

namespace staffmerge {

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& file) {
    // No access asked for and every kind of sharing admitted, so that a file another program
    // holds still shows who it is; the flag lets a folder be opened too.
    const HANDLE handle =
        CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(handle, &information);
    CloseHandle(handle);
    if (!known) {
        return std::nullopt;
    }
    return FileIdentity{information.dwVolumeSerialNumber,
                        (uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

bool SameNameOnThisSystem(const std::filesystem::path& first, const std::filesystem::path& second) {
    const std::wstring& a = first.native();
    const std::wstring& b = second.native();
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace staffmerge

#include <windows.h>

#include <cstring>
#include <string>

#include "fileio/fileidentity.h"

namespace staffmerge {
namespace {

uint64_t Uint64From(const unsigned char* bytes) {
    uint64_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// The handle's final path, for a file the volume gives no id for.
std::string FinalPathOf(HANDLE handle) {
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()),
                                             FILE_NAME_NORMALIZED);
    if (length >= path.size()) {
        path.resize(length);
        length = GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()),
                                           FILE_NAME_NORMALIZED);
    }
    if (length == 0 || length >= path.size()) {
        return {};
    }
    path.resize(length);
    // Compared as bytes: the UTF-16 units as they are, since Windows compares names case-blind
    // only where the volume says so.
    return std::string(reinterpret_cast<const char*>(path.data()), path.size() * sizeof(wchar_t));
}

}  // namespace

int IdentityOfOpenFile(intptr_t file, FileIdentity& identity) {
    const auto handle = reinterpret_cast<HANDLE>(file);
    identity = {};
    // The serial and index that every volume gives, so that any two identities have one answer
    // in common (FileIdentity::operator==).
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(handle, &information)) {
        return static_cast<int>(GetLastError());
    }
    identity.volume = information.dwVolumeSerialNumber;
    identity.index = (uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow;
    // The 128-bit id that ReFS needs and NTFS gives too, where the volume and the system answer
    // for it.
    FILE_ID_INFO id{};
    if (GetFileInformationByHandleEx(handle, FileIdInfo, &id, sizeof id)) {
        identity.longId =
            FileIdentity::LongId{id.VolumeSerialNumber, Uint64From(id.FileId.Identifier + 8),
                                 Uint64From(id.FileId.Identifier)};
    }
    // No index that tells, as some network and FAT volumes give: the final path tells instead.
    if (!identity.IndexTells()) {
        identity.finalPath = FinalPathOf(handle);
        if (identity.finalPath.empty()) {
            return static_cast<int>(GetLastError());
        }
    }
    return 0;
}

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& file, Links links) {
    // No access asked for and every kind of sharing admitted, so that a file another program
    // holds still shows who it is; the flag lets a folder be opened too.
    const DWORD flags =
        FILE_FLAG_BACKUP_SEMANTICS | (links == Links::kFollowed ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    const HANDLE handle =
        CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    FileIdentity identity;
    const int error = IdentityOfOpenFile(reinterpret_cast<intptr_t>(handle), identity);
    CloseHandle(handle);
    if (error != 0) {
        return std::nullopt;
    }
    return identity;
}

bool SameNameOnThisSystem(const std::filesystem::path& first, const std::filesystem::path& second) {
    const std::wstring& a = first.native();
    const std::wstring& b = second.native();
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace staffmerge

#pragma once

#include <windows.h>

#include <string>

namespace staffmerge::testsupport {

// A file of the test's own, opened with the given access and sharing and held until the end of
// the scope, as another program would hold it. Windows only: its sharing rules are per handle.
class HeldFile {
public:
    HeldFile(const std::wstring& name, DWORD access, DWORD sharing)
        : handle_(CreateFileW(name.c_str(), access, sharing, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~HeldFile() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
    }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    [[nodiscard]] bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

}  // namespace staffmerge::testsupport

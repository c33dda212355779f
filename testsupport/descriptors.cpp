#include "testsupport/descriptors.h"

#if defined(_WIN32)
#include <windows.h>

#include <string_view>
#include <vector>
#else
#include <filesystem>
#endif

namespace staffmerge::testsupport {

#if defined(_WIN32)
// ntdll's lists of handles and of their types, declared here as ntdll lays them out: the
// system's headers name neither the list of every open handle nor its entries.
extern "C" {
LONG NTAPI NtQuerySystemInformation(ULONG what, void* buffer, ULONG size, ULONG* needed);
LONG NTAPI NtQueryObject(HANDLE handle, ULONG what, void* buffer, ULONG size, ULONG* needed);
}

namespace {

constexpr ULONG kExtendedHandleInformation = 64;
constexpr ULONG kObjectTypeInformation = 2;
constexpr LONG kBufferTooSmall = static_cast<LONG>(0xC0000004L);

struct HandleEntry {
    void* object;
    ULONG_PTR processId;
    ULONG_PTR handle;
    ULONG grantedAccess;
    USHORT creatorBackTraceIndex;
    USHORT objectTypeIndex;
    ULONG attributes;
    ULONG reserved;
};

struct HandleList {
    ULONG_PTR count;
    ULONG_PTR reserved;
    HandleEntry entries[1];
};

// The type's name opens what NtQueryObject returns for a handle's type.
struct TypeName {
    USHORT length;  // in bytes
    USHORT capacity;
    wchar_t* text;
};

bool IsFile(HANDLE handle) {
    alignas(TypeName) char buffer[1024];
    ULONG size = 0;
    if (NtQueryObject(handle, kObjectTypeInformation, buffer, sizeof(buffer), &size) != 0) {
        return false;
    }
    const TypeName& type = *reinterpret_cast<const TypeName*>(buffer);
    return std::wstring_view(type.text, type.length / sizeof(wchar_t)) == L"File";
}

}  // namespace

// Only handles of files count: the first exception a program throws makes the runtime open an
// event, a thread and semaphores of its own, which no command leaks.
int OpenDescriptorCount() {
    std::vector<char> buffer(size_t{1} << 16);
    ULONG size = 0;
    LONG status;
    while ((status = NtQuerySystemInformation(kExtendedHandleInformation, buffer.data(),
                                              static_cast<ULONG>(buffer.size()), &size)) ==
           kBufferTooSmall) {
        buffer.resize(buffer.size() * 2);
    }
    if (status != 0) {
        return -1;
    }
    const auto* list = reinterpret_cast<const HandleList*>(buffer.data());
    const ULONG_PTR self = GetCurrentProcessId();
    int count = 0;
    for (ULONG_PTR i = 0; i < list->count; ++i) {
        const HandleEntry& entry = list->entries[i];
        if (entry.processId == self && IsFile(reinterpret_cast<HANDLE>(entry.handle))) {
            ++count;
        }
    }
    return count;
}
#else
int OpenDescriptorCount() {
    // The listing holds one descriptor of its own while it runs, the same one every time.
    int count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}
#endif

}  // namespace staffmerge::testsupport

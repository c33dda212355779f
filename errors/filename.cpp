#include "errors/filename.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace staffmerge {

std::string ShownFileName(const std::filesystem::path& file) {
#if defined(_WIN32)
    // By hand rather than with u8string(), which throws on a name with a lone surrogate; such a
    // name is legal on Windows, and the message then shows U+FFFD in its place.
    const std::wstring& wide = file.native();
    if (wide.empty()) {
        return {};
    }
    const int wideSize = static_cast<int>(wide.size());
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideSize, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideSize, utf8.data(), size, nullptr, nullptr);
    return utf8;
#else
    return file.native();
#endif
}

}  // namespace staffmerge

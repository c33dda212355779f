#include "testsupport/tempdir.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace staffmerge::testsupport {

#if defined(_WIN32)
// In the user's temporary folder: Windows has no /tmp, and no need to open the folder to others.
TempDir::TempDir() {
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (unsigned attempt = 0; path_.empty(); ++attempt) {
        const std::filesystem::path candidate =
            base / ("staffmerge-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                    std::to_string(GetTickCount64()) + "-" + std::to_string(attempt));
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate.string();
        }
    }
}
#else
TempDir::TempDir() {
    std::string pattern = "/tmp/staffmerge-test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
    ::chmod(path_.c_str(), 0777);
}
#endif

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::all, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::File(std::string_view name) const {
    return path_ + "/" + std::string(name);
}

void WriteBytes(const std::filesystem::path& fileName, std::string_view bytes) {
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + fileName.string());
    }
}

#if defined(_WIN32)
// Shared with every kind of access, so that a test may look at a file the program under test holds
// open, whatever that open shares: a file it made holds the right to delete it, which a reader
// that does not share deleting is refused for.
std::string ReadBytes(const std::filesystem::path& fileName) {
    const HANDLE file = CreateFileW(fileName.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        throw std::runtime_error("cannot read " + fileName.string());
    }
    std::string bytes;
    char buffer[65536];
    DWORD got = 0;
    bool read = true;
    while ((read = ReadFile(file, buffer, sizeof(buffer), &got, nullptr) != 0) && got > 0) {
        bytes.append(buffer, got);
    }
    CloseHandle(file);
    if (!read) {
        throw std::runtime_error("cannot read " + fileName.string());
    }
    return bytes;
}
#else
std::string ReadBytes(const std::filesystem::path& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + fileName.string());
    }
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}
#endif

bool Exists(const std::filesystem::path& fileName) {
#if defined(_WIN32)
    return GetFileAttributesW(fileName.c_str()) != INVALID_FILE_ATTRIBUTES;
#else
    struct stat status {};
    return ::lstat(fileName.c_str(), &status) == 0;
#endif
}

}  // namespace staffmerge::testsupport

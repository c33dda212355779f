#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace staffmerge::testsupport {

// A fresh folder under /tmp (on Windows in the user's temporary folder), removed with all it holds
// at the end of the test. On Linux it is open to every user, so a test that drops its privileges
// can still work in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::string& Path() const { return path_; }
    [[nodiscard]] std::string File(std::string_view name) const;

private:
    std::string path_;
};

void WriteBytes(const std::filesystem::path& fileName, std::string_view bytes);
[[nodiscard]] std::string ReadBytes(const std::filesystem::path& fileName);
[[nodiscard]] bool Exists(const std::filesystem::path& fileName);

}  // namespace staffmerge::testsupport

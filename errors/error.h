#pragma once

#include <exception>
#include <filesystem>
#include <string>

namespace staffmerge {

// An error that ends a command: it names the file it concerns and carries the message the user
// sees. The front ends are the only places that catch it.
class Error : public std::exception {
public:
    // The file is named as the user gave it: its bytes on Linux, UTF-8 on Windows.
    Error(const std::filesystem::path& file, std::string message);

    [[nodiscard]] const std::string& FileName() const noexcept { return fileName_; }
    [[nodiscard]] const std::string& Message() const noexcept { return message_; }
    [[nodiscard]] const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string fileName_;
    std::string message_;
};

}  // namespace staffmerge

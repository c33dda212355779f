#pragma once

#include <exception>
#include <string>

namespace staffmerge {

// An error that ends a command: it names the file it concerns and carries the message the user
// sees. The front ends are the only places that catch it.
class Error : public std::exception {
public:
    Error(std::string fileName, std::string message);

    [[nodiscard]] const std::string& FileName() const noexcept { return fileName_; }
    [[nodiscard]] const std::string& Message() const noexcept { return message_; }
    [[nodiscard]] const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string fileName_;
    std::string message_;
};

}  // namespace staffmerge

#pragma once

#include <optional>
#include <string>

namespace staffmerge {

// What a front end tells the user about an exception that ended a command.
struct Failure {
    // The file the error concerns, when it concerns one.
    std::optional<std::string> fileName;
    // The message before the full-stop rule of WithClosingFullStop.
    std::string message;
};

// Describes the exception being handled. Call it only inside a catch block: the front ends catch
// everything at their edge and let this one place decide what each kind of failure says.
[[nodiscard]] Failure DescribeCurrentException();

}  // namespace staffmerge

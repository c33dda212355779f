#include "errors/error.h"

#include <utility>

namespace staffmerge {

Error::Error(std::string fileName, std::string message)
    : fileName_(std::move(fileName)), message_(std::move(message)) {}

}  // namespace staffmerge

#include "errors/error.h"

#include <utility>

#include "errors/filename.h"

namespace staffmerge {

Error::Error(const std::filesystem::path& file, std::string message)
    : fileName_(ShownFileName(file)), message_(std::move(message)) {}

}  // namespace staffmerge

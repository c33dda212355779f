#include "errors/displaytext.h"

namespace staffmerge {

std::string DisplayText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

}  // namespace staffmerge

#include "errors/closingfullstop.h"

namespace staffmerge {

std::string WithClosingFullStop(std::string_view message) {
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

}  // namespace staffmerge

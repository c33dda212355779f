#include "texttools/nextfield.h"

#include "texttools/fieldsplitter.h"

namespace staffmerge {

void NextField(std::string_view& line, char separator, std::string_view& field) {
    NextFieldWithin<scan::Best>(line.data(), line, separator, field);
}

}  // namespace staffmerge

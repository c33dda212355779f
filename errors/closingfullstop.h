#pragma once

#include <string>
#include <string_view>

namespace staffmerge {

// The text an error box or the batch command shows for a message: a full stop is added when the
// message's last byte sorts after "." (so "Datei nicht gefunden." but "Fehler ." never doubled).
[[nodiscard]] std::string WithClosingFullStop(std::string_view message);

}  // namespace staffmerge

#pragma once

#include <stop_token>
#include <string_view>

#include "workbook/workbook.h"
#include "workbook/zipreader.h"

namespace staffmerge {

// The shared strings part (xl/sharedStrings.xml) into one buffer: each <si> is one string, its
// <t> or the <t> of its runs joined, the phonetic runs (<rPh>) left out, as Excel shows the cell.
// Returns early, with the strings unfinished, once `stop` asks it to.
[[nodiscard]] SharedStrings ReadSharedStrings(ZipReader& zip, std::string_view partName,
                                              std::stop_token stop = {});

// Appends bytes to a ByteBuffer, growing it by doubling.
void AppendTo(ByteBuffer& buffer, std::string_view bytes);

}  // namespace staffmerge

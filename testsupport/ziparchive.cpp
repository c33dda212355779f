#include "testsupport/ziparchive.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace staffmerge::testsupport {

namespace {

// The archive minizip writes, in memory.
struct Target {
    std::string bytes;
    uint64_t position = 0;
};

voidpf OpenTarget(voidpf opaque, const void*, int) {
    return opaque;
}

uLong WriteTarget(voidpf, voidpf stream, const void* buffer, uLong size) {
    auto& target = *static_cast<Target*>(stream);
    if (target.position + size > target.bytes.size()) {
        target.bytes.resize(target.position + size);
    }
    std::memcpy(target.bytes.data() + target.position, buffer, size);
    target.position += size;
    return size;
}

uLong ReadTarget(voidpf, voidpf stream, void* buffer, uLong size) {
    auto& target = *static_cast<Target*>(stream);
    const uint64_t count = std::min<uint64_t>(size, target.bytes.size() - target.position);
    std::memcpy(buffer, target.bytes.data() + target.position, count);
    target.position += count;
    return static_cast<uLong>(count);
}

ZPOS64_T TellTarget(voidpf, voidpf stream) {
    return static_cast<Target*>(stream)->position;
}

long SeekTarget(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto& target = *static_cast<Target*>(stream);
    const uint64_t base = origin == ZLIB_FILEFUNC_SEEK_CUR   ? target.position
                          : origin == ZLIB_FILEFUNC_SEEK_END ? target.bytes.size()
                                                             : 0;
    target.position = base + offset;
    return 0;
}

int CloseTarget(voidpf, voidpf) {
    return 0;
}
int TargetError(voidpf, voidpf) {
    return 0;
}

void Check(int status, const char* what) {
    if (status != ZIP_OK) {
        throw std::runtime_error(std::string("minizip: ") + what);
    }
}

}  // namespace

std::string ZipArchiveOf(const std::vector<ZipEntry>& entries) {
    Target target;
    zlib_filefunc64_def functions{};
    functions.zopen64_file = OpenTarget;
    functions.zread_file = ReadTarget;
    functions.zwrite_file = WriteTarget;
    functions.ztell64_file = TellTarget;
    functions.zseek64_file = SeekTarget;
    functions.zclose_file = CloseTarget;
    functions.zerror_file = TargetError;
    functions.opaque = &target;
    zipFile zip = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &functions);
    if (zip == nullptr) {
        throw std::runtime_error("minizip: zipOpen2_64");
    }
    for (const ZipEntry& entry : entries) {
        zip_fileinfo info{};
        uLong crc = 0;
        if (!entry.password.empty()) {
            // Traditional encryption seeds its header with the CRC of what it encrypts.
            crc = crc32(0, reinterpret_cast<const Bytef*>(entry.content.data()),
                        static_cast<uInt>(entry.content.size()));
        }
        Check(zipOpenNewFileInZip3_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0,
                                      nullptr, entry.stored ? 0 : Z_DEFLATED,
                                      entry.stored ? 0 : Z_BEST_COMPRESSION, 0, -MAX_WBITS,
                                      DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                      entry.password.empty() ? nullptr : entry.password.c_str(),
                                      crc, entry.zip64 ? 1 : 0),
              "zipOpenNewFileInZip3_64");
        Check(zipWriteInFileInZip(zip, entry.content.data(),
                                  static_cast<unsigned>(entry.content.size())),
              "zipWriteInFileInZip");
        Check(zipCloseFileInZip(zip), "zipCloseFileInZip");
    }
    Check(zipClose(zip, nullptr), "zipClose");
    return target.bytes;
}

std::string WorksheetXml(const std::string& rows) {
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
           R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
           "<sheetData>" +
           rows + "</sheetData></worksheet>";
}

std::string SharedStringsXml(const std::string& items) {
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
           R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" +
           items + "</sst>";
}

namespace {

ZipEntry EntryOf(std::string name, std::string content) {
    ZipEntry entry;
    entry.name = std::move(name);
    entry.content = std::move(content);
    return entry;
}

}  // namespace

std::vector<ZipEntry> WorkbookEntries(const WorkbookContent& content) {
    constexpr const char* kRelationships =
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    std::string workbook =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
        R"(xmlns:r=")" +
        std::string(kRelationships) + R"(">)";
    if (content.date1904) {
        workbook += R"(<workbookPr date1904="1"/>)";
    }
    workbook += "<sheets>";
    std::string relationships =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    std::vector<ZipEntry> entries;
    entries.push_back(EntryOf(
        "_rels/.rels",
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type=")" +
            std::string(kRelationships) +
            R"(/officeDocument" Target="xl/workbook.xml"/></Relationships>)"));
    for (size_t i = 0; i < content.sheets.size(); ++i) {
        const auto& sheet = content.sheets[i];
        const std::string number = std::to_string(i + 1);
        workbook += R"(<sheet name=")" + sheet.name + R"(" sheetId=")" + number + '"' +
                    (sheet.state.empty() ? "" : R"( state=")" + sheet.state + '"') +
                    R"( r:id="rId)" + number + R"("/>)";
        const std::string kind = sheet.chart ? "chartsheet" : "worksheet";
        relationships += R"(<Relationship Id="rId)" + number + R"(" Type=")" + kRelationships +
                         "/" + kind + R"(" Target=")" + kind + "s/sheet" + number + R"(.xml"/>)";
        entries.push_back(EntryOf("xl/" + kind + "s/sheet" + number + ".xml", sheet.xml));
    }
    workbook += "</sheets></workbook>";
    if (content.sharedStrings) {
        relationships += R"(<Relationship Id="rIdStrings" Type=")" + std::string(kRelationships) +
                         R"(/sharedStrings" Target="sharedStrings.xml"/>)";
        entries.push_back(EntryOf("xl/sharedStrings.xml", *content.sharedStrings));
    }
    if (content.styles) {
        relationships += R"(<Relationship Id="rIdStyles" Type=")" + std::string(kRelationships) +
                         R"(/styles" Target="/xl/styles.xml"/>)";
        entries.push_back(EntryOf("xl/styles.xml", *content.styles));
    }
    relationships += "</Relationships>";
    entries.insert(entries.begin() + 1, EntryOf("xl/workbook.xml", workbook));
    entries.insert(entries.begin() + 2, EntryOf("xl/_rels/workbook.xml.rels", relationships));
    return entries;
}

std::string ColumnName(int column) {
    std::string name;
    for (++column; column > 0; column = (column - 1) / 26) {
        name.insert(name.begin(), static_cast<char>('A' + (column - 1) % 26));
    }
    return name;
}

}  // namespace staffmerge::testsupport

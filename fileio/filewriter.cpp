#include "fileio/filewriter.h"

#include <algorithm>
#include <cstring>

namespace staffmerge {

FileWriter::FileWriter(const std::filesystem::path& fileName, SystemCalls& calls)
    : file_(fileName, OpenFor::kWriting, calls), buffer_(kFirstBuffer) {}

void FileWriter::Append(std::string_view bytes) {
    if (bytes.size() > kBlock - buffer_.Size()) {
        Flush();
        if (bytes.size() >= kBlock) {
            file_.WriteAll(bytes.data(), bytes.size());
            return;
        }
    }
    const size_t used = buffer_.Size() + bytes.size();
    if (used > buffer_.Capacity()) {
        buffer_.Reserve(std::min(kBlock, std::max(used, buffer_.Capacity() * 2)));
    }
    std::memcpy(buffer_.Data() + buffer_.Size(), bytes.data(), bytes.size());
    buffer_.SetSize(used);
}

void FileWriter::Flush() {
    const size_t used = buffer_.Size();
    buffer_.SetSize(0);
    file_.WriteAll(buffer_.Data(), used);
}

void FileWriter::Close() {
    Flush();
    file_.Close();
}

}  // namespace staffmerge

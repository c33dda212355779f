#include "fileio/filewriter.h"

#include <algorithm>
#include <cstring>

namespace staffmerge {

FileWriter::FileWriter(const std::filesystem::path& fileName, SystemCalls& calls)
    : file_(fileName, OpenFor::kWriting, calls), buffer_(kFirstBuffer) {}

FileWriter::FileWriter(const std::filesystem::path& fileName, SystemCalls& calls,
                       const OpenedFileCheck& check)
    : file_(fileName, OpenFor::kWritingAfterALook, calls), buffer_(kFirstBuffer) {
    try {
        check(file_.Identity());
    } catch (...) {
        file_.Abandon();
        throw;
    }
    file_.Empty();
}

void FileWriter::AppendBeyondBuffer(std::string_view bytes) {
    if (bytes.size() > kBlock - used_) {
        Flush();
        if (bytes.size() >= kBlock) {
            file_.WriteAll(bytes.data(), bytes.size());
            return;
        }
    }
    const size_t used = used_ + bytes.size();
    if (used > buffer_.Capacity()) {
        buffer_.SetSize(used_);  // what Reserve keeps
        buffer_.Reserve(std::min(kBlock, std::max(used, buffer_.Capacity() * 2)));
    }
    std::memcpy(buffer_.Data() + used_, bytes.data(), bytes.size());
    used_ = used;
}

void FileWriter::Flush() {
    const size_t used = used_;
    used_ = 0;
    file_.WriteAll(buffer_.Data(), used);
}

void FileWriter::Close() {
    Flush();
    file_.Close();
}

}  // namespace staffmerge

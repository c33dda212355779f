#include "fileio/filewriter.h"

#include <fcntl.h>

#include <cstring>

namespace staffmerge {

FileWriter::FileWriter(const std::string& fileName, SystemCalls& calls)
    : file_(fileName, O_WRONLY | O_CREAT | O_TRUNC, FileAction::kWrite, calls),
      buffer_(new char[kBlock]) {}

void FileWriter::Append(std::string_view bytes) {
    if (bytes.size() > kBlock - used_) {
        Flush();
        if (bytes.size() >= kBlock) {
            file_.WriteAll(bytes.data(), bytes.size());
            return;
        }
    }
    std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
}

void FileWriter::Flush() {
    const size_t used = used_;
    used_ = 0;
    file_.WriteAll(buffer_.get(), used);
}

void FileWriter::Close() {
    Flush();
    file_.Close();
}

}  // namespace staffmerge

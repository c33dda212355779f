#pragma once

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "fileio/systemcalls.h"

namespace staffmerge::fuzz {

// Files kept in memory behind the file layer's seam, so that a fuzz run touches no disk and
// thousands of runs a second stay possible. Reads hand out blocks of the sizes a fuzz input chose,
// so the same bytes arrive cut at different places.
class MemoryFiles final : public SystemCalls {
public:
    std::map<std::string, std::string, std::less<>> files;
    // Each read hands out at most the next of these sizes, in turn; empty means no limit.
    std::vector<size_t> blockSizes;
    // Reported as every file's size instead of the real one when not negative: 0 is what a pipe
    // reports, a wrong one what a file that grows while it is read does.
    int64_t reportedSize = -1;

    SystemError Open(const std::filesystem::path& name, OpenFor purpose, File& file) override {
        auto found = files.find(name.native());
        if (purpose == OpenFor::kWriting) {
            found = files.insert_or_assign(name.native(), std::string()).first;
        } else if (found == files.end()) {
            return ENOENT;
        }
        open_.push_back(OpenFile{&found->second, 0});
        file = kFirstDescriptor + static_cast<File>(open_.size()) - 1;
        return 0;
    }

    SystemError Read(File file, char* bytes, size_t count, size_t& got) override {
        OpenFile& open = At(file);
        if (!blockSizes.empty()) {
            count = std::min(count, blockSizes[nextBlock_++ % blockSizes.size()]);
        }
        got = std::min(count, open.bytes->size() - open.position);
        open.bytes->copy(bytes, got, open.position);
        open.position += got;
        return 0;
    }

    SystemError Write(File file, const char* bytes, size_t count, size_t& put) override {
        At(file).bytes->append(bytes, count);
        put = count;
        return 0;
    }

    SystemError Close(File file) override {
        At(file).bytes = nullptr;
        return 0;
    }

    SystemError Status(File file, FileStatus& status) override {
        status = {};
        status.size =
            reportedSize >= 0 ? static_cast<uint64_t>(reportedSize) : At(file).bytes->size();
        return 0;
    }

    [[nodiscard]] bool AllClosed() const {
        return std::all_of(open_.begin(), open_.end(),
                           [](const OpenFile& file) { return file.bytes == nullptr; });
    }

private:
    static constexpr File kFirstDescriptor = 100;

    struct OpenFile {
        std::string* bytes;  // null once closed
        size_t position;
    };

    // A descriptor the file layer never opened, or used after closing it, is a fault of the
    // layer: end the run so the fuzzer reports it.
    OpenFile& At(File file) {
        const size_t index = static_cast<size_t>(file - kFirstDescriptor);
        if (file < kFirstDescriptor || index >= open_.size() || open_[index].bytes == nullptr) {
            __builtin_trap();
        }
        return open_[index];
    }

    std::vector<OpenFile> open_;
    size_t nextBlock_ = 0;
};

}  // namespace staffmerge::fuzz

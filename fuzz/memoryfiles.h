#pragma once

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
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
    off_t reportedSize = -1;

    int Open(const char* path, int flags, mode_t) override {
        auto file = files.find(std::string_view(path));
        if ((flags & O_ACCMODE) != O_RDONLY) {
            file = files.insert_or_assign(path, std::string()).first;
        } else if (file == files.end()) {
            errno = ENOENT;
            return -1;
        }
        open_.push_back(OpenFile{&file->second, 0});
        return kFirstDescriptor + static_cast<int>(open_.size()) - 1;
    }

    ssize_t Read(int fd, void* bytes, size_t count) override {
        OpenFile& file = At(fd);
        if (!blockSizes.empty()) {
            count = std::min(count, blockSizes[nextBlock_++ % blockSizes.size()]);
        }
        count = std::min(count, file.bytes->size() - file.position);
        file.bytes->copy(static_cast<char*>(bytes), count, file.position);
        file.position += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t Write(int fd, const void* bytes, size_t count) override {
        At(fd).bytes->append(static_cast<const char*>(bytes), count);
        return static_cast<ssize_t>(count);
    }

    int Close(int fd) override {
        At(fd).bytes = nullptr;
        return 0;
    }

    int Fstat(int fd, struct stat* status) override {
        *status = {};
        status->st_mode = S_IFREG | 0644;
        status->st_size =
            reportedSize >= 0 ? reportedSize : static_cast<off_t>(At(fd).bytes->size());
        return 0;
    }

    [[nodiscard]] bool AllClosed() const {
        return std::all_of(open_.begin(), open_.end(),
                           [](const OpenFile& file) { return file.bytes == nullptr; });
    }

private:
    static constexpr int kFirstDescriptor = 100;

    struct OpenFile {
        std::string* bytes;  // null once closed
        size_t position;
    };

    // A descriptor the file layer never opened, or used after closing it, is a fault of the
    // layer: end the run so the fuzzer reports it.
    OpenFile& At(int fd) {
        const size_t index = static_cast<size_t>(fd - kFirstDescriptor);
        if (fd < kFirstDescriptor || index >= open_.size() || open_[index].bytes == nullptr) {
            __builtin_trap();
        }
        return open_[index];
    }

    std::vector<OpenFile> open_;
    size_t nextBlock_ = 0;
};

}  // namespace staffmerge::fuzz

#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "errors/filename.h"
#include "fileio/systemcalls.h"

namespace staffmerge::testsupport {

// The real system calls, but the chosen one fails with the chosen system error once it has been
// called `succeedFirst` times. Counts every call and the opens and closes, so a test can see that
// no file is left open and can aim a failure at each call of a run in turn.
class FaultyCalls final : public SystemCalls {
public:
    enum class Call { kNone, kOpen, kRead, kWrite, kClose, kStatus, kIdentify, kEmpty, kRemove };

    // The call's name, for the label of a failed check.
    [[nodiscard]] static const char* NameOf(Call call) {
        static constexpr const char* kNames[] = {"none",   "open",     "read",  "write", "close",
                                                 "status", "identify", "empty", "remove"};
        return kNames[static_cast<size_t>(call)];
    }

    FaultyCalls(Call failing, SystemError error, int succeedFirst = 0)
        : failing_(failing), error_(error), succeedFirst_(succeedFirst) {}

    // Reads hand out at most this many bytes, to walk a file in small steps.
    size_t maxRead = static_cast<size_t>(-1);
    // Writes take at most this many bytes, as a device that accepts part of a write does.
    size_t maxWrite = static_cast<size_t>(-1);
    // Reported as the file's size instead of the real one when not negative.
    int64_t reportedSize = -1;
    int opened = 0;
    int closed = 0;
    // The bytes that writes handed to the system, in order.
    std::string written;
    // The file whose call was made to fail, named as the messages name it; empty while none was.
    std::string failedFile;
    // Runs right before each open with the name about to be opened: a test makes links or renames
    // there, as another program could between a check of the name and the open.
    std::function<void(const std::filesystem::path& name)> beforeOpen;
    // Runs right after each open that worked, before the caller can look at the file: a test
    // links the file just opened under another name there.
    std::function<void(const std::filesystem::path& name)> afterOpen;

    // How often the call was made, the failed one included.
    [[nodiscard]] int Made(Call call) const { return made_[static_cast<size_t>(call)]; }

    SystemError Open(const std::filesystem::path& name, OpenFor purpose, File& file) override {
        return Opened(name, file, [&] { return RealSystemCalls().Open(name, purpose, file); });
    }
    SystemError OpenKeepingContents(const std::filesystem::path& name, File& file,
                                    bool& created) override {
        return Opened(name, file,
                      [&] { return RealSystemCalls().OpenKeepingContents(name, file, created); });
    }
    SystemError Identify(File file, FileIdentity& identity) override {
        if (Fails(Call::kIdentify, files_[file])) {
            return error_;
        }
        return RealSystemCalls().Identify(file, identity);
    }
    SystemError Empty(File file) override {
        if (Fails(Call::kEmpty, files_[file])) {
            return error_;
        }
        return RealSystemCalls().Empty(file);
    }
    SystemError Remove(File file, const std::filesystem::path& name) override {
        if (Fails(Call::kRemove, files_[file])) {
            return error_;
        }
        return RealSystemCalls().Remove(file, name);
    }
    SystemError Read(File file, char* bytes, size_t count, size_t& got) override {
        if (Fails(Call::kRead, files_[file])) {
            return error_;
        }
        return RealSystemCalls().Read(file, bytes, count < maxRead ? count : maxRead, got);
    }
    SystemError Write(File file, const char* bytes, size_t count, size_t& put) override {
        if (Fails(Call::kWrite, files_[file])) {
            return error_;
        }
        const SystemError error =
            RealSystemCalls().Write(file, bytes, count < maxWrite ? count : maxWrite, put);
        if (error == 0) {
            written.append(bytes, put);
        }
        return error;
    }
    SystemError Close(File file) override {
        ++closed;
        const SystemError error = RealSystemCalls().Close(file);  // the file goes either way
        const std::string name = files_[file];
        files_.erase(file);
        if (Fails(Call::kClose, name)) {
            return error_;
        }
        return error;
    }
    SystemError Status(File file, FileStatus& status) override {
        if (Fails(Call::kStatus, files_[file])) {
            return error_;
        }
        const SystemError error = RealSystemCalls().Status(file, status);
        if (error == 0 && reportedSize >= 0) {
            status.size = static_cast<uint64_t>(reportedSize);
        }
        return error;
    }

private:
    template <typename Open>
    SystemError Opened(const std::filesystem::path& name, File& file, Open open) {
        if (beforeOpen) {
            beforeOpen(name);
        }
        if (Fails(Call::kOpen, ShownFileName(name))) {
            return error_;
        }
        const SystemError error = open();
        if (error == 0) {
            ++opened;
            files_[file] = ShownFileName(name);
            if (afterOpen) {
                afterOpen(name);
            }
        }
        return error;
    }

    bool Fails(Call call, const std::string& file) {
        ++made_[static_cast<size_t>(call)];
        if (call != failing_) {
            return false;
        }
        if (succeedFirst_ > 0) {
            --succeedFirst_;
            return false;
        }
        failing_ = Call::kNone;  // once: the caller's clean-up runs on working calls
        failedFile = file;
        return true;
    }

    Call failing_;
    SystemError error_;
    int succeedFirst_;
    std::array<int, 9> made_{};
    std::map<File, std::string> files_;
};

}  // namespace staffmerge::testsupport

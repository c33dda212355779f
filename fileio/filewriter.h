#pragma once

#include <cstring>
#include <filesystem>
#include <functional>
#include <string_view>

#include "fileio/filehandle.h"
#include "fileio/systemcalls.h"
#include "memory/bytebuffer.h"

namespace staffmerge {

// Creates a file, or empties an existing one, and writes it in large blocks. Throws IoError; what
// reached the file before a failure stays in it. Only Close() writes what is still buffered: a
// writer destroyed without it, as when a failure leaves the command, drops those bytes and closes
// the file unchecked, since a write that could fail has no place in a destructor. A caller that
// wants the whole file calls Close().
class FileWriter {
public:
    explicit FileWriter(const std::filesystem::path& fileName,
                        SystemCalls& calls = RealSystemCalls());

    // Looks at the file an open found before anything of it is lost; throws to refuse it.
    using OpenedFileCheck = std::function<void(const FileIdentity& opened)>;
    // Opens the file without emptying it and lets `check` see which file the name led to at that
    // moment, whatever links or renames came before; only then empties it. A file that `check`
    // refuses keeps its contents, and one the open created is removed again.
    FileWriter(const std::filesystem::path& fileName, SystemCalls& calls,
               const OpenedFileCheck& check);

    // Inline for the usual case, a short piece that fits: a record is written as many of them.
    void Append(std::string_view bytes) {
        if (bytes.size() <= buffer_.Capacity() - used_) {
            std::memcpy(buffer_.Data() + used_, bytes.data(), bytes.size());
            used_ += bytes.size();
            return;
        }
        AppendBeyondBuffer(bytes);
    }
    void Append(char byte) { Append(std::string_view(&byte, 1)); }
    // Writes what is still buffered and closes the file, both checked.
    void Close();

private:
    void AppendBeyondBuffer(std::string_view bytes);
    void Flush();

    static constexpr size_t kBlock = size_t{1} << 20;
    // The buffer starts small and grows with what is written, up to one block, so that a small
    // file does not cost a block of fresh memory.
    static constexpr size_t kFirstBuffer = size_t{64} << 10;

    FileHandle file_;
    ByteBuffer buffer_;  // its first used_ bytes are to be written
    size_t used_ = 0;
};

}  // namespace staffmerge

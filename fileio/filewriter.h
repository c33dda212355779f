#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "fileio/filehandle.h"
#include "fileio/systemcalls.h"

namespace staffmerge {

// Creates a file, or empties an existing one, and writes it in large blocks. Throws IoError; what
// reached the file before a failure stays in it.
class FileWriter {
public:
    explicit FileWriter(const std::string& fileName, SystemCalls& calls = RealSystemCalls());

    void Append(std::string_view bytes);
    // Writes what is still buffered and closes the file, both checked.
    void Close();

private:
    void Flush();

    static constexpr size_t kBlock = size_t{1} << 20;

    FileHandle file_;
    std::unique_ptr<char[]> buffer_;
    size_t used_ = 0;
};

}  // namespace staffmerge

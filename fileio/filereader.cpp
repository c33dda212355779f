#include "fileio/filereader.h"

#include <algorithm>

#include "errors/ioerror.h"
#include "fileio/filehandle.h"

namespace staffmerge {
namespace {

constexpr size_t kBlock = size_t{8} << 20;
constexpr size_t kUnknownSizeStart = size_t{64} << 10;
// A file that claims more than this gets a buffer that grows as it is read: a read that stops
// early then never asks for memory by the file's size.
constexpr size_t kLargestFirstBuffer = size_t{1} << 30;

}  // namespace

ByteBuffer ReadWholeFile(const std::filesystem::path& fileName, SystemCalls& calls,
                         const KeepReading& keepReading) {
    FileHandle file(fileName, OpenFor::kReading, calls);
    const FileStatus status = file.Status();
    if (status.isFolder) {
        // Linux opens a folder for reading; reading it is what fails. Windows refuses the open.
        file.FailWithCode(WindowsErrorCode(iocode::kAccessDenied));
    }
    // One byte beyond the known size, so the read that finds the end needs no larger buffer.
    ByteBuffer bytes(status.size > 0
                         ? std::min(static_cast<size_t>(status.size) + 1, kLargestFirstBuffer)
                         : kUnknownSizeStart);
    for (;;) {
        if (bytes.Size() == bytes.Capacity()) {
            bytes.Reserve(bytes.Capacity() * 2);  // the file grew, or has no size (a pipe)
        }
        const size_t room = std::min(kBlock, bytes.Capacity() - bytes.Size());
        const size_t got = file.ReadSome(bytes.Data() + bytes.Size(), room);
        if (got == 0) {
            break;
        }
        bytes.SetSize(bytes.Size() + got);
        if (keepReading && !keepReading(std::string_view(bytes.Data(), bytes.Size()))) {
            break;
        }
    }
    file.Close();
    return bytes;
}

}  // namespace staffmerge

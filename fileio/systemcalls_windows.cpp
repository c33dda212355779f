#include <windows.h>

#include <algorithm>

#include "fileio/systemcalls.h"

namespace staffmerge {
namespace {

HANDLE Handle(SystemCalls::File file) {
    return reinterpret_cast<HANDLE>(file);
}

SystemError LastError() {
    return static_cast<SystemError>(GetLastError());
}

// ReadFile and WriteFile count in 32 bits; a larger request goes in several calls, as a short
// read or write does anyway.
constexpr size_t kMaxTransfer = size_t{1} << 30;

DWORD Transfer(size_t count) {
    return static_cast<DWORD>(std::min(count, kMaxTransfer));
}

class WindowsSystemCalls final : public SystemCalls {
public:
    SystemError Open(const std::filesystem::path& name, OpenFor purpose, File& file) override {
        const bool reading = purpose == OpenFor::kReading;
        // Other programs may read the file meanwhile, but none may write to it; one that holds
        // it open for writing makes the open fail with a sharing violation.
        const HANDLE handle = CreateFileW(
            name.c_str(), reading ? GENERIC_READ : GENERIC_WRITE, FILE_SHARE_READ, nullptr,
            reading ? OPEN_EXISTING : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            return LastError();
        }
        file = reinterpret_cast<File>(handle);
        return 0;
    }
    SystemError Read(File file, char* bytes, size_t count, size_t& got) override {
        DWORD read = 0;
        if (!ReadFile(Handle(file), bytes, Transfer(count), &read, nullptr)) {
            // A pipe whose writer is gone ends like a file does.
            if (GetLastError() != ERROR_BROKEN_PIPE) {
                return LastError();
            }
        }
        got = read;
        return 0;
    }
    SystemError Write(File file, const char* bytes, size_t count, size_t& put) override {
        DWORD written = 0;
        if (!WriteFile(Handle(file), bytes, Transfer(count), &written, nullptr)) {
            return LastError();
        }
        put = written;
        return 0;
    }
    SystemError Close(File file) override { return CloseHandle(Handle(file)) ? 0 : LastError(); }
    SystemError OpenKeepingContents(const std::filesystem::path& name, File& file,
                                    bool& created) override {
        // Shared as the emptying open shares. A file this open makes gets the right to delete it
        // through the handle, should it be refused (Remove); an existing one is not asked for
        // that right, which a user may lack where writing is allowed.
        HANDLE handle = CreateFileW(name.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            created = true;
            file = reinterpret_cast<File>(handle);
            return 0;
        }
        // There already, or the delete right refused: opened as before, and its error is the one
        // reported. A file that this open still makes cannot be removed through its handle and
        // stays, empty, if refused.
        handle = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            return LastError();
        }
        created = GetLastError() != ERROR_ALREADY_EXISTS;
        file = reinterpret_cast<File>(handle);
        return 0;
    }
    SystemError Identify(File file, FileIdentity& identity) override {
        return IdentityOfOpenFile(file, identity);
    }
    SystemError Empty(File file) override {
        // Only a disk file has contents to cut; a device or a pipe is written as it is.
        if (GetFileType(Handle(file)) != FILE_TYPE_DISK) {
            return 0;
        }
        LARGE_INTEGER start{};
        if (!SetFilePointerEx(Handle(file), start, nullptr, FILE_BEGIN) ||
            !SetEndOfFile(Handle(file))) {
            return LastError();
        }
        return 0;
    }
    SystemError Remove(File file, const std::filesystem::path&) override {
        // Marked through the handle, the file goes when the handle closes; the name is never
        // looked up again, so no other file can take its place meanwhile.
        FILE_DISPOSITION_INFO disposition{TRUE};
        return SetFileInformationByHandle(Handle(file), FileDispositionInfo, &disposition,
                                          sizeof disposition)
                   ? 0
                   : LastError();
    }
    SystemError OpenStandard(OpenFor purpose, File& file) override {
        // Read and written with ReadFile and WriteFile, as any file: the C library's text mode,
        // which would add CR before LF and stop at a Ctrl-Z, never sees these bytes.
        const HANDLE standard =
            GetStdHandle(purpose == OpenFor::kReading ? STD_INPUT_HANDLE : STD_OUTPUT_HANDLE);
        HANDLE copy = nullptr;
        if (!DuplicateHandle(GetCurrentProcess(), standard, GetCurrentProcess(), &copy, 0, FALSE,
                             DUPLICATE_SAME_ACCESS)) {
            return LastError();
        }
        file = reinterpret_cast<File>(copy);
        return 0;
    }
    SystemError Status(File file, FileStatus& status) override {
        // A folder cannot be opened as a file here, so it needs no test. Only a disk file has a
        // size; a device or a pipe is read to its end without one.
        status = {};
        SetLastError(NO_ERROR);
        const DWORD type = GetFileType(Handle(file));
        if (type == FILE_TYPE_UNKNOWN && GetLastError() != NO_ERROR) {
            return LastError();
        }
        if (type != FILE_TYPE_DISK) {
            return 0;
        }
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(Handle(file), &size)) {
            return LastError();
        }
        status.size = static_cast<uint64_t>(size.QuadPart);
        return 0;
    }
};

}  // namespace

SystemError SystemCalls::OpenKeepingContents(const std::filesystem::path&, File&, bool&) {
    return ERROR_NOT_SUPPORTED;
}
SystemError SystemCalls::Identify(File, FileIdentity&) {
    return ERROR_NOT_SUPPORTED;
}
SystemError SystemCalls::Empty(File) {
    return ERROR_NOT_SUPPORTED;
}
SystemError SystemCalls::Remove(File, const std::filesystem::path&) {
    return ERROR_NOT_SUPPORTED;
}
SystemError SystemCalls::OpenStandard(OpenFor, File&) {
    return ERROR_NOT_SUPPORTED;
}

SystemCalls& RealSystemCalls() {
    // Stateless, so one shared instance holds no state of the program.
    static WindowsSystemCalls calls;
    return calls;
}

IoCode IoCodeFor(SystemError error, OpenFor, const std::filesystem::path&) {
    return WindowsErrorCode(error);  // the I/O error table is Windows' own
}

bool WasInterrupted(SystemError) {
    return false;  // Windows does not interrupt these calls
}

}  // namespace staffmerge

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "batch/batchmain.h"
#include "texts/language.h"
#include "translations/catalogue.h"

namespace {

// Standard output or error. A console gets the text as UTF-16, so that "Ungültiger Dateiname."
// shows its "ü" whatever code page the console has; a file or a pipe gets the UTF-8 bytes as
// they are, as on Linux. The text is held until a flush, so that no character is cut in two.
class StandardHandleBuffer final : public std::streambuf {
public:
    explicit StandardHandleBuffer(DWORD which) : handle_(GetStdHandle(which)) {}

protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            pending_ += traits_type::to_char_type(c);
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        pending_.append(text, static_cast<size_t>(count));
        return count;
    }
    int sync() override {
        const bool written = pending_.empty() || WritePending();
        pending_.clear();
        return written ? 0 : -1;
    }

private:
    bool WritePending() const {
        DWORD mode = 0;
        if (GetConsoleMode(handle_, &mode)) {
            const int size = static_cast<int>(pending_.size());
            std::wstring wide(static_cast<size_t>(size), L'\0');
            wide.resize(static_cast<size_t>(
                MultiByteToWideChar(CP_UTF8, 0, pending_.data(), size, wide.data(), size)));
            return WriteAll(wide.data(), wide.size(),
                            [&](const wchar_t* from, DWORD count, DWORD* put) {
                                return WriteConsoleW(handle_, from, count, put, nullptr);
                            });
        }
        return WriteAll(pending_.data(), pending_.size(),
                        [&](const char* from, DWORD count, DWORD* put) {
                            return WriteFile(handle_, from, count, put, nullptr);
                        });
    }

    template <typename Char, typename Write>
    static bool WriteAll(const Char* text, size_t count, Write write) {
        while (count > 0) {
            DWORD put = 0;
            if (!write(text, static_cast<DWORD>(count), &put) || put == 0) {
                return false;
            }
            text += put;
            count -= put;
        }
        return true;
    }

    HANDLE handle_;
    std::string pending_;
};

}  // namespace

// The arguments as UTF-16, so that any file name reaches the file layer unchanged.
int wmain(int argc, wchar_t** argv) {
    staffmerge::SpeakLanguage(staffmerge::UserLanguage());
    // A `-` is read and written through the system's handles, past the C library; should the
    // library ever touch them, text mode would add a CR before each LF and end input at a Ctrl-Z.
    (void)_setmode(_fileno(stdin), _O_BINARY);
    (void)_setmode(_fileno(stdout), _O_BINARY);
    const std::vector<std::filesystem::path> arguments(argv + 1, argv + argc);
    StandardHandleBuffer outBuffer(STD_OUTPUT_HANDLE);
    StandardHandleBuffer errBuffer(STD_ERROR_HANDLE);
    std::ostream out(&outBuffer);
    std::ostream err(&errBuffer);
    const int status = staffmerge::BatchMain(arguments, out, err);
    // The buffers hold everything until a flush, and nothing flushes them at exit: --help and
    // --version, which end without one, would print nothing.
    out.flush();
    err.flush();
    return status;
}

#include "fileio/filereader.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/resource.h>
#include <sys/stat.h>

#include "testsupport/subprocess.h"
#endif

#include "errors/ioerror.h"
#include "testsupport/expecterror.h"
#include "testsupport/faultycalls.h"
#include "testsupport/ioerrorcode.h"
#include "testsupport/systemerrors.h"
#include "testsupport/tempdir.h"

namespace staffmerge {
namespace {

using testsupport::FaultyCalls;
using testsupport::IoErrorCode;
using testsupport::ThrowsError;
namespace systemerror = testsupport::systemerror;

std::string AsString(const ByteBuffer& bytes) {
    return std::string(bytes.Data(), bytes.Size());
}

// Larger than one read block, and not a multiple of anything.
std::string LargeContent() {
    std::string content;
    for (int i = 0; content.size() < (size_t{17} << 20); ++i) {
        content += "line " + std::to_string(i) + ";\xe4\r\n";
    }
    return content;
}

TEST(ReadWholeFile, ReadsEveryByte) {
    const testsupport::TempDir dir;
    for (const std::string& content : {std::string(), std::string("a\0b\x1a", 4), LargeContent()}) {
        testsupport::WriteBytes(dir.File("in.csv"), content);
        EXPECT_EQ(AsString(ReadWholeFile(dir.File("in.csv"))), content);
    }
}

TEST(ReadWholeFile, ReadsPastTheSizeItWasToldAndClosesTheFile) {
    // A file that grows while it is read, or one without a size such as a pipe.
    const testsupport::TempDir dir;
    const std::string content = LargeContent();
    testsupport::WriteBytes(dir.File("in.csv"), content);
    for (const int64_t reported : {int64_t{0}, int64_t{100}}) {
        FaultyCalls calls(FaultyCalls::Call::kNone, 0);
        calls.reportedSize = reported;
        calls.maxRead = 1000003;
        EXPECT_EQ(AsString(ReadWholeFile(dir.File("in.csv"), calls)), content);
        EXPECT_EQ(calls.closed, calls.opened);
    }
}

TEST(ReadWholeFile, FailuresCarryTheirCode) {
    const testsupport::TempDir dir;
    testsupport::WriteBytes(dir.File("plain.csv"), "x");
    const struct {
        const char* what;
        std::string file;
        int code;
    } cases[] = {
        {"missing file", dir.File("missing.csv"), iocode::kFileNotFound},
        {"missing folder", dir.File("nofolder/x.csv"), iocode::kPathNotFound},
        {"a file as folder", dir.File("plain.csv/x.csv"), iocode::kPathNotFound},
        {"empty name", "", iocode::kPathNotFound},
        {"folder as the file", dir.Path(), iocode::kAccessDenied},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IoErrorCode([&] { (void)ReadWholeFile(c.file); }), c.code) << c.what;
    }
}

TEST(ReadWholeFile, ErrorNamesTheFile) {
    EXPECT_TRUE(ThrowsError([] { (void)ReadWholeFile("/nonexistent-folder/in.csv"); },
                            "/nonexistent-folder/in.csv", "Ungültiger Dateiname"));
}

TEST(ReadWholeFile, SystemCallFailuresCloseTheFile) {
    const testsupport::TempDir dir;
    testsupport::WriteBytes(dir.File("in.csv"), LargeContent());
    using Call = FaultyCalls::Call;
    const struct {
        const char* what;
        Call call;
        int error;
        int succeedFirst;
        int code;
    } cases[] = {
        {"read fails at once", Call::kRead, systemerror::kReadFault, 0, iocode::kReadFault},
        {"read fails midway", Call::kRead, systemerror::kReadFault, 2, iocode::kReadFault},
        {"stat fails", Call::kStatus, systemerror::kAccessDenied, 0, iocode::kAccessDenied},
        {"close fails", Call::kClose, systemerror::kReadFault, 0, iocode::kReadFault},
        {"open is refused", Call::kOpen, systemerror::kSharingViolation, 0,
         iocode::kSharingViolation},
    };
    for (const auto& c : cases) {
        FaultyCalls calls(c.call, c.error, c.succeedFirst);
        calls.maxRead = 1 << 20;
        EXPECT_EQ(IoErrorCode([&] { (void)ReadWholeFile(dir.File("in.csv"), calls); }), c.code)
            << c.what;
        EXPECT_EQ(calls.closed, calls.opened) << c.what;
    }
}

// Linux only: access denied to an ordinary user (dropping root's privileges in a forked child)
// and too many open files (a lowered RLIMIT_NOFILE). Windows has neither fork nor a small handle
// limit.
#if !defined(_WIN32)
TEST(ReadWholeFile, AccessDeniedForAnOrdinaryUser) {
    const testsupport::TempDir dir;
    testsupport::WriteBytes(dir.File("secret.csv"), "x");
    ASSERT_EQ(::chmod(dir.File("secret.csv").c_str(), 0), 0);
    const int code = testsupport::RunInChildUnprivileged(
        [&] { return IoErrorCode([&] { (void)ReadWholeFile(dir.File("secret.csv")); }); });
    EXPECT_EQ(code, iocode::kAccessDenied);
}

TEST(ReadWholeFile, TooManyOpenFiles) {
    const testsupport::TempDir dir;
    testsupport::WriteBytes(dir.File("in.csv"), "x");
    const int code = testsupport::RunInChild([&] {
        // The file can be read; only the lack of a free descriptor makes the next read fail.
        // Both paths run once before the limit drops, also because a sanitizer's first check of
        // a call needs descriptors of its own.
        (void)ReadWholeFile(dir.File("in.csv"));
        (void)IoErrorCode([&] { (void)ReadWholeFile(dir.File("missing.csv")); });
        // Descriptors 0 to 2 stay in use, so with a limit of 3 no open can get one.
        const struct rlimit limit = {3, 3};
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0) {
            return 254;
        }
        return IoErrorCode([&] { (void)ReadWholeFile(dir.File("in.csv")); });
    });
    EXPECT_EQ(code, iocode::kTooManyOpenFiles);
}
#endif

}  // namespace
}  // namespace staffmerge

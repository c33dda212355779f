#include "fileio/filewriter.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "testsupport/subprocess.h"
#endif

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "errors/ioerror.h"
#include "testsupport/faultycalls.h"
#include "testsupport/ioerrorcode.h"
#include "testsupport/systemerrors.h"
#include "testsupport/tempdir.h"

namespace staffmerge {
namespace {

using testsupport::FaultyCalls;
using testsupport::IoErrorCode;

void WriteFile(const std::string& fileName, std::initializer_list<std::string_view> pieces,
               SystemCalls& calls = RealSystemCalls()) {
    FileWriter writer(fileName, calls);
    for (const std::string_view piece : pieces) {
        writer.Append(piece);
    }
    writer.Close();
}

TEST(FileWriter, WritesBytesInOrderAndReplacesAnOldFile) {
    const testsupport::TempDir dir;
    const std::string target = dir.File("out.csv");
    testsupport::WriteBytes(target, std::string(5000, 'o'));
    const std::string big(3u << 20, 'b');  // larger than the write buffer
    const std::string odd(700000, 'c');    // forces flushes with a part-filled buffer
    WriteFile(target, {"kopf\r\n", odd, odd, big, "", "ende"});
    EXPECT_EQ(testsupport::ReadBytes(target), "kopf\r\n" + odd + odd + big + "ende");
    WriteFile(target, {"kurz"});
    EXPECT_EQ(testsupport::ReadBytes(target), "kurz");
}

TEST(FileWriter, FailuresCarryTheirCodeAndLeaveNoFileBehind) {
    const testsupport::TempDir dir;
    const struct {
        const char* what;
        std::string file;
        int code;
    } cases[] = {
        {"missing folder", dir.File("nofolder/out.csv"), iocode::kPathNotFound},
        {"folder as the file", dir.Path(), iocode::kAccessDenied},
        {"empty name", "", iocode::kPathNotFound},
#if !defined(_WIN32)  // Windows has no device that is always full
        {"full disk", "/dev/full", iocode::kDiskFull},
#endif
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IoErrorCode([&] { WriteFile(c.file, {"x"}); }), c.code) << c.what;
    }
    EXPECT_FALSE(testsupport::Exists(dir.File("nofolder")));
}

TEST(FileWriter, SystemCallFailuresCloseTheFile) {
    const testsupport::TempDir dir;
    using Call = FaultyCalls::Call;
    const struct {
        const char* what;
        Call call;
        int error;
        int code;
    } cases[] = {
        {"write fails", Call::kWrite, testsupport::systemerror::kWriteFault, iocode::kWriteFault},
        {"disk fills", Call::kWrite, testsupport::systemerror::kDiskFull, iocode::kDiskFull},
        {"close reports a lost write", Call::kClose, testsupport::systemerror::kWriteFault,
         iocode::kWriteFault},
#if !defined(_WIN32)
        {"quota", Call::kClose, EDQUOT, iocode::kDiskFull},
#endif
    };
    for (const auto& c : cases) {
        FaultyCalls calls(c.call, c.error);
        EXPECT_EQ(IoErrorCode([&] { WriteFile(dir.File("out.csv"), {"x"}, calls); }), c.code)
            << c.what;
        EXPECT_EQ(calls.closed, calls.opened) << c.what;
    }
}

// Writes "neu" through the checking open, with a check that refuses the file when told to, and
// answers what became of the writing: the code of the I/O error, kRefused, or 0 when it worked.
constexpr int kRefused = -1;
struct Refusal : std::runtime_error {
    Refusal() : std::runtime_error("refused") {}
};

int WriteChecked(
    const std::string& fileName, SystemCalls& calls, bool refuse,
    const std::function<void()>& whileChecking = [] {}) {
    try {
        return IoErrorCode([&] {
            FileWriter writer(fileName, calls, [&](const FileIdentity&) {
                whileChecking();
                if (refuse) {
                    throw Refusal();
                }
            });
            writer.Append("neu");
            writer.Close();
        });
    } catch (const Refusal&) {
        return kRefused;
    }
}

TEST(FileWriter, CheckedOpenLosesNothingOfARefusedFile) {
    const testsupport::TempDir dir;
    const std::string target = dir.File("out.csv");
    using Call = FaultyCalls::Call;
    const struct {
        const char* what;
        const char* before;  // nullptr: no file there
        bool refuse;
        Call failing;
        int error;
        int outcome;
        const char* after;  // nullptr: no file left
    } cases[] = {
        {"existing file accepted", "alt", false, Call::kNone, 0, 0, "neu"},
        {"new file accepted", nullptr, false, Call::kNone, 0, 0, "neu"},
        {"existing file refused keeps its bytes", "alt", true, Call::kNone, 0, kRefused, "alt"},
        {"new file refused is removed", nullptr, true, Call::kNone, 0, kRefused, nullptr},
        {"existing file that cannot be looked at keeps its bytes", "alt", false, Call::kIdentify,
         testsupport::systemerror::kAccessDenied, iocode::kAccessDenied, "alt"},
        {"new file that cannot be looked at is removed", nullptr, false, Call::kIdentify,
         testsupport::systemerror::kAccessDenied, iocode::kAccessDenied, nullptr},
        {"existing file that cannot be emptied keeps its bytes", "alt", false, Call::kEmpty,
         testsupport::systemerror::kWriteFault, iocode::kWriteFault, "alt"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(target);
        if (c.before != nullptr) {
            testsupport::WriteBytes(target, c.before);
        }
        FaultyCalls calls(c.failing, c.error);
        bool checked = false;
        EXPECT_EQ(
            WriteChecked(
                target, calls, c.refuse,
                [&] {
                    checked = true;
                    // The check comes before anything of the file is lost.
                    EXPECT_EQ(testsupport::ReadBytes(target), c.before != nullptr ? c.before : "")
                        << c.what;
                }),
            c.outcome)
            << c.what;
        EXPECT_EQ(checked, c.failing != Call::kIdentify) << c.what;
        EXPECT_EQ(testsupport::Exists(target), c.after != nullptr) << c.what;
        if (c.after != nullptr) {
            EXPECT_EQ(testsupport::ReadBytes(target), c.after) << c.what;
        }
        EXPECT_EQ(calls.closed, calls.opened) << c.what;
    }
}

TEST(FileWriter, CheckedOpenShowsTheFileTheNameLedTo) {
    const testsupport::TempDir dir;
    const std::string target = dir.File("out.csv");
    for (const bool existing : {true, false}) {
        std::filesystem::remove(target);
        if (existing) {
            testsupport::WriteBytes(target, "alt");
        }
        std::optional<FileIdentity> seen;
        FileWriter writer(target, RealSystemCalls(),
                          [&](const FileIdentity& opened) { seen = opened; });
        writer.Close();
        EXPECT_EQ(seen, IdentityOf(target)) << (existing ? "existing" : "new");
        EXPECT_NE(seen, IdentityOf(dir.Path())) << (existing ? "existing" : "new");
    }
}

#if !defined(_WIN32)
// Linux only: Windows keeps the name of a file open without shared delete access from being
// taken, so nobody can put another file there meanwhile.
TEST(FileWriter, ARefusedNewFileWhoseNameWasTakenMeanwhileLeavesTheNewcomer) {
    const testsupport::TempDir dir;
    const std::string target = dir.File("out.csv");
    const std::string other = dir.File("other.csv");
    const struct {
        const char* what;
        std::function<void()> takeTheName;
        std::function<void()> expectTheNewcomer;
    } cases[] = {
        {"another file renamed over it",
         [&] {
             testsupport::WriteBytes(other, "fremd");
             std::filesystem::rename(other, target);
         },
         [&] {
             ASSERT_TRUE(testsupport::Exists(target));
             EXPECT_EQ(testsupport::ReadBytes(target), "fremd");
         }},
        {"the file moved away and a link to it put in its place",
         [&] {
             std::filesystem::rename(target, other);
             std::filesystem::create_symlink(other, target);
         },
         [&] {
             EXPECT_TRUE(std::filesystem::is_symlink(target));
             EXPECT_TRUE(testsupport::Exists(other));
         }},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(target);
        std::filesystem::remove(other);
        FaultyCalls calls(FaultyCalls::Call::kNone, 0);
        EXPECT_EQ(WriteChecked(target, calls, true, c.takeTheName), kRefused) << c.what;
        SCOPED_TRACE(c.what);
        c.expectTheNewcomer();
        EXPECT_EQ(calls.closed, calls.opened);
    }
}
#endif

#if defined(_WIN32)
TEST(FileWriter, ReadOnlyFileIsAccessDenied) {
    // The read-only attribute binds every user, the administrator too.
    const testsupport::TempDir dir;
    const std::string target = dir.File("readonly.csv");
    testsupport::WriteBytes(target, "alt");
    std::filesystem::permissions(target, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    EXPECT_EQ(IoErrorCode([&] { WriteFile(target, {"neu"}); }), iocode::kAccessDenied);
    std::filesystem::permissions(target, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    EXPECT_EQ(testsupport::ReadBytes(target), "alt");
}
#else
// Writing to a running program's file is Linux only: on Windows the sharing rule refuses it, as
// batch_windows_test shows with a file another program holds open for writing.
TEST(FileWriter, ReadOnlyFileIsAccessDeniedForAnOrdinaryUser) {
    const testsupport::TempDir dir;
    const std::string target = dir.File("readonly.csv");
    testsupport::WriteBytes(target, "alt");
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    const int code = testsupport::RunInChildUnprivileged(
        [&] { return IoErrorCode([&] { WriteFile(target, {"neu"}); }); });
    EXPECT_EQ(code, iocode::kAccessDenied);
    EXPECT_EQ(testsupport::ReadBytes(target), "alt");
}

TEST(FileWriter, ProgramThatIsRunningIsASharingViolation) {
    const testsupport::TempDir dir;
    const std::string program = dir.File("sleeper");
    std::filesystem::copy_file("/bin/sleep", program);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execl(program.c_str(), "sleeper", "30", static_cast<char*>(nullptr));
        _exit(127);
    }
    // Wait until the copy runs: only then does writing to it fail.
    const std::string exe = "/proc/" + std::to_string(pid) + "/exe";
    for (int i = 0; i < 500 && std::filesystem::read_symlink(exe).string() != program; ++i) {
        usleep(10000);
    }
    const int code = IoErrorCode([&] { WriteFile(program, {"x"}); });
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    EXPECT_EQ(code, iocode::kSharingViolation);
}
#endif

}  // namespace
}  // namespace staffmerge

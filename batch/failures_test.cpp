#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "testsupport/subprocess.h"
#endif

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "batch/batchmain.h"
#include "batch/batchrun_test.h"
#include "testsupport/descriptors.h"
#include "testsupport/faultycalls.h"
#include "testsupport/spokenlanguage.h"
#include "testsupport/tempdir.h"

namespace staffmerge {
namespace {

using testsupport::FaultyCalls;
using Call = FaultyCalls::Call;

using testsupport::Outcome;
const std::string& kData = testsupport::kSampleFolder;

class BatchFailurePoints : public ::testing::Test {
protected:
    Outcome Run(FaultyCalls& calls) {
        // Small steps, so that even the small sample files take many reads and writes, and
        // writes that the system takes only in part.
        calls.maxRead = 61;
        calls.maxWrite = 53;
        for (const Written& output : outputs) {
            std::filesystem::remove(output.file);
        }
        // Both reports too, so that the points of their opens, writes and closes are crossed.
        const std::filesystem::path arguments[] = {
            "--unmatched", unmatched, "--unclaimed", unclaimed, master, ad, target};
        return testsupport::RunBatchMain(arguments, calls);
    }

    // How often a run that nothing disturbs makes each call.
    int CallsOfACleanRun(Call call) {
        FaultyCalls clean(Call::kNone, 0);
        const Outcome outcome = Run(clean);
        EXPECT_EQ(outcome.out, "Fertig\n");
        ExpectOutputsWritten(outputs.size());
        return clean.Made(call);
    }

    // The first `complete` outputs hold all they should; the one after them, when the failing
    // call came after its open, holds what reached it; the rest are not there: the run stopped.
    void ExpectOutputsWritten(size_t complete, bool nextOpened = false,
                              const std::string& written = "", const std::string& where = "") {
        std::string before;
        for (size_t i = 0; i < outputs.size(); ++i) {
            const Written& output = outputs[i];
            if (i < complete) {
                EXPECT_EQ(testsupport::ReadBytes(output.file), output.bytes) << where;
                before += output.bytes;
            } else if (i == complete && nextOpened) {
                const std::string kept = testsupport::ReadBytes(output.file);
                EXPECT_EQ(before + kept, written) << where << ": the file holds what reached it";
                EXPECT_EQ(output.bytes.compare(0, kept.size(), kept), 0)
                    << where << ": and that is the start of what it should hold";
            } else {
                EXPECT_FALSE(testsupport::Exists(output.file))
                    << where << ": " << output.file << " is not left behind";
            }
        }
    }

    testsupport::TempDir dir;
    std::string master = kData + "/master.csv";
    std::string ad = kData + "/ad.csv";
    std::string target = dir.File("out.csv");
    std::string unmatched = dir.File("unmatched.csv");
    std::string unclaimed = dir.File("unclaimed.csv");
    struct Written {
        std::string file;
        std::string bytes;
    };
    // In the order the command writes them.
    std::vector<Written> outputs = {
        {target, testsupport::ReadBytes(kData + "/expected.csv")},
        {unmatched, testsupport::ReadBytes(kData + "/unmatched.csv")},
        {unclaimed, testsupport::ReadBytes(kData + "/unclaimed.csv")},
    };
};

TEST_F(BatchFailurePoints, EveryFailingCallIsNamedAndLeavesNoFileOpen) {
    const struct {
        Call call;
        int error;
        const char* onInput;   // the message when the call concerned an input
        const char* onTarget;  // and when it concerned the merged file
    } failures[] = {
#if defined(_WIN32)
        // The system's own codes, which pick the messages unchanged.
        {Call::kOpen, ERROR_FILE_NOT_FOUND, "Datei nicht gefunden.", "Datei nicht gefunden."},
        {Call::kOpen, ERROR_ACCESS_DENIED, "Dateizugriff verweigert.", "Dateizugriff verweigert."},
        {Call::kOpen, ERROR_TOO_MANY_OPEN_FILES, "Zu viele geöffnete Dateien.",
         "Zu viele geöffnete Dateien."},
        {Call::kOpen, ERROR_SHARING_VIOLATION, "E/A-Fehler 32.", "E/A-Fehler 32."},
        {Call::kStatus, ERROR_INVALID_FUNCTION, "E/A-Fehler 1.", "E/A-Fehler 1."},
        {Call::kRead, ERROR_READ_FAULT, "E/A-Fehler 30.", ""},
        {Call::kRead, ERROR_LOCK_VIOLATION, "E/A-Fehler 33.", ""},
        {Call::kWrite, ERROR_DISK_FULL, "", "E/A-Fehler 112."},
        {Call::kWrite, ERROR_WRITE_FAULT, "", "E/A-Fehler 29."},
        {Call::kWrite, ERROR_HANDLE_DISK_FULL, "", "E/A-Fehler 39."},
        {Call::kClose, ERROR_INVALID_HANDLE, "E/A-Fehler 6.", "E/A-Fehler 6."},
        // Only the reports are looked at before they are emptied.
        {Call::kIdentify, ERROR_INVALID_FUNCTION, "", "E/A-Fehler 1."},
        {Call::kIdentify, ERROR_ACCESS_DENIED, "", "Dateizugriff verweigert."},
        {Call::kEmpty, ERROR_USER_MAPPED_FILE, "", "E/A-Fehler 1224."},
        {Call::kEmpty, ERROR_DISK_FULL, "", "E/A-Fehler 112."},
#else
        {Call::kOpen, ENOENT, "Datei nicht gefunden.", "Datei nicht gefunden."},
        {Call::kOpen, EACCES, "Dateizugriff verweigert.", "Dateizugriff verweigert."},
        {Call::kOpen, EMFILE, "Zu viele geöffnete Dateien.", "Zu viele geöffnete Dateien."},
        {Call::kOpen, ETXTBSY, "E/A-Fehler 32.", "E/A-Fehler 32."},
        {Call::kOpen, ESRCH, "E/A-Fehler 3.", "E/A-Fehler 3."},  // not a missing path
        {Call::kStatus, EOVERFLOW, "E/A-Fehler 75.", "E/A-Fehler 75."},
        {Call::kRead, EIO, "E/A-Fehler 30.", ""},
        {Call::kRead, EISDIR, "Dateizugriff verweigert.", ""},
        {Call::kWrite, ENOSPC, "", "E/A-Fehler 112."},
        {Call::kWrite, EIO, "", "E/A-Fehler 29."},
        {Call::kWrite, EFBIG, "", "E/A-Fehler 27."},
        {Call::kClose, EIO, "E/A-Fehler 30.", "E/A-Fehler 29."},
        {Call::kClose, EDQUOT, "E/A-Fehler 112.", "E/A-Fehler 112."},
        // Only the reports are looked at before they are emptied.
        {Call::kIdentify, EOVERFLOW, "", "E/A-Fehler 75."},
        {Call::kIdentify, EIO, "", "E/A-Fehler 29."},
        {Call::kEmpty, EIO, "", "E/A-Fehler 29."},
        {Call::kEmpty, EPERM, "", "Dateizugriff verweigert."},  // an append-only file
#endif
    };
    for (const auto& failure : failures) {
        const int points = CallsOfACleanRun(failure.call);
        ASSERT_GT(points, 0);
        for (int point = 0; point < points; ++point) {
            const int descriptors = testsupport::OpenDescriptorCount();
            FaultyCalls calls(failure.call, failure.error, point);
            const Outcome outcome = Run(calls);
            const std::string where = std::string(FaultyCalls::NameOf(failure.call)) + " number " +
                                      std::to_string(point) + ", errno " +
                                      std::to_string(failure.error);
            ASSERT_FALSE(calls.failedFile.empty()) << where;
            size_t failedOutput = 0;
            while (failedOutput < outputs.size() &&
                   outputs[failedOutput].file != calls.failedFile) {
                ++failedOutput;
            }
            const bool onTarget = failedOutput < outputs.size();
            EXPECT_EQ(outcome.status, kExitFailed) << where;
            EXPECT_EQ(outcome.out, "") << where << ": no \"Fertig\" after a failure";
            EXPECT_EQ(outcome.err, "staffmerge-batch: " + calls.failedFile + ": " +
                                       (onTarget ? failure.onTarget : failure.onInput) + "\n")
                << where;
            EXPECT_EQ(testsupport::OpenDescriptorCount(), descriptors) << where;
            EXPECT_EQ(calls.closed, calls.opened) << where;
            // A failed open leaves no file, nor does a failed look at a report that the open made;
            // after an input's failure nothing was written.
            const bool left = failure.call != Call::kOpen && failure.call != Call::kIdentify;
            ExpectOutputsWritten(onTarget ? failedOutput : 0, onTarget && left, calls.written,
                                 where);
        }
    }
}

TEST_F(BatchFailurePoints, AReportSwappedForAnotherFileOfTheRunAfterItsNameWasCheckedIsRefused) {
    // The refusal in English, its text before the German one.
    const testsupport::SpokenLanguage english(Language::kEnglish);
    // The report's name is free when the names are checked; right before the report is opened,
    // someone else makes it a link to the merged file or to an input. The check is made on the
    // file the open found, so that neither loses a byte.
    const std::string ownMaster = testsupport::CopySample("master.csv", dir);
    const struct {
        std::string other;
        std::string label;
        std::string otherBytes;
    } cases[] = {
        {target, "ZIEL", testsupport::ReadBytes(kData + "/expected.csv")},
        {ownMaster, "MASTER", testsupport::ReadBytes(kData + "/master.csv")},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(target);
        std::filesystem::remove(unmatched);
        FaultyCalls calls(Call::kNone, 0);
        calls.beforeOpen = [&](const std::filesystem::path& name) {
            if (name == unmatched) {
                std::filesystem::create_hard_link(c.other, unmatched);
            }
        };
        const std::filesystem::path arguments[] = {"--unmatched", unmatched, ownMaster, ad, target};
        const Outcome outcome = testsupport::RunBatchMain(arguments, calls);
        EXPECT_EQ(outcome.status, 1) << c.label;
        EXPECT_EQ(outcome.out, "") << c.label;
        EXPECT_EQ(outcome.err, "staffmerge-batch: the report of --unmatched '" + unmatched +
                                   "' is the same file as " + c.label + " '" + c.other + "'\n");
        EXPECT_EQ(testsupport::ReadBytes(c.other), c.otherBytes) << c.label;
        EXPECT_EQ(calls.opened, calls.closed) << c.label;
    }
}

TEST_F(BatchFailurePoints, ARefusedReportThatTheOpenMadeGoesAgainAndAFailedRemovalOnlyLeavesIt) {
    // The refusal in English, its text before the German one.
    const testsupport::SpokenLanguage english(Language::kEnglish);
    // The report is new when it is opened; right after, someone makes the employee list a link to
    // it, so the check refuses it. A run with a sound file system makes no removal, so this is
    // where each removal is made to fail: the refusal is still what the run reports, and only
    // the empty report stays behind.
    const struct {
        Call call;
        int error;
        bool removed;
    } cases[] = {
        {Call::kNone, 0, true},
#if defined(_WIN32)
        {Call::kRemove, ERROR_ACCESS_DENIED, false},
        {Call::kRemove, ERROR_SHARING_VIOLATION, false},
#else
        {Call::kRemove, EACCES, false},
        {Call::kRemove, EIO, false},
        {Call::kRemove, EINTR, true},  // made again
#endif
    };
    for (const auto& c : cases) {
        const std::string ownMaster = testsupport::CopySample("master.csv", dir);
        std::filesystem::remove(target);
        std::filesystem::remove(unmatched);
        const int descriptors = testsupport::OpenDescriptorCount();
        FaultyCalls calls(c.call, c.error);
        calls.afterOpen = [&](const std::filesystem::path& name) {
            if (name == unmatched) {
                std::filesystem::remove(ownMaster);
                std::filesystem::create_hard_link(unmatched, ownMaster);
            }
        };
        const std::filesystem::path arguments[] = {"--unmatched", unmatched, ownMaster, ad, target};
        const Outcome outcome = testsupport::RunBatchMain(arguments, calls);
        const std::string where =
            std::string(FaultyCalls::NameOf(c.call)) + ", error " + std::to_string(c.error);
        EXPECT_EQ(outcome.status, 1) << where;
        EXPECT_EQ(outcome.out, "") << where;
        EXPECT_EQ(outcome.err, "staffmerge-batch: the report of --unmatched '" + unmatched +
                                   "' is the same file as MASTER '" + ownMaster + "'\n")
            << where;
        EXPECT_GE(calls.Made(Call::kRemove), 1) << where;
        EXPECT_EQ(testsupport::Exists(unmatched), !c.removed) << where;
        EXPECT_EQ(testsupport::ReadBytes(ownMaster), "") << where << ": the link is not removed";
        EXPECT_EQ(testsupport::ReadBytes(target), outputs[0].bytes) << where;
        EXPECT_EQ(calls.opened, calls.closed) << where;
        EXPECT_EQ(testsupport::OpenDescriptorCount(), descriptors) << where;
    }
}

TEST_F(BatchFailurePoints, InterruptedCallsAreNoFailure) {
#if defined(_WIN32)
    GTEST_SKIP() << "Windows does not interrupt file calls; there is no EINTR to retry";
#endif
    for (const Call call : {Call::kOpen, Call::kStatus, Call::kRead, Call::kWrite, Call::kClose,
                            Call::kIdentify, Call::kEmpty}) {
        const int points = CallsOfACleanRun(call);
        ASSERT_GT(points, 0) << FaultyCalls::NameOf(call);
        for (int point = 0; point < points; ++point) {
            FaultyCalls calls(call, EINTR, point);
            const Outcome outcome = Run(calls);
            const std::string where =
                std::string(FaultyCalls::NameOf(call)) + " number " + std::to_string(point);
            EXPECT_EQ(outcome.out, "Fertig\n") << where << ": " << outcome.err;
            ExpectOutputsWritten(outputs.size(), false, "", where);
        }
    }
}

// Linux only: a lowered limit of open files and dropping root's privileges need a forked child
// and RLIMIT_NOFILE. Windows has neither; the read-only and sharing cases of batch_windows_test
// take their place there.
#if !defined(_WIN32)
// Failures the system itself causes, each in a child process that lowers its limit of open files
// or drops root's privileges (root opens every file whatever its permissions). The child runs
// the batch command in process, so that no program has to be loaded under the lowered limit, and
// leaves what it printed in a file for the test to compare.
class BatchSystemFailures : public ::testing::Test {
protected:
    struct Child {
        int freeDescriptors = -1;  // how many the command may open; -1: the limit as it is
        bool unprivileged = false;
    };

    Outcome Run(Child child, const std::string& adFile, const std::string& targetFile) {
        const std::string printed = dir.File("printed");
        const auto body = [&] {
            const std::filesystem::path arguments[] = {master, adFile, targetFile};
            struct rlimit limit {};
            if (child.freeDescriptors >= 0) {
                // A run that works and one that fails, before the limit drops: the sanitizers'
                // first check of a call or of an error's type needs descriptors of its own.
                const std::string warmUpTarget = dir.File("warm-up.csv");
                const std::string missing = dir.File("missing.csv");
                for (const std::string& input : {master, missing}) {
                    const std::filesystem::path warmUp[] = {input, ad, warmUpTarget};
                    (void)testsupport::RunBatchMain(warmUp);
                }
                // Descriptors below the lowest free one are all taken, so a limit that many above
                // it leaves exactly that many.
                const int lowestFree = dup(STDERR_FILENO);
                close(lowestFree);
                getrlimit(RLIMIT_NOFILE, &limit);
                const struct rlimit lowered = {
                    static_cast<rlim_t>(lowestFree + child.freeDescriptors), limit.rlim_max};
                if (setrlimit(RLIMIT_NOFILE, &lowered) != 0) {
                    return 254;
                }
            }
            const Outcome outcome = testsupport::RunBatchMain(arguments);
            if (child.freeDescriptors >= 0) {
                setrlimit(RLIMIT_NOFILE, &limit);  // to write down what was printed
            }
            testsupport::WriteBytes(printed, outcome.out + "|" + outcome.err);
            return outcome.status;
        };
        std::filesystem::remove(printed);
        const int status = child.unprivileged ? testsupport::RunInChildUnprivileged(body)
                                              : testsupport::RunInChild(body);
        const std::string both =
            testsupport::Exists(printed) ? testsupport::ReadBytes(printed) : "|";
        const size_t bar = both.find('|');
        return {status, both.substr(0, bar), both.substr(bar + 1)};
    }

    // Copies, which the unprivileged child can reach wherever the source tree lies.
    testsupport::TempDir dir;
    std::string master = testsupport::CopySample("master.csv", dir);
    std::string ad = testsupport::CopySample("ad.csv", dir);
    std::string merged = testsupport::ReadBytes(testsupport::CopySample("expected.csv", dir));
    std::string target = dir.File("out.csv");
};

TEST_F(BatchSystemFailures, OpenFileLimit) {
    // The command holds one file at a time, so one free descriptor is enough, and none too few.
    const Outcome enough = Run({.freeDescriptors = 1}, ad, target);
    EXPECT_EQ(enough.status, kExitDone) << enough.err;
    EXPECT_EQ(enough.out, "Fertig\n");
    EXPECT_EQ(testsupport::ReadBytes(target), merged);

    std::filesystem::remove(target);
    const Outcome tooFew = Run({.freeDescriptors = 0}, ad, target);
    EXPECT_EQ(tooFew.status, kExitFailed);
    EXPECT_EQ(tooFew.out, "");
    EXPECT_EQ(tooFew.err, "staffmerge-batch: " + master + ": Zu viele geöffnete Dateien.\n");
    EXPECT_FALSE(testsupport::Exists(target));
}

TEST_F(BatchSystemFailures, AccessDeniedForAnOrdinaryUser) {
    const std::string unreadable = dir.File("unreadable.csv");
    testsupport::WriteBytes(unreadable, testsupport::ReadBytes(ad));
    ASSERT_EQ(::chmod(unreadable.c_str(), 0), 0);
    const std::string lockedFolder = dir.File("locked");
    ASSERT_EQ(::mkdir(lockedFolder.c_str(), 0555), 0);
    const struct {
        const char* what;
        std::string ad;
        std::string target;
        std::string err;
    } cases[] = {
        {"unreadable export", unreadable, target,
         "staffmerge-batch: " + unreadable + ": Dateizugriff verweigert.\n"},
        {"target in a folder without write permission", ad, lockedFolder + "/out.csv",
         "staffmerge-batch: " + lockedFolder + "/out.csv: Dateizugriff verweigert.\n"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Run({.unprivileged = true}, c.ad, c.target);
        EXPECT_EQ(outcome.status, kExitFailed) << c.what;
        EXPECT_EQ(outcome.out, "") << c.what;
        EXPECT_EQ(outcome.err, c.err) << c.what;
        EXPECT_FALSE(testsupport::Exists(c.target)) << c.what;
    }
}
#endif

}  // namespace
}  // namespace staffmerge

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <string>

#include "batch/batchmain.h"
#include "testsupport/descriptors.h"
#include "testsupport/faultycalls.h"
#include "testsupport/tempdir.h"

namespace staffmerge {
namespace {

using testing::FaultyCalls;
using Call = FaultyCalls::Call;

const std::string kData = STAFFMERGE_TESTDATA;

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

class BatchFailurePoints : public ::testing::Test {
protected:
    Outcome Run(FaultyCalls& calls) {
        // Small steps, so that even the small sample files take many reads and writes, and
        // writes that the system takes only in part.
        calls.maxRead = 61;
        calls.maxWrite = 53;
        std::filesystem::remove(target);
        const std::string_view arguments[] = {master, ad, target};
        std::ostringstream out;
        std::ostringstream err;
        const int status = BatchMain(arguments, out, err, calls);
        return {status, out.str(), err.str()};
    }

    // How often a run that nothing disturbs makes each call.
    int CallsOfACleanRun(Call call) {
        FaultyCalls clean(Call::kNone, 0);
        const Outcome outcome = Run(clean);
        EXPECT_EQ(outcome.out, "Fertig\n");
        EXPECT_EQ(testing::ReadBytes(target), merged);
        return clean.Made(call);
    }

    testing::TempDir dir;
    std::string master = kData + "/master.csv";
    std::string ad = kData + "/ad.csv";
    std::string target = dir.File("out.csv");
    std::string merged = testing::ReadBytes(kData + "/expected.csv");
};

TEST_F(BatchFailurePoints, EveryFailingCallIsNamedAndLeavesNoFileOpen) {
    const struct {
        Call call;
        int error;
        const char* onInput;   // the message when the call concerned an input
        const char* onTarget;  // and when it concerned the merged file
    } failures[] = {
        {Call::kOpen, ENOENT, "Datei nicht gefunden.", "Datei nicht gefunden."},
        {Call::kOpen, EACCES, "Dateizugriff verweigert.", "Dateizugriff verweigert."},
        {Call::kOpen, EMFILE, "Zu viele geöffnete Dateien.", "Zu viele geöffnete Dateien."},
        {Call::kOpen, ETXTBSY, "E/A-Fehler 32.", "E/A-Fehler 32."},
        {Call::kFstat, EOVERFLOW, "E/A-Fehler 75.", "E/A-Fehler 75."},
        {Call::kRead, EIO, "E/A-Fehler 30.", ""},
        {Call::kRead, EISDIR, "Dateizugriff verweigert.", ""},
        {Call::kWrite, ENOSPC, "", "E/A-Fehler 112."},
        {Call::kWrite, EIO, "", "E/A-Fehler 29."},
        {Call::kWrite, EFBIG, "", "E/A-Fehler 27."},
        {Call::kClose, EIO, "E/A-Fehler 30.", "E/A-Fehler 29."},
        {Call::kClose, EDQUOT, "E/A-Fehler 112.", "E/A-Fehler 112."},
    };
    for (const auto& failure : failures) {
        const int points = CallsOfACleanRun(failure.call);
        ASSERT_GT(points, 0);
        for (int point = 0; point < points; ++point) {
            const int descriptors = testing::OpenDescriptorCount();
            FaultyCalls calls(failure.call, failure.error, point);
            const Outcome outcome = Run(calls);
            const std::string where = "call " + std::to_string(static_cast<int>(failure.call)) +
                                      " number " + std::to_string(point) + ", errno " +
                                      std::to_string(failure.error);
            ASSERT_FALSE(calls.failedFile.empty()) << where;
            const bool onTarget = calls.failedFile == target;
            EXPECT_EQ(outcome.status, kExitFailed) << where;
            EXPECT_EQ(outcome.out, "") << where << ": no \"Fertig\" after a failure";
            EXPECT_EQ(outcome.err, "staffmerge-batch: " + calls.failedFile + ": " +
                                       (onTarget ? failure.onTarget : failure.onInput) + "\n")
                << where;
            EXPECT_EQ(testing::OpenDescriptorCount(), descriptors) << where;
            EXPECT_EQ(calls.closed, calls.opened) << where;
            if (onTarget && failure.call != Call::kOpen) {
                const std::string kept = testing::ReadBytes(target);
                EXPECT_EQ(kept, calls.written) << where << ": the file holds what reached it";
                EXPECT_EQ(merged.compare(0, kept.size(), kept), 0)
                    << where << ": and that is the start of the merged file";
            } else {
                EXPECT_FALSE(testing::Exists(target)) << where << ": no file is left behind";
            }
        }
    }
}

TEST_F(BatchFailurePoints, InterruptedCallsAreNoFailure) {
    for (const Call call : {Call::kOpen, Call::kRead, Call::kWrite, Call::kClose}) {
        const int points = CallsOfACleanRun(call);
        for (int point = 0; point < points; ++point) {
            FaultyCalls calls(call, EINTR, point);
            const Outcome outcome = Run(calls);
            EXPECT_EQ(outcome.out, "Fertig\n") << static_cast<int>(call) << " " << point;
            EXPECT_EQ(testing::ReadBytes(target), merged) << static_cast<int>(call) << " " << point;
        }
    }
}

}  // namespace
}  // namespace staffmerge

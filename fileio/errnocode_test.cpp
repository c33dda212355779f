#include "fileio/errnocode.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "errors/closingfullstop.h"
#include "testsupport/tempdir.h"

namespace staffmerge {
namespace {

TEST(CodeForErrno, TranslatesToWindowsCodes) {
    const testsupport::TempDir dir;
    const std::string inExistingFolder = dir.File("missing.csv");
    const std::string inMissingFolder = dir.File("nofolder/missing.csv");
    const struct {
        int error;
        FileAction action;
        std::string file;
        IoCode code;
    } cases[] = {
        {ENOENT, FileAction::kRead, inExistingFolder, WindowsErrorCode(2)},
        {ENOENT, FileAction::kRead, "missing-in-working-folder.csv", WindowsErrorCode(2)},
        {ENOENT, FileAction::kWrite, inMissingFolder, WindowsErrorCode(3)},
        {ENOTDIR, FileAction::kRead, inExistingFolder, WindowsErrorCode(3)},
        {ENAMETOOLONG, FileAction::kRead, inExistingFolder, WindowsErrorCode(3)},
        {EMFILE, FileAction::kRead, inExistingFolder, WindowsErrorCode(4)},
        {ENFILE, FileAction::kWrite, inExistingFolder, WindowsErrorCode(4)},
        {EACCES, FileAction::kRead, inExistingFolder, WindowsErrorCode(5)},
        {EPERM, FileAction::kWrite, inExistingFolder, WindowsErrorCode(5)},
        {EROFS, FileAction::kWrite, inExistingFolder, WindowsErrorCode(5)},
        {EISDIR, FileAction::kWrite, inExistingFolder, WindowsErrorCode(5)},
        {ETXTBSY, FileAction::kWrite, inExistingFolder, WindowsErrorCode(32)},
        {EBUSY, FileAction::kRead, inExistingFolder, WindowsErrorCode(32)},
        {ENOSPC, FileAction::kWrite, inExistingFolder, WindowsErrorCode(112)},
        {EDQUOT, FileAction::kWrite, inExistingFolder, WindowsErrorCode(112)},
        {EIO, FileAction::kRead, inExistingFolder, WindowsErrorCode(30)},
        {EIO, FileAction::kWrite, inExistingFolder, WindowsErrorCode(29)},
        // Errors without a Windows-style code keep the system's number, also one that a row of the
        // message table shares.
        {ELOOP, FileAction::kRead, inExistingFolder, SystemCode(ELOOP)},
        {ESRCH, FileAction::kRead, inExistingFolder, SystemCode(3)},
        {EINTR, FileAction::kWrite, inExistingFolder, SystemCode(4)},
    };
    for (const auto& c : cases) {
        const IoCode code = CodeForErrno(c.error, c.action, c.file);
        EXPECT_EQ(code.number, c.code.number) << "errno " << c.error << " on " << c.file;
        EXPECT_EQ(code.windowsNumbering, c.code.windowsNumbering) << "errno " << c.error;
    }
}

TEST(CodeForErrno, UnknownErrorsShowTheSystemsOwnNumberOnly) {
    const struct {
        int error;
        const char* shown;
    } cases[] = {
        {ESRCH, "E/A-Fehler 3."},  // not "Ungültiger Dateiname."
        {EINTR, "E/A-Fehler 4."},  // not "Zu viele geöffnete Dateien."
        {ELOOP, "E/A-Fehler 40."},
    };
    for (const auto& c : cases) {
        const IoError error(CodeForErrno(c.error, FileAction::kRead, "x.csv"), "x.csv");
        EXPECT_EQ(WithClosingFullStop(error.Message()), c.shown) << "errno " << c.error;
    }
}

}  // namespace
}  // namespace staffmerge

#include "fileio/errnocode.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "testsupport/tempdir.h"

namespace staffmerge {
namespace {

TEST(CodeForErrno, TranslatesToWindowsCodes) {
    const testing::TempDir dir;
    const std::string inExistingFolder = dir.File("missing.csv");
    const std::string inMissingFolder = dir.File("nofolder/missing.csv");
    const struct {
        int error;
        FileAction action;
        std::string file;
        int code;
    } cases[] = {
        {ENOENT, FileAction::kRead, inExistingFolder, 2},
        {ENOENT, FileAction::kRead, "missing-in-working-folder.csv", 2},
        {ENOENT, FileAction::kWrite, inMissingFolder, 3},
        {ENOTDIR, FileAction::kRead, inExistingFolder, 3},
        {ENAMETOOLONG, FileAction::kRead, inExistingFolder, 3},
        {EMFILE, FileAction::kRead, inExistingFolder, 4},
        {ENFILE, FileAction::kWrite, inExistingFolder, 4},
        {EACCES, FileAction::kRead, inExistingFolder, 5},
        {EPERM, FileAction::kWrite, inExistingFolder, 5},
        {EROFS, FileAction::kWrite, inExistingFolder, 5},
        {EISDIR, FileAction::kWrite, inExistingFolder, 5},
        {ETXTBSY, FileAction::kWrite, inExistingFolder, 32},
        {EBUSY, FileAction::kRead, inExistingFolder, 32},
        {ENOSPC, FileAction::kWrite, inExistingFolder, 112},
        {EDQUOT, FileAction::kWrite, inExistingFolder, 112},
        {EIO, FileAction::kRead, inExistingFolder, 30},
        {EIO, FileAction::kWrite, inExistingFolder, 29},
        {ELOOP, FileAction::kRead, inExistingFolder, ELOOP},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CodeForErrno(c.error, c.action, c.file), c.code)
            << "errno " << c.error << " on " << c.file;
    }
}

}  // namespace
}  // namespace staffmerge

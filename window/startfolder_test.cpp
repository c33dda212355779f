#include "window/startfolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <filesystem>

#include "testsupport/subprocess.h"
#include "testsupport/tempdir.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace staffmerge {
namespace {

using testsupport::TempDir;

TEST(FolderToWorkIn, LeavesAProgramFolderTheUserMayNotWriteInForDocuments) {
    const TempDir dir;
    std::filesystem::create_directories(dir.File("program/examples"));
    std::filesystem::create_directories(dir.File("Documents"));
    std::filesystem::create_directories(dir.File("elsewhere"));
    const QString program = QString::fromStdString(dir.File("program"));
    const QString documents = QString::fromStdString(dir.File("Documents"));
    const QString elsewhere = QString::fromStdString(dir.File("elsewhere"));
    const struct {
        const char* what;
        QString start;
        QString documents;
        bool writable;
        QString workIn;
    } cases[] = {
        {"installed, started from the shortcut", program, documents, false, documents},
        {"the same folder, spelt another way", program + "/examples/..", documents, false,
         documents},
        {"a portable copy the user may write in", program, documents, true, program},
        {"a folder the user chose, even read-only", elsewhere, documents, false, elsewhere},
        {"no Documents folder known", program, QString(), false, program},
        {"a Documents folder that is not there", program, documents + "/gone", false, program},
    };
    for (const auto& c : cases) {
        const auto mayWriteIn = [&](const QString&) { return c.writable; };
        EXPECT_EQ(FolderToWorkIn(c.start, program, c.documents, mayWriteIn), c.workIn) << c.what;
    }
}

TEST(MayWriteIn, AsksTheFileSystemAndLeavesNothingBehind) {
    const TempDir dir;
    const QString folder = QString::fromStdString(dir.Path());
    EXPECT_TRUE(MayWriteIn(folder));
    EXPECT_TRUE(QDir(folder).isEmpty());
    EXPECT_FALSE(MayWriteIn(folder + "/not-there"));
}

#if !defined(_WIN32)
// A read-only folder's attribute denies nothing on Windows, where the access list decides; on
// Linux its mode does, for anyone but root.
TEST(MayWriteIn, NotInAFolderTheUserMayNotWriteIn) {
    const TempDir dir;
    const std::string folder = dir.File("program");
    std::filesystem::create_directory(folder);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    const int mayWrite = testsupport::RunInChildUnprivileged(
        [&] { return MayWriteIn(QString::fromStdString(folder)) ? 1 : 0; });
    EXPECT_EQ(mayWrite, 0);
}
#endif

}  // namespace
}  // namespace staffmerge

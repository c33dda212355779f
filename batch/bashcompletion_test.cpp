// The bash completion of packaging/bash-completion, run in bash as the shell runs it on a Tab.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "layout/columnroles.h"
#include "testsupport/tempdir.h"

#if !defined(STAFFMERGE_BASH_COMPLETION)
#error "the batch tests define STAFFMERGE_BASH_COMPLETION, the completion script"
#endif

namespace staffmerge {
namespace {

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// What the completion offers for the command line `words`, the last one the word at the cursor,
// split as bash splits it (at '=' too), one offer a line.
std::string Complete(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) {
        line += " " + Quoted(word);
    }
    const std::string script =
        "source " + Quoted(STAFFMERGE_BASH_COMPLETION) + " && COMP_WORDS=(staffmerge-batch" + line +
        ") && COMP_CWORD=" + std::to_string(words.size()) +
        " && { _staffmerge_batch; true; } && for w in \"${COMPREPLY[@]}\"; do echo \"$w\"; done";
    FILE* shell = popen(("bash -c " + Quoted(script) + " 2>&1").c_str(), "r");
    std::string offered;
    char buffer[256];
    while (shell != nullptr && std::fgets(buffer, sizeof buffer, shell) != nullptr) {
        offered += buffer;
    }
    if (shell == nullptr || pclose(shell) != 0) {
        offered += "(bash failed)";
    }
    return offered;
}

// The keys of the program's own roles, each followed by '=', one a line.
std::string RoleOffers(InputFile input) {
    std::string offers;
    for (const ColumnRole& role : RolesOf(input)) {
        offers += std::string(role.key) + "=\n";
    }
    return offers;
}

TEST(BashCompletion, OffersOptionsColumnRulesAndFiles) {
    const testsupport::TempDir dir;
    testsupport::WriteBytes(dir.File("master.csv"), "");
    const std::string master = dir.File("m");
    const struct {
        std::vector<std::string> words;
        std::string offered;
    } cases[] = {
        {{"--"},
         "--unmatched=\n--unclaimed=\n--leavers=\n--as-of=\n--all-left\n--summary\n--ignore-case\n"
         "--columns=\n--match=\n--master-column=\n--ad-column=\n--master-sheet=\n--ad-sheet=\n"
         "--help\n--version\n"},
        {{"--al"}, "--all-left\n"},
        // A sheet's name is the user's to type, and the files follow it.
        {{"--master-sheet", "=", "M"}, ""},
        {{"--ad-sheet", "Benutzer", master}, dir.File("master.csv") + "\n"},
        {{"--leavers", "=", master}, dir.File("master.csv") + "\n"},
        // The day is the user's to type, and the files follow it.
        {{"--as-of", "=", "2"}, ""},
        {{"--as-of", "2027-01-01", master}, dir.File("master.csv") + "\n"},
        {{"--su"}, "--summary\n"},
        {{"--columns", "=", ""}, "auto\nnames\npositions\n"},
        {{"--columns", "=", "p"}, "positions\n"},
        {{"--columns", "n"}, "names\n"},
        {{"--columns=p"}, "--columns=positions\n"},  // where '=' does not split words
        {{"--match", "=", "e"}, "employee-id\n"},
        {{"--ad-column", "=", "m"}, "manager=\nmobile=\nmail=\n"},
        {{"--master-column=c"}, "--master-column=company=\n"},
        {{"--ad-column", "=", "mail", "=", ""}, ""},  // the header's name: nobody knows it
        {{"--summary", master}, dir.File("master.csv") + "\n"},
        {{"--unmatched", "=", master}, dir.File("master.csv") + "\n"},
        // Options only before the files.
        {{dir.File("master.csv"), "--su"}, ""},
        {{"--", "--su"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words.back());
        EXPECT_EQ(Complete(c.words), c.offered);
    }
}

// The roles offered are the program's own, in its order: a role added, renamed or removed there
// fails here until the script follows.
TEST(BashCompletion, OffersTheRolesTheProgramKnows) {
    EXPECT_EQ(Complete({"--master-column", "=", ""}), RoleOffers(InputFile::kEmployeeList));
    EXPECT_EQ(Complete({"--ad-column", "=", ""}), RoleOffers(InputFile::kDirectoryExport));
}

}  // namespace
}  // namespace staffmerge

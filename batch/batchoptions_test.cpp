#include "batch/batchoptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/spokenlanguage.h"

namespace staffmerge {
namespace {

using Path = std::filesystem::path;

std::string Shown(const std::optional<Path>& file) {
    return file ? file->string() : "(none)";
}

// What a command line should come to: the options it sets, or the first line of the complaint.
struct Expected {
    std::vector<std::string> files{};  // MASTER, AD, ZIEL; empty for --help and --version
    std::optional<Path> unmatched{};
    std::optional<Path> unclaimed{};
    bool summary = false;
    bool ignoreCase = false;
    bool help = false;
    bool version = false;
};

TEST(ParseBatchArguments, TakesEveryFormOfEveryOption) {
    const std::vector<std::string> abc = {"a", "b", "c"};
    const struct {
        std::vector<std::string> arguments;
        Expected expected;
    } cases[] = {
        {{"a", "b", "c"}, {.files = abc}},
        {{"--summary", "a", "b", "c"}, {.files = abc, .summary = true}},
        {{"--ignore-case", "--summary", "a", "b", "c"},
         {.files = abc, .summary = true, .ignoreCase = true}},
        {{"--unmatched", "r.csv", "a", "b", "c"}, {.files = abc, .unmatched = "r.csv"}},
        {{"--unmatched=r.csv", "a", "b", "c"}, {.files = abc, .unmatched = "r.csv"}},
        {{"--unclaimed", "u.csv", "a", "b", "c"}, {.files = abc, .unclaimed = "u.csv"}},
        {{"--unclaimed=u.csv", "a", "b", "c"}, {.files = abc, .unclaimed = "u.csv"}},
        {{"--unclaimed=u.csv", "--summary", "--unmatched", "r.csv", "a", "b", "c"},
         {.files = abc, .unmatched = "r.csv", .unclaimed = "u.csv", .summary = true}},
        // The value is the next argument whatever it looks like; "=" may stand in it.
        {{"--unmatched", "--summary", "a", "b", "c"}, {.files = abc, .unmatched = "--summary"}},
        {{"--unmatched=x=y.csv", "a", "b", "c"}, {.files = abc, .unmatched = "x=y.csv"}},
        // Given twice, the later one counts, as in other GNU programs.
        {{"--unmatched=1.csv", "--unmatched=2.csv", "a", "b", "c"},
         {.files = abc, .unmatched = "2.csv"}},
        // "--" ends the options, and a lone "-" is a file name, so files may start with "-".
        {{"--", "-a", "--summary", "c"}, {.files = {"-a", "--summary", "c"}}},
        {{"--summary", "--", "-a", "b", "c"}, {.files = {"-a", "b", "c"}, .summary = true}},
        {{"-", "b", "c"}, {.files = {"-", "b", "c"}}},
        {{"--help"}, {.help = true}},
        {{"-h"}, {.help = true}},
        {{"--version"}, {.version = true}},
    };
    for (const auto& c : cases) {
        const std::vector<Path> arguments(c.arguments.begin(), c.arguments.end());
        const std::string call = ::testing::PrintToString(c.arguments);
        BatchOptions options;
        ASSERT_NO_THROW(options = ParseBatchArguments(arguments)) << call;
        const std::vector<std::string> files =
            c.expected.files.empty() ? std::vector<std::string>{}
                                     : std::vector<std::string>{options.employeeList.string(),
                                                                options.directoryExport.string(),
                                                                options.mergedFile.string()};
        EXPECT_EQ(files, c.expected.files) << call;
        EXPECT_EQ(Shown(options.unmatchedReport), Shown(c.expected.unmatched)) << call;
        EXPECT_EQ(Shown(options.unclaimedReport), Shown(c.expected.unclaimed)) << call;
        EXPECT_EQ(options.summary, c.expected.summary) << call;
        EXPECT_EQ(options.ignoreCase, c.expected.ignoreCase) << call;
        EXPECT_EQ(options.help, c.expected.help) << call;
        EXPECT_EQ(options.version, c.expected.version) << call;
    }
}

TEST(ParseBatchArguments, TakesTheRuleForColumnsAndTheColumnsNamed) {
    const struct {
        std::vector<std::string> arguments;
        ColumnRule rule;
        std::vector<std::string> named;  // input (m or a), role, name
    } cases[] = {
        {{"a", "b", "c"}, ColumnRule::kAuto, {}},
        {{"--columns=names", "a", "b", "c"}, ColumnRule::kByName, {}},
        {{"--columns", "positions", "a", "b", "c"}, ColumnRule::kByPosition, {}},
        {{"--columns=positions", "--columns=auto", "a", "b", "c"}, ColumnRule::kAuto, {}},
        // The name may hold '=' and blanks; the later name for a role counts.
        {{"--ad-column", "logon=user=name", "--master-column=logon=UPN",
          "--ad-column=logon=Principal Name", "--ad-column=mail=E Mail", "a", "b", "c"},
         ColumnRule::kAuto,
         {"m logon UPN", "a logon Principal Name", "a mail E Mail"}},
    };
    for (const auto& c : cases) {
        const std::vector<Path> arguments(c.arguments.begin(), c.arguments.end());
        const std::string call = ::testing::PrintToString(c.arguments);
        BatchOptions options;
        ASSERT_NO_THROW(options = ParseBatchArguments(arguments)) << call;
        EXPECT_EQ(options.columns.rule, c.rule) << call;
        std::vector<std::string> named;
        for (const NamedColumn& column : options.columns.named) {
            named.push_back(std::string(column.input == InputFile::kEmployeeList ? "m" : "a") +
                            " " + column.role + " " + column.headerName);
        }
        EXPECT_EQ(named, c.named) << call;
    }
}

TEST(ParseBatchArguments, RefusesWhatItCannotRunAndSaysWhy) {
    // In English, as every one of them was before the German texts: the translation keeps them.
    const testsupport::SpokenLanguage english(Language::kEnglish);
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{}, "missing files MASTER AD ZIEL"},
        {{"--summary"}, "missing files MASTER AD ZIEL"},
        {{"--"}, "missing files MASTER AD ZIEL"},
        {{"a", "b"}, "missing file after 'b'"},
        {{"-"}, "missing file after '-'"},
        {{"a", "b", "c", "d"}, "extra operand 'd'"},
        {{"a", "b", "c", "--summary"}, "extra operand '--summary'"},  // options come first
        {{"--summary", "--", "--summary", "a", "b", "c"}, "extra operand 'c'"},
        {{"--bogus", "a", "b", "c"}, "unrecognized option '--bogus'"},
        {{"-s", "a", "b", "c"}, "unrecognized option '-s'"},
        {{"--unmatch", "r.csv", "a", "b", "c"}, "unrecognized option '--unmatch'"},
        {{"--summary=yes", "a", "b", "c"}, "option '--summary' doesn't allow an argument"},
        {{"--ignore-case=1", "a", "b", "c"}, "option '--ignore-case' doesn't allow an argument"},
        {{"--help="}, "option '--help' doesn't allow an argument"},
        {{"--version=1"}, "option '--version' doesn't allow an argument"},
        {{"--unmatched"}, "option '--unmatched' requires a file name"},
        {{"--unclaimed=", "a", "b", "c"}, "option '--unclaimed' requires a file name"},
        {{"--unmatched", "", "a", "b", "c"}, "option '--unmatched' requires a file name"},
        // --help and --version stand alone.
        {{"--help", "a", "b", "c"}, "option '--help' takes no other arguments"},
        {{"-h", "--version"}, "option '-h' takes no other arguments"},
        {{"--summary", "--version"}, "option '--version' takes no other arguments"},
        {{"--version", "extra"}, "option '--version' takes no other arguments"},
        {{"--columns", "all", "a", "b", "c"},
         "invalid argument 'all' for '--columns': valid are 'auto', 'names', 'positions'"},
        {{"--columns="}, "option '--columns' requires WHEN"},
        {{"--ad-column=logon", "a", "b", "c"}, "option '--ad-column' requires ROLE=NAME"},
        {{"--ad-column", "logon=", "a", "b", "c"}, "option '--ad-column' requires ROLE=NAME"},
        {{"--master-column=title=x", "a", "b", "c"},
         "unknown role 'title' for '--master-column': one of logon, company, name, givenname, "
         "middlename, surname, employee-id, mail, exitdate, status"},
        {{"--columns=positions", "--ad-column=logon=upn", "a", "b", "c"},
         "option '--ad-column' names a column, but '--columns=positions' takes none by name"},
    };
    for (const auto& c : cases) {
        const std::vector<Path> arguments(c.arguments.begin(), c.arguments.end());
        const std::string call = ::testing::PrintToString(c.arguments);
        try {
            (void)ParseBatchArguments(arguments);
            ADD_FAILURE() << "accepted " << call;
        } catch (const UsageError& error) {
            EXPECT_EQ(error.what(), c.message) << call;
        }
    }
}

}  // namespace
}  // namespace staffmerge

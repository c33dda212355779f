// The batch command on Windows: the program run as a script would, with another program holding
// its files, and file names that only UTF-16 can hold.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batchmain.h"
#include "testsupport/heldfile.h"
#include "testsupport/tempdir.h"

namespace staffmerge {
namespace {

// The build names its folders as Linux does; Wine shows Linux's root as drive Z:.
std::wstring WindowsPath(const std::string& path) {
    const std::filesystem::path native(path.starts_with('/') ? "Z:" + path : path);
    return native.wstring();
}

const std::wstring kProgram = WindowsPath(STAFFMERGE_BATCH_PROGRAM);
const std::string kData = STAFFMERGE_TESTDATA;

std::string Utf8(const std::wstring& wide) {
    const std::u8string utf8 = std::filesystem::path(wide).u8string();
    return std::string(utf8.begin(), utf8.end());
}

using testsupport::HeldFile;

struct Outcome {
    DWORD status;
    std::string out;
    std::string err;
};

// Runs staffmerge-batch.exe with its output and errors going to files, as a script redirects them,
// and the file `input`, when given, as its standard input.
Outcome RunBatch(const std::vector<std::wstring>& arguments, const testsupport::TempDir& dir,
                 const std::string& input = "") {
    std::wstring commandLine = L"\"" + kProgram + L"\"";
    for (const std::wstring& argument : arguments) {
        commandLine += L" \"" + argument + L"\"";
    }
    const std::string outFile = dir.File("stdout");
    const std::string errFile = dir.File("stderr");
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const auto create = [&](const std::string& name) {
        return CreateFileW(WindowsPath(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput =
        input.empty() ? GetStdHandle(STD_INPUT_HANDLE)
                      : CreateFileW(WindowsPath(input).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                    &inherited, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    startup.hStdOutput = create(outFile);
    startup.hStdError = create(errFile);
    PROCESS_INFORMATION process{};
    DWORD status = 255;
    if (CreateProcessW(kProgram.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                       nullptr, &startup, &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &status);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    if (!input.empty()) {
        CloseHandle(startup.hStdInput);
    }
    CloseHandle(startup.hStdOutput);
    CloseHandle(startup.hStdError);
    return {status, testsupport::ReadBytes(outFile), testsupport::ReadBytes(errFile)};
}

class BatchOnWindows : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    std::wstring master = WindowsPath(kData + "/master.csv");
    std::wstring ad = WindowsPath(kData + "/ad.csv");
    std::wstring target = WindowsPath(dir.File("Mitarbeiter.csv"));
    std::string merged = testsupport::ReadBytes(kData + "/expected.csv");
};

TEST_F(BatchOnWindows, MergesTheSampleFilesToTheSameBytesAsOnLinux) {
    const Outcome outcome = RunBatch({master, ad, target}, dir);
    EXPECT_EQ(outcome.status, 0u);
    EXPECT_EQ(outcome.out, "Fertig\n");
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(testsupport::ReadBytes(target), merged);
}

// Sets an environment variable for the programs this test starts, and puts it back after.
class EnvironmentVariable {
public:
    EnvironmentVariable(const wchar_t* name, const wchar_t* value) : name_(name) {
        wchar_t before[256];
        const DWORD size = GetEnvironmentVariableW(name, before, 256);
        if (size > 0 && size < 256) {
            before_ = before;
        }
        SetEnvironmentVariableW(name, value);
    }
    ~EnvironmentVariable() { SetEnvironmentVariableW(name_, before_ ? before_->c_str() : nullptr); }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    const wchar_t* name_;
    std::optional<std::wstring> before_;
};

TEST_F(BatchOnWindows, PrintsItsHelpAndVersion) {
    // German in the portable locale the tests run in, English for an English one: the catalogue
    // is inside the program.
    const struct {
        const wchar_t* locale;
        std::string usage;
        std::string option;
    } languages[] = {
        {L"C", "Aufruf: staffmerge-batch [OPTION]... MASTER AD ZIEL\n", "  --unclaimed=DATEI"},
        {L"en_US.UTF-8", "Usage: staffmerge-batch [OPTION]... MASTER AD ZIEL\n",
         "  --unclaimed=FILE"},
    };
    for (const auto& language : languages) {
        const EnvironmentVariable messages(L"LC_MESSAGES", language.locale);
        const Outcome help = RunBatch({L"--help"}, dir);
        EXPECT_EQ(help.status, 0u);
        EXPECT_EQ(help.err, "");
        EXPECT_EQ(help.out.rfind(language.usage, 0), 0u) << help.out;
        EXPECT_NE(help.out.find(language.option), std::string::npos) << help.out;
    }

    const Outcome version = RunBatch({L"--version"}, dir);
    EXPECT_EQ(version.status, 0u);
    EXPECT_EQ(version.err, "");
    EXPECT_TRUE(
        std::regex_match(version.out, std::regex("staffmerge-batch [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << version.out;
}

TEST_F(BatchOnWindows, WritesBothReportsAndTheSummaryAsOnLinux) {
    const std::wstring unmatched = WindowsPath(dir.File("ohne Verzeichnis.csv"));
    const std::wstring unclaimed = WindowsPath(dir.File("ohne Mitarbeiter.csv"));
    const Outcome outcome = RunBatch(
        {L"--summary", L"--unmatched", unmatched, L"--unclaimed=" + unclaimed, master, ad, target},
        dir);
    EXPECT_EQ(outcome.status, 0u) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out, testsupport::ReadBytes(kData + "/summary.txt"));
    EXPECT_EQ(testsupport::ReadBytes(target), merged);
    EXPECT_EQ(testsupport::ReadBytes(unmatched), testsupport::ReadBytes(kData + "/unmatched.csv"));
    EXPECT_EQ(testsupport::ReadBytes(unclaimed), testsupport::ReadBytes(kData + "/unclaimed.csv"));
}

// `-` reads standard input and writes standard output byte for byte: no CR is added before a
// line end, and what is said goes to standard error.
TEST_F(BatchOnWindows, DashIsStandardInputOrOutputByteForByte) {
    const Outcome outcome = RunBatch({L"--summary", L"-", ad, L"-"}, dir, kData + "/master.csv");
    EXPECT_EQ(outcome.status, 0u) << outcome.err;
    EXPECT_EQ(outcome.out, merged);
    EXPECT_EQ(outcome.err, testsupport::ReadBytes(kData + "/summary.txt"));

    const Outcome both = RunBatch({L"-", L"-", target}, dir, kData + "/master.csv");
    EXPECT_EQ(both.status, 2u);
    EXPECT_FALSE(testsupport::Exists(target));
}

TEST_F(BatchOnWindows, FileNamesBeyondAnyCodePage) {
    // Latin, Euro sign, CJK and a character outside the Basic Multilingual Plane.
    const std::wstring folder = WindowsPath(dir.Path()) + L"\\Ablage-\u00e4\u20ac\u65e5\U0001F600";
    std::filesystem::create_directory(folder);
    const std::wstring copiedMaster = folder + L"\\Mitarbeiter-\u00fc\u0444.csv";
    std::filesystem::copy_file(master, copiedMaster);
    const std::wstring unicodeTarget = folder + L"\\Ziel-\u0111\u65e5.csv";
    const Outcome done = RunBatch({copiedMaster, ad, unicodeTarget}, dir);
    EXPECT_EQ(done.status, 0u) << done.err;
    EXPECT_EQ(testsupport::ReadBytes(unicodeTarget), merged);

    // The message names the file as typed, in UTF-8 when the error output goes to a file.
    const std::wstring missing = folder + L"\\fehlt-\u00f6.csv";
    const Outcome failed = RunBatch({missing, ad, unicodeTarget}, dir);
    EXPECT_EQ(failed.status, 1u);
    EXPECT_EQ(failed.err, "staffmerge-batch: " + Utf8(missing) + ": Datei nicht gefunden.\n");
}

TEST_F(BatchOnWindows, ReportsTheSystemsCodesAndWritesNothingWhenReadingFails) {
    const std::wstring readOnly = WindowsPath(dir.File("readonly.csv"));
    testsupport::WriteBytes(readOnly, "alt");
    ASSERT_TRUE(SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
    const std::wstring missingFile = WindowsPath(dir.File("none.csv"));
    const std::wstring missingFolder = WindowsPath(dir.File("no/ad.csv"));
    const std::wstring folder = WindowsPath(dir.Path());
    const struct {
        const char* what;
        std::vector<std::wstring> arguments;
        std::wstring failing;
        const char* message;
    } cases[] = {
        {"missing employee list", {missingFile, ad, target}, missingFile, "Datei nicht gefunden."},
        {"missing folder", {master, missingFolder, target}, missingFolder, "Ungültiger Dateiname."},
        {"folder as the export", {master, folder, target}, folder, "Dateizugriff verweigert."},
        {"read-only target", {master, ad, readOnly}, readOnly, "Dateizugriff verweigert."},
    };
    for (const auto& c : cases) {
        const Outcome outcome = RunBatch(c.arguments, dir);
        EXPECT_EQ(outcome.status, 1u) << c.what;
        EXPECT_EQ(outcome.out, "") << c.what;
        EXPECT_EQ(outcome.err, "staffmerge-batch: " + Utf8(c.failing) + ": " + c.message + "\n")
            << c.what;
        EXPECT_FALSE(testsupport::Exists(target)) << c.what;
    }
    EXPECT_EQ(testsupport::ReadBytes(readOnly), "alt");
    SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(BatchOnWindows, FileHeldOpenForWritingByAnotherProgramIsASharingViolation) {
    // The inputs are copied, so that holding them touches nothing beyond the test's folder.
    const std::wstring input = WindowsPath(dir.File("ad.csv"));
    std::filesystem::copy_file(ad, input);
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    {
        const HeldFile writer(input, GENERIC_WRITE, kShareAll);
        ASSERT_TRUE(writer.IsOpen());
        const Outcome outcome = RunBatch({master, input, target}, dir);
        EXPECT_EQ(outcome.status, 1u);
        EXPECT_EQ(outcome.err, "staffmerge-batch: " + Utf8(input) + ": E/A-Fehler 32.\n");
        EXPECT_FALSE(testsupport::Exists(target));
    }
    testsupport::WriteBytes(target, "alt");
    {
        const HeldFile writer(target, GENERIC_WRITE, kShareAll);
        ASSERT_TRUE(writer.IsOpen());
        const Outcome outcome = RunBatch({master, input, target}, dir);
        EXPECT_EQ(outcome.status, 1u);
        EXPECT_EQ(outcome.err, "staffmerge-batch: " + Utf8(target) + ": E/A-Fehler 32.\n");
    }
    EXPECT_EQ(testsupport::ReadBytes(target), "alt") << "nothing reached the held file";
    {
        // Another reader is welcome, however it shares the file.
        const HeldFile reader(input, GENERIC_READ, kShareAll);
        ASSERT_TRUE(reader.IsOpen());
        const Outcome outcome = RunBatch({master, input, target}, dir);
        EXPECT_EQ(outcome.status, 0u) << outcome.err;
        EXPECT_EQ(testsupport::ReadBytes(target), merged);
    }
}

TEST_F(BatchOnWindows, AReportNeverLandsOnAnotherFileOfTheRun) {
    const std::wstring ownAd = WindowsPath(dir.File("ad.csv"));
    std::filesystem::copy_file(ad, ownAd);
    const std::wstring adLink = WindowsPath(dir.File("ad-link.csv"));
    std::filesystem::create_hard_link(ownAd, adLink);
    const std::wstring report = WindowsPath(dir.File("bericht.csv"));
    // Windows takes names that differ in case only for one file.
    const std::wstring targetInCapitals = WindowsPath(dir.File("MITARBEITER.CSV"));
    const std::wstring reportInCapitals = WindowsPath(dir.File("BERICHT.csv"));
    const struct {
        std::vector<std::wstring> options;
        std::string problem;
    } cases[] = {
        {{L"--unmatched", targetInCapitals},
         "der Bericht von --unmatched '" + Utf8(targetInCapitals) +
             "' ist dieselbe Datei wie ZIEL '" + Utf8(target) + "'\n"},
        {{L"--unclaimed", adLink},
         "der Bericht von --unclaimed '" + Utf8(adLink) + "' ist dieselbe Datei wie AD '" +
             Utf8(ownAd) + "'\n"},
        {{L"--unmatched", report, L"--unclaimed", reportInCapitals},
         "der Bericht von --unclaimed '" + Utf8(reportInCapitals) +
             "' ist dieselbe Datei wie --unmatched '" + Utf8(report) + "'\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::wstring> arguments = c.options;
        arguments.insert(arguments.end(), {master, ownAd, target});
        const Outcome outcome = RunBatch(arguments, dir);
        EXPECT_EQ(outcome.status, 2u) << c.problem;
        EXPECT_EQ(outcome.out, "") << c.problem;
        EXPECT_EQ(outcome.err.rfind("staffmerge-batch: " + c.problem, 0), 0u) << outcome.err;
        EXPECT_FALSE(testsupport::Exists(target)) << c.problem;
        EXPECT_FALSE(testsupport::Exists(report)) << c.problem;
        EXPECT_EQ(testsupport::ReadBytes(ownAd), testsupport::ReadBytes(ad)) << c.problem;
    }
}

// The real calls, but right after each open another program's attempts on the same file are
// made and their results noted: one to write, one to read.
class SharingProbe final : public SystemCalls {
public:
    struct Attempts {
        DWORD writerError = 0;  // 0 when the writer got the file
        bool readerAdmitted = false;
    };
    std::map<std::wstring, Attempts> attempts;

    SystemError Open(const std::filesystem::path& name, OpenFor purpose, File& file) override {
        const SystemError error = RealSystemCalls().Open(name, purpose, file);
        if (error == 0) {
            constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
            Attempts& noted = attempts[name.wstring()];
            const HeldFile writer(name.wstring(), GENERIC_WRITE, kShareAll);
            noted.writerError = writer.IsOpen() ? 0 : GetLastError();
            const HeldFile reader(name.wstring(), GENERIC_READ, kShareAll);
            noted.readerAdmitted = reader.IsOpen();
        }
        return error;
    }
    SystemError Read(File file, char* bytes, size_t count, size_t& got) override {
        return RealSystemCalls().Read(file, bytes, count, got);
    }
    SystemError Write(File file, const char* bytes, size_t count, size_t& put) override {
        return RealSystemCalls().Write(file, bytes, count, put);
    }
    SystemError Close(File file) override { return RealSystemCalls().Close(file); }
    SystemError Status(File file, FileStatus& status) override {
        return RealSystemCalls().Status(file, status);
    }
};

TEST_F(BatchOnWindows, WhileItHoldsItsFilesOthersMayReadButNotWrite) {
    // Copies of the inputs, which this test may write to when nothing holds them.
    const std::wstring ownMaster = WindowsPath(dir.File("master.csv"));
    const std::wstring ownAd = WindowsPath(dir.File("ad.csv"));
    std::filesystem::copy_file(master, ownMaster);
    std::filesystem::copy_file(ad, ownAd);
    SharingProbe probe;
    const std::filesystem::path arguments[] = {ownMaster, ownAd, target};
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(BatchMain(arguments, out, err, probe), kExitDone) << err.str();
    EXPECT_EQ(testsupport::ReadBytes(target), merged);
    ASSERT_EQ(probe.attempts.size(), 3u);
    for (const auto& [name, noted] : probe.attempts) {
        EXPECT_EQ(noted.writerError, static_cast<DWORD>(ERROR_SHARING_VIOLATION)) << Utf8(name);
        EXPECT_TRUE(noted.readerAdmitted) << Utf8(name);
    }
}

}  // namespace
}  // namespace staffmerge

// Writes a synthetic employee list (master.csv) and directory export (ad.csv) for timing
// staffmerge-batch. Everything comes from one fixed seed and a hand-written random stream, so the
// same LINES always yields byte-identical files on every platform and standard library.
//
//   bench_generate LINES OUTDIR

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "bench/randomstream.h"
#include "bench/wordtables.h"
#include "errors/closingfullstop.h"
#include "errors/failure.h"
#include "errors/ioerror.h"
#include "fileio/errnocode.h"
#include "fileio/filewriter.h"

namespace staffmerge::bench {
namespace {

constexpr char kProgram[] = "bench_generate";

constexpr uint64_t kSeed = 0x5EED'2024'CAFE'F00DULL;
// Each stream of random numbers has its own seed, so that a change to how one part draws its
// numbers leaves the other parts' bytes as they were.
constexpr uint64_t kPeopleSeed = kSeed ^ 0x0123456789ABCDEFULL;
constexpr uint64_t kShuffleSeed = kSeed ^ 0xFEDCBA9876543210ULL;
constexpr uint64_t kAttributeSeed = kSeed ^ 0x5A5A5A5A5A5A5A5AULL;

// Person ids are 32-bit; a hard cap keeps them far from overflowing.
constexpr uint64_t kMaxLines = 100'000'000;

// Directory records that repeat an earlier logon name, in per mille.
constexpr uint32_t kDuplicatePerMille = 10;
// Employees whose logon name exists in the directory, in per mille.
constexpr uint32_t kMatchPerMille = 900;
// Directory entries, other than the first, that name no manager.
constexpr uint32_t kNoManagerPerMille = 20;
// Fields a directory entry leaves empty now and then, as real exports do.
constexpr uint32_t kNoOfficePerMille = 100;
constexpr uint32_t kNoTelephonePerMille = 50;
constexpr uint32_t kNoMobilePerMille = 350;
// House numbers with a letter, like "12a".
constexpr uint32_t kHouseLetterPerMille = 80;

constexpr uint32_t kNoManager = UINT32_MAX;

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kEmployeeHeader = "Firma;Name;Anmeldename";
constexpr std::string_view kDirectoryHeader =
    "DisplayName;SamAccountName;GivenName;Surname;Office;StreetAddress;City;PostalCode;"
    "Description;Department;Title;Manager;TelephoneNumber;Mobile;PrimarySmtpAddress";

struct Person {
    uint16_t givenName;
    uint16_t surname;
    uint8_t company;
    // How many people before this one have the same logon name, and the same mail address.
    uint32_t logonSuffix;
    uint32_t mailSuffix;
};

void AppendNumber(std::string& text, uint64_t value) {
    std::array<char, 24> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    text.append(digits.data(), result.ptr);
}

void AppendZeroPadded(std::string& text, uint32_t value, size_t width) {
    std::array<char, 16> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    const auto length = static_cast<size_t>(result.ptr - digits.data());
    if (length < width) {
        text.append(width - length, '0');
    }
    text.append(digits.data(), length);
}

// Numbered only from the second holder on, the way administrators usually resolve clashes.
void AppendSuffix(std::string& text, uint32_t suffix) {
    if (suffix > 0) {
        AppendNumber(text, suffix + 1);
    }
}

// Builds the lines of both files, one at a time, and hands each to its file.
class RecordWriter {
public:
    RecordWriter(const WordTables& words, const std::vector<Person>& people)
        : words_(words), people_(people) {}

    void WriteEmployee(FileWriter& file, const Person& person) {
        line_ += words_.companies[person.company];
        line_.push_back(';');
        line_ += GivenNameOf(person).text;
        line_.push_back(' ');
        line_ += SurnameOf(person).text;
        line_.push_back(';');
        AppendLogon(person);
        EndLine(file);
    }

    // A repeated logon gets fresh attributes from its own stream position, as a stale second
    // account would.
    void WriteDirectoryEntry(FileWriter& file, const Person& person, uint32_t managerId,
                             RandomStream& random) {
        const auto& givenName = GivenNameOf(person);
        const auto& surname = SurnameOf(person);

        line_.push_back('"');
        line_ += surname.text;
        line_ += ", ";
        line_ += givenName.text;
        line_ += "\";";

        AppendLogon(person);
        line_.push_back(';');
        line_ += givenName.text;
        line_.push_back(';');
        line_ += surname.text;
        line_.push_back(';');

        if (!random.PerMille(kNoOfficePerMille)) {
            line_ += "Geb. ";
            line_.push_back(static_cast<char>('A' + random.Below(6)));
            line_ += ", Raum ";
            AppendNumber(line_, random.Below(5));
            line_.push_back('.');
            AppendZeroPadded(line_, random.Between(1, 40), 2);
        }
        line_.push_back(';');

        const auto& city = random.Pick(words_.cities);
        line_ += random.Pick(words_.streets);
        line_.push_back(' ');
        AppendNumber(line_, random.Between(1, 180));
        if (random.PerMille(kHouseLetterPerMille)) {
            line_.push_back(static_cast<char>('a' + random.Below(4)));
        }
        line_.push_back(';');
        line_ += city.name;
        line_.push_back(';');
        AppendZeroPadded(line_, city.postalPrefix, 2);
        AppendZeroPadded(line_, random.Below(1000), 3);
        line_.push_back(';');

        line_ += words_.dutyPrefix;
        line_ += random.Pick(words_.duties);
        line_ += ", ";
        line_ += random.Pick(words_.remarks);
        line_.push_back(';');

        const auto department = random.Below(static_cast<uint32_t>(words_.departments.size()));
        line_ += words_.departments[department];
        line_.push_back(';');
        line_ += random.Pick(givenName.female ? words_.femaleTitles : words_.maleTitles);
        line_.push_back(';');

        if (managerId != kNoManager) {
            const Person& manager = people_[managerId];
            line_ += "\"CN=";
            line_ += SurnameOf(manager).text;
            line_ += "\\, ";
            line_ += GivenNameOf(manager).text;
            line_ += ",OU=";
            line_ += words_.departments[department];
            line_ += ",OU=Benutzer,OU=";
            line_ += city.name;
            line_ += ",DC=firma,DC=local\"";
        }
        line_.push_back(';');

        if (!random.PerMille(kNoTelephonePerMille)) {
            line_ += "+49 ";
            line_ += city.areaCode;
            line_.push_back(' ');
            AppendNumber(line_, random.Between(100000, 999999));
            line_.push_back('-');
            AppendNumber(line_, random.Between(100, 899));
        }
        line_.push_back(';');

        if (!random.PerMille(kNoMobilePerMille)) {
            line_ += "+49 ";
            line_ += random.Pick(words_.mobilePrefixes);
            line_.push_back(' ');
            AppendNumber(line_, random.Between(1000000, 9999999));
        }
        line_.push_back(';');

        line_ += givenName.ascii;
        line_.push_back('.');
        line_ += surname.ascii;
        AppendSuffix(line_, person.mailSuffix);
        line_ += "@firma.de";
        EndLine(file);
    }

private:
    [[nodiscard]] const GivenName& GivenNameOf(const Person& person) const {
        return words_.givenNames[person.givenName];
    }
    [[nodiscard]] const Surname& SurnameOf(const Person& person) const {
        return words_.surnames[person.surname];
    }

    void AppendLogon(const Person& person) {
        line_.push_back(GivenNameOf(person).ascii.front());
        line_ += SurnameOf(person).ascii;
        AppendSuffix(line_, person.logonSuffix);
    }

    void EndLine(FileWriter& file) {
        line_ += kLineEnd;
        file.Append(line_);
        line_.clear();
    }

    const WordTables& words_;
    const std::vector<Person>& people_;
    std::string line_;
};

// Which person each directory record belongs to: a new person or, rarely, an earlier one again.
struct DirectoryPlan {
    std::vector<uint32_t> personIds;
    uint32_t distinctPeople = 0;
};

DirectoryPlan PlanDirectory(uint32_t records) {
    RandomStream random(kSeed);
    DirectoryPlan plan;
    plan.personIds.reserve(records);
    for (uint32_t i = 0; i < records; ++i) {
        if (plan.distinctPeople > 0 && random.PerMille(kDuplicatePerMille)) {
            plan.personIds.push_back(random.Below(plan.distinctPeople));
        } else {
            plan.personIds.push_back(plan.distinctPeople++);
        }
    }
    return plan;
}

// Logon names and mail addresses are numbered per name, so that no two people share one.
std::vector<Person> CreatePeople(const WordTables& words, uint32_t count) {
    RandomStream random(kPeopleSeed);
    const auto givenNameCount = static_cast<uint32_t>(words.givenNames.size());
    const auto surnameCount = static_cast<uint32_t>(words.surnames.size());
    const auto companyCount = static_cast<uint32_t>(words.companies.size());
    // A logon name is the given name's initial and the surname.
    std::vector<uint32_t> logonHolders(26u * surnameCount, 0);
    std::vector<uint32_t> mailHolders(size_t{givenNameCount} * surnameCount, 0);
    std::vector<Person> people;
    people.reserve(count);
    for (uint32_t id = 0; id < count; ++id) {
        const auto givenName = random.Below(givenNameCount);
        const auto surname = random.Below(surnameCount);
        const auto initial = static_cast<uint32_t>(words.givenNames[givenName].ascii.front() - 'a');
        people.push_back({static_cast<uint16_t>(givenName), static_cast<uint16_t>(surname),
                          static_cast<uint8_t>(random.Below(companyCount)),
                          logonHolders[initial * surnameCount + surname]++,
                          mailHolders[size_t{givenName} * surnameCount + surname]++});
    }
    return people;
}

// The employee list in a random order: `matches` people picked from the directory's and every
// outsider (ids from `distinctPeople` on). Own Fisher-Yates, since std::shuffle's result depends
// on the standard library.
std::vector<uint32_t> PlanEmployees(uint32_t distinctPeople, uint32_t matches, uint32_t outsiders) {
    RandomStream random(kShuffleSeed);
    std::vector<uint32_t> employees(distinctPeople);
    for (uint32_t i = 0; i < distinctPeople; ++i) {
        employees[i] = i;
    }
    for (uint32_t i = 0; i < matches; ++i) {
        const auto j = i + random.Below(distinctPeople - i);
        std::swap(employees[i], employees[j]);
    }
    employees.resize(matches);
    for (uint32_t i = 0; i < outsiders; ++i) {
        employees.push_back(distinctPeople + i);
    }
    for (auto i = static_cast<uint32_t>(employees.size()); i > 1; --i) {
        const auto j = random.Below(i);
        std::swap(employees[i - 1], employees[j]);
    }
    return employees;
}

void CreateFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw IoError(CodeForErrno(error.value(), FileAction::kWrite, folder.string()),
                      folder.string());
    }
}

void GenerateInputs(uint32_t lines, const std::filesystem::path& folder) {
    const WordTables words = BuildWordTables();
    const uint32_t records = lines - 1;

    const DirectoryPlan directory = PlanDirectory(records);
    const auto wantedMatches =
        static_cast<uint32_t>((uint64_t{records} * kMatchPerMille + 500) / 1000);
    const uint32_t matches = std::min(wantedMatches, directory.distinctPeople);
    const uint32_t outsiders = records - matches;
    // Outsiders get ids after all directory people, and their suffixes continue the same
    // counters, so their logon names are sure to be absent from the directory.
    const std::vector<Person> people = CreatePeople(words, directory.distinctPeople + outsiders);
    const std::vector<uint32_t> employees =
        PlanEmployees(directory.distinctPeople, matches, outsiders);

    CreateFolder(folder);
    RecordWriter recordWriter(words, people);

    FileWriter employeeList((folder / "master.csv").string());
    employeeList.Append(kEmployeeHeader);
    employeeList.Append(kLineEnd);
    for (const auto id : employees) {
        recordWriter.WriteEmployee(employeeList, people[id]);
    }
    employeeList.Close();

    FileWriter directoryExport((folder / "ad.csv").string());
    directoryExport.Append(kDirectoryHeader);
    directoryExport.Append(kLineEnd);
    RandomStream random(kAttributeSeed);
    for (uint32_t i = 0; i < records; ++i) {
        // Managers are people already listed; the first entry and a few others have none.
        uint32_t managerId = kNoManager;
        if (i > 0 && !random.PerMille(kNoManagerPerMille)) {
            managerId = directory.personIds[random.Below(i)];
        }
        recordWriter.WriteDirectoryEntry(directoryExport, people[directory.personIds[i]], managerId,
                                         random);
    }
    directoryExport.Close();
}

std::optional<uint32_t> ParseLines(std::string_view text) {
    uint64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size() || value < 1 ||
        value > kMaxLines) {
        return std::nullopt;
    }
    return static_cast<uint32_t>(value);
}

int Main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s LINES OUTDIR\n", kProgram);
        return 2;
    }
    const std::optional<uint32_t> lines = ParseLines(argv[1]);
    if (!lines) {
        std::fprintf(stderr, "%s: LINES must be a number from 1 to %llu: %s\n", kProgram,
                     static_cast<unsigned long long>(kMaxLines), argv[1]);
        return 1;
    }
    try {
        GenerateInputs(*lines, argv[2]);
    } catch (...) {
        const Failure failure = DescribeCurrentException();
        std::string message(kProgram);
        message += ": ";
        if (failure.fileName) {
            message += *failure.fileName + ": ";
        }
        message += WithClosingFullStop(failure.message);
        std::fprintf(stderr, "%s\n", message.c_str());
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace staffmerge::bench

int main(int argc, char** argv) {
    return staffmerge::bench::Main(argc, argv);
}

#include "batch/batchoptions.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <vector>

#include "errors/filename.h"

namespace staffmerge {
namespace {

using Native = std::filesystem::path::string_type;

struct ReportOption {
    std::string_view name;
    std::optional<std::filesystem::path> BatchOptions::*file;
};

constexpr std::array<ReportOption, 2> kReportOptions = {{
    {"--unmatched", &BatchOptions::unmatchedReport},
    {"--unclaimed", &BatchOptions::unclaimedReport},
}};

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

std::string QuotedFile(const std::filesystem::path& file) {
    return Quoted(ShownFileName(file));
}

// Whether an argument in the system's own characters is this ASCII text: option names are
// ASCII, so they compare character by character on either system.
bool EqualsAscii(const Native& text, std::string_view ascii) {
    return std::equal(text.begin(), text.end(), ascii.begin(), ascii.end(),
                      [](auto a, char b) { return a == static_cast<unsigned char>(b); });
}

// The value of a report option, from its own argument (`--name=FILE`) or the next one.
std::filesystem::path ReportFile(std::string_view name, const Native* attachedValue,
                                 std::span<const std::filesystem::path> arguments, size_t& next) {
    std::filesystem::path file;
    if (attachedValue != nullptr) {
        file = *attachedValue;
    } else if (next < arguments.size()) {
        file = arguments[next++];
    }
    if (file.empty()) {
        throw UsageError("option " + Quoted(name) + " requires a file name");
    }
    return file;
}

// A report never replaces what the run reads or the merged file it writes; the reports name
// different files too, so neither overwrites the other.
void RefuseReportsThatOverwrite(const BatchOptions& options) {
    struct Named {
        std::string what;
        const std::filesystem::path* file;
    };
    std::vector<Named> taken = {{"MASTER", &options.employeeList},
                                {"AD", &options.directoryExport},
                                {"ZIEL", &options.mergedFile}};
    for (const ReportOption& report : kReportOptions) {
        const std::optional<std::filesystem::path>& file = options.*report.file;
        if (!file) {
            continue;
        }
        for (const Named& other : taken) {
            if (NameTheSameFile(*file, *other.file)) {
                throw UsageError("the report of " + std::string(report.name) + " " +
                                 QuotedFile(*file) + " is the same file as " + other.what + " " +
                                 QuotedFile(*other.file));
            }
        }
        taken.push_back({std::string(report.name), &*file});
    }
}

}  // namespace

BatchOptions ParseBatchArguments(std::span<const std::filesystem::path> arguments) {
    BatchOptions options;
    std::vector<std::filesystem::path> files;
    size_t next = 0;
    while (next < arguments.size()) {
        const std::filesystem::path& argument = arguments[next++];
        const Native& text = argument.native();
        if (EqualsAscii(text, "--")) {
            break;
        }
        // A lone "-" is a file name, as everywhere.
        if (text.empty() || text.front() != '-' || EqualsAscii(text, "-")) {
            files.push_back(argument);
            break;  // options come before the files
        }
        const size_t equals = text.find('=');
        const Native nameText = text.substr(0, equals);
        const bool attached = equals != Native::npos;
        const Native attachedValue = attached ? text.substr(equals + 1) : Native();
        const std::string name = ShownFileName(nameText);
        if (EqualsAscii(nameText, "--help") || EqualsAscii(nameText, "-h") ||
            EqualsAscii(nameText, "--version") || EqualsAscii(nameText, "--summary")) {
            if (attached) {
                throw UsageError("option " + Quoted(name) + " doesn't allow an argument");
            }
            if (EqualsAscii(nameText, "--summary")) {
                options.summary = true;
                continue;
            }
            if (arguments.size() != 1) {
                throw UsageError("option " + Quoted(name) + " takes no other arguments");
            }
            (EqualsAscii(nameText, "--version") ? options.version : options.help) = true;
            return options;
        }
        bool known = false;
        for (const ReportOption& report : kReportOptions) {
            if (EqualsAscii(nameText, report.name)) {
                options.*report.file =
                    ReportFile(report.name, attached ? &attachedValue : nullptr, arguments, next);
                known = true;
            }
        }
        if (!known) {
            throw UsageError("unrecognized option " + QuotedFile(argument));
        }
    }
    files.insert(files.end(), arguments.begin() + static_cast<std::ptrdiff_t>(next),
                 arguments.end());
    if (files.size() < 3) {
        throw UsageError(files.empty() ? "missing files MASTER AD ZIEL"
                                       : "missing file after " + QuotedFile(files.back()));
    }
    if (files.size() > 3) {
        throw UsageError("extra operand " + QuotedFile(files[3]));
    }
    options.employeeList = files[0];
    options.directoryExport = files[1];
    options.mergedFile = files[2];
    RefuseReportsThatOverwrite(options);
    return options;
}

bool NameTheSameFile(const std::filesystem::path& first, const std::filesystem::path& second) {
    if (first == second) {
        return true;
    }
    std::error_code error;
    const std::filesystem::path firstPath = std::filesystem::weakly_canonical(first, error);
    if (!error) {
        const std::filesystem::path secondPath = std::filesystem::weakly_canonical(second, error);
        if (!error && firstPath == secondPath) {
            return true;
        }
    }
    // The same existing file by another path, a hard link among them; false when either is
    // missing.
    return std::filesystem::equivalent(first, second, error) && !error;
}

}  // namespace staffmerge

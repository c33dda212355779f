#include "batch/batchoptions.h"

#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <vector>

namespace staffmerge {
namespace {

struct ReportOption {
    std::string_view name;
    std::optional<std::string> BatchOptions::*file;
};

constexpr std::array<ReportOption, 2> kReportOptions = {{
    {"--unmatched", &BatchOptions::unmatchedReport},
    {"--unclaimed", &BatchOptions::unclaimedReport},
}};

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// The value of a report option, from its own argument (`--name=FILE`) or the next one.
std::string ReportFile(std::string_view name, bool attached, std::string_view attachedValue,
                       std::span<const std::string_view> arguments, size_t& next) {
    std::string_view file;
    if (attached) {
        file = attachedValue;
    } else if (next < arguments.size()) {
        file = arguments[next++];
    }
    if (file.empty()) {
        throw UsageError("option " + Quoted(name) + " requires a file name");
    }
    return std::string(file);
}

// A report never replaces what the run reads or the merged file it writes; the reports name
// different files too, so neither overwrites the other.
void RefuseReportsThatOverwrite(const BatchOptions& options) {
    struct Named {
        std::string what;
        const std::string* file;
    };
    std::vector<Named> taken = {{"MASTER", &options.employeeList},
                                {"AD", &options.directoryExport},
                                {"ZIEL", &options.mergedFile}};
    for (const ReportOption& report : kReportOptions) {
        const std::optional<std::string>& file = options.*report.file;
        if (!file) {
            continue;
        }
        for (const Named& other : taken) {
            if (NameTheSameFile(*file, *other.file)) {
                throw UsageError("the report of " + std::string(report.name) + " " + Quoted(*file) +
                                 " is the same file as " + other.what + " " + Quoted(*other.file));
            }
        }
        taken.push_back({std::string(report.name), &*file});
    }
}

}  // namespace

BatchOptions ParseBatchArguments(std::span<const std::string_view> arguments) {
    BatchOptions options;
    std::vector<std::string_view> files;
    size_t next = 0;
    while (next < arguments.size()) {
        const std::string_view argument = arguments[next++];
        if (argument == "--") {
            break;
        }
        // A lone "-" is a file name, as everywhere.
        if (!argument.starts_with('-') || argument == "-") {
            files.push_back(argument);
            break;  // options come before the files
        }
        const size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        const bool attached = equals != std::string_view::npos;
        const std::string_view attachedValue = attached ? argument.substr(equals + 1) : "";
        if (name == "--help" || name == "-h" || name == "--version" || name == "--summary") {
            if (attached) {
                throw UsageError("option " + Quoted(name) + " doesn't allow an argument");
            }
            if (name == "--summary") {
                options.summary = true;
                continue;
            }
            if (arguments.size() != 1) {
                throw UsageError("option " + Quoted(name) + " takes no other arguments");
            }
            (name == "--version" ? options.version : options.help) = true;
            return options;
        }
        bool known = false;
        for (const ReportOption& report : kReportOptions) {
            if (name == report.name) {
                options.*report.file = ReportFile(name, attached, attachedValue, arguments, next);
                known = true;
            }
        }
        if (!known) {
            throw UsageError("unrecognized option " + Quoted(argument));
        }
    }
    files.insert(files.end(), arguments.begin() + static_cast<std::ptrdiff_t>(next),
                 arguments.end());
    if (files.size() < 3) {
        throw UsageError(files.empty() ? "missing files MASTER AD ZIEL"
                                       : "missing file after " + Quoted(files.back()));
    }
    if (files.size() > 3) {
        throw UsageError("extra operand " + Quoted(files[3]));
    }
    options.employeeList = files[0];
    options.directoryExport = files[1];
    options.mergedFile = files[2];
    RefuseReportsThatOverwrite(options);
    return options;
}

bool NameTheSameFile(const std::string& first, const std::string& second) {
    if (first == second) {
        return true;
    }
    std::error_code firstError;
    std::error_code secondError;
    const std::filesystem::path firstPath = std::filesystem::weakly_canonical(first, firstError);
    const std::filesystem::path secondPath = std::filesystem::weakly_canonical(second, secondError);
    if (!firstError && !secondError && firstPath == secondPath) {
        return true;
    }
    struct stat firstStatus {};
    struct stat secondStatus {};
    return ::stat(first.c_str(), &firstStatus) == 0 && ::stat(second.c_str(), &secondStatus) == 0 &&
           firstStatus.st_dev == secondStatus.st_dev && firstStatus.st_ino == secondStatus.st_ino;
}

}  // namespace staffmerge

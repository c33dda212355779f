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
    return options;
}

}  // namespace staffmerge

#include "batch/batchoptions.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <vector>

#include "batch/standardstreamcalls.h"
#include "errors/filename.h"
#include "reconcile/calendardate.h"
#include "texts/translated.h"

namespace staffmerge {
namespace {

using Native = std::filesystem::path::string_type;

struct ReportOption {
    std::string_view name;
    std::optional<std::filesystem::path> BatchOptions::*file;
};

constexpr std::array<ReportOption, 3> kReportOptions = {{
    {"--unmatched", &BatchOptions::unmatchedReport},
    {"--unclaimed", &BatchOptions::unclaimedReport},
    {"--leavers", &BatchOptions::leaversReport},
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

// The value of an option that needs one, from its own argument (`--name=VALUE`) or the next one.
Native OptionValue(std::string_view name, const Native* attachedValue,
                   std::span<const std::filesystem::path> arguments, size_t& next,
                   const std::string& what) {
    Native value;
    if (attachedValue != nullptr) {
        value = *attachedValue;
    } else if (next < arguments.size()) {
        value = arguments[next++].native();
    }
    if (value.empty()) {
        throw UsageError(
            WithArguments(Translated("Batch", "Option %1 verlangt %2"), {Quoted(name), what}));
    }
    return value;
}

std::filesystem::path ReportFile(std::string_view name, const Native* attachedValue,
                                 std::span<const std::filesystem::path> arguments, size_t& next) {
    return OptionValue(name, attachedValue, arguments, next,
                       Translated("Batch", "einen Dateinamen"));
}

std::string AsOfDate(const Native& value) {
    const std::string date = ShownFileName(value);
    if (!IsIsoDate(date)) {
        throw UsageError(WithArguments(
            Translated("Batch", "ungültiges Datum %1 für '--as-of': erwartet JJJJ-MM-TT"),
            {Quoted(date)}));
    }
    return date;
}

template <typename Value>
struct NamedValue {
    std::string_view name;
    Value value;
};

// The value `text` names among `known`, for option `option`; anything else is a UsageError that
// lists them.
template <typename Value, size_t N>
Value ValueNamed(const Native& text, std::string_view option,
                 const std::array<NamedValue<Value>, N>& known) {
    std::string valid;
    for (const NamedValue<Value>& value : known) {
        if (EqualsAscii(text, value.name)) {
            return value.value;
        }
        valid += (valid.empty() ? "'" : ", '") + std::string(value.name) + "'";
    }
    throw UsageError(
        WithArguments(Translated("Batch", "ungültiges Argument %1 für %2: gültig sind %3"),
                      {Quoted(ShownFileName(text)), "'" + std::string(option) + "'", valid}));
}

constexpr std::array<NamedValue<ColumnRule>, 3> kColumnRules = {{
    {"auto", ColumnRule::kAuto},
    {"names", ColumnRule::kByName},
    {"positions", ColumnRule::kByPosition},
}};

constexpr std::array<NamedValue<MatchKey>, 3> kMatchKeys = {{
    {"logon", MatchKey::kLogon},
    {"employee-id", MatchKey::kEmployeeId},
    {"mail", MatchKey::kMail},
}};

struct ColumnOption {
    std::string_view name;
    InputFile input;
};

constexpr std::array<ColumnOption, 2> kColumnOptions = {{
    {"--master-column", InputFile::kEmployeeList},
    {"--ad-column", InputFile::kDirectoryExport},
}};

std::string RoleKeys(InputFile input) {
    std::string keys;
    for (const ColumnRole& role : RolesOf(input)) {
        keys += (keys.empty() ? "" : ", ") + std::string(role.key);
    }
    return keys;
}

// ROLE=NAME: the header's name, in the program's own encoding, for one of the input's roles.
NamedColumn NamedColumnOf(const ColumnOption& option, const Native& value) {
    const std::string text = ShownFileName(value);
    const size_t equals = text.find('=');
    if (equals == std::string::npos || equals + 1 == text.size()) {
        throw UsageError(WithArguments(Translated("Batch", "Option %1 verlangt ROLLE=NAME"),
                                       {Quoted(option.name)}));
    }
    const std::string role = text.substr(0, equals);
    if (FindRole(option.input, role) == nullptr) {
        throw UsageError(
            WithArguments(Translated("Batch", "unbekannte Rolle %1 für %2: eine von %3"),
                          {Quoted(role), Quoted(option.name), RoleKeys(option.input)}));
    }
    return NamedColumn{option.input, role, text.substr(equals + 1)};
}

constexpr std::array<ColumnOption, 2> kSheetOptions = {{
    {"--master-sheet", InputFile::kEmployeeList},
    {"--ad-sheet", InputFile::kDirectoryExport},
}};

// Given twice for one input, the later name counts.
void AddNamedSheet(ColumnRules& rules, InputFile input, const Native& name) {
    std::erase_if(rules.sheets, [input](const NamedSheet& known) { return known.input == input; });
    rules.sheets.push_back(NamedSheet{input, ShownFileName(name)});
}

// Given twice for one role, the later name counts.
void AddNamedColumn(ColumnRules& rules, NamedColumn column) {
    std::erase_if(rules.named, [&](const NamedColumn& known) {
        return known.input == column.input && known.role == column.role;
    });
    rules.named.push_back(std::move(column));
}

// Standard input can be read once, and standard output holds one file.
void RefuseTwoFilesOnOneStream(const BatchOptions& options) {
    if (IsStandardStream(options.employeeList) && IsStandardStream(options.directoryExport)) {
        throw UsageError(
            Translated("Batch",
                       "MASTER und AD sind beide '-': nur eine kann von der Standardeingabe "
                       "gelesen werden"));
    }
    std::vector<std::string_view> outputs;
    if (IsStandardStream(options.mergedFile)) {
        outputs.push_back("ZIEL");
    }
    for (const ReportOption& report : kReportOptions) {
        if (const auto& file = options.*report.file; file && IsStandardStream(*file)) {
            outputs.push_back(report.name);
        }
    }
    if (outputs.size() > 1) {
        throw UsageError(WithArguments(
            Translated("Batch",
                       "%1 und %2 sind beide '-': nur eine kann auf die Standardausgabe "
                       "geschrieben werden"),
            {outputs[0], outputs[1]}));
    }
}

}  // namespace

bool BatchOptions::WritesStandardOutput() const {
    return IsStandardStream(mergedFile) ||
           std::any_of(kReportOptions.begin(), kReportOptions.end(), [&](const auto& report) {
               return (this->*report.file) && IsStandardStream(*(this->*report.file));
           });
}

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
            EqualsAscii(nameText, "--version") || EqualsAscii(nameText, "--summary") ||
            EqualsAscii(nameText, "--ignore-case") || EqualsAscii(nameText, "--all-left")) {
            if (attached) {
                throw UsageError(WithArguments(
                    Translated("Batch", "Option %1 erlaubt kein Argument"), {Quoted(name)}));
            }
            if (EqualsAscii(nameText, "--summary") || EqualsAscii(nameText, "--ignore-case") ||
                EqualsAscii(nameText, "--all-left")) {
                (EqualsAscii(nameText, "--summary")       ? options.summary
                 : EqualsAscii(nameText, "--ignore-case") ? options.ignoreCase
                                                          : options.allLeft) = true;
                continue;
            }
            if (arguments.size() != 1) {
                throw UsageError(
                    WithArguments(Translated("Batch", "Option %1 erlaubt keine weiteren Argumente"),
                                  {Quoted(name)}));
            }
            (EqualsAscii(nameText, "--version") ? options.version : options.help) = true;
            return options;
        }
        const Native* value = attached ? &attachedValue : nullptr;
        bool known = false;
        if (EqualsAscii(nameText, "--as-of")) {
            options.asOf = AsOfDate(
                OptionValue("--as-of", value, arguments, next, Translated("Batch", "ein Datum")));
            known = true;
        }
        if (EqualsAscii(nameText, "--columns")) {
            options.columns.rule = ValueNamed(
                OptionValue("--columns", value, arguments, next, Translated("Batch", "WIE")),
                "--columns", kColumnRules);
            known = true;
        }
        if (EqualsAscii(nameText, "--match")) {
            options.match = ValueNamed(
                OptionValue("--match", value, arguments, next, Translated("Batch", "SCHLÜSSEL")),
                "--match", kMatchKeys);
            known = true;
        }
        for (const ColumnOption& column : kColumnOptions) {
            if (EqualsAscii(nameText, column.name)) {
                AddNamedColumn(
                    options.columns,
                    NamedColumnOf(column, OptionValue(column.name, value, arguments, next,
                                                      Translated("Batch", "ROLLE=NAME"))));
                known = true;
            }
        }
        for (const ColumnOption& sheet : kSheetOptions) {
            if (EqualsAscii(nameText, sheet.name)) {
                AddNamedSheet(options.columns, sheet.input,
                              OptionValue(sheet.name, value, arguments, next,
                                          Translated("Batch", "einen Blattnamen")));
                known = true;
            }
        }
        for (const ReportOption& report : kReportOptions) {
            if (EqualsAscii(nameText, report.name)) {
                options.*report.file = ReportFile(report.name, value, arguments, next);
                known = true;
            }
        }
        if (!known) {
            throw UsageError(
                WithArguments(Translated("Batch", "unbekannte Option %1"), {QuotedFile(argument)}));
        }
    }
    files.insert(files.end(), arguments.begin() + static_cast<std::ptrdiff_t>(next),
                 arguments.end());
    if (files.size() < 3) {
        throw UsageError(files.empty()
                             ? Translated("Batch", "fehlende Dateien MASTER AD ZIEL")
                             : WithArguments(Translated("Batch", "fehlende Datei nach %1"),
                                             {QuotedFile(files.back())}));
    }
    if (files.size() > 3) {
        throw UsageError(
            WithArguments(Translated("Batch", "überzähliger Operand %1"), {QuotedFile(files[3])}));
    }
    if (options.columns.rule == ColumnRule::kByPosition && !options.columns.named.empty()) {
        const NamedColumn& named = options.columns.named.front();
        throw UsageError(WithArguments(
            Translated("Batch",
                       "Option %1 nennt eine Spalte, doch '--columns=positions' nimmt keine nach "
                       "Namen"),
            {Quoted(named.input == InputFile::kEmployeeList ? "--master-column" : "--ad-column")}));
    }
    options.employeeList = files[0];
    options.directoryExport = files[1];
    options.mergedFile = files[2];
    RefuseTwoFilesOnOneStream(options);
    return options;
}

}  // namespace staffmerge

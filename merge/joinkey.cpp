#include "merge/joinkey.h"

#include <string_view>
#include <tuple>

#include "layout/columns.h"
#include "layout/headerroles.h"
#include "texts/translated.h"

namespace staffmerge {
namespace {

std::string_view RoleKeyOf(MatchKey key) {
    switch (key) {
        case MatchKey::kEmployeeId:
            return "employee-id";
        case MatchKey::kMail:
            return "mail";
        case MatchKey::kLogon:
            break;
    }
    return "logon";
}

// The employee table's column of the key, when the list has it: by position the list is
// company, name, logon name and nothing else.
std::optional<int> ListColumnOf(const FileLayout& list, MatchKey key) {
    if (!list.byName) {
        return key == MatchKey::kLogon ? std::optional<int>(columns::kLogon) : std::nullopt;
    }
    if (NamedRole(list.roles, RoleKeyOf(key)) == nullptr) {
        return std::nullopt;
    }
    switch (key) {
        case MatchKey::kEmployeeId:
            return columns::kEmployeeId;
        case MatchKey::kMail:
            return columns::kEmployeeMail;
        case MatchKey::kLogon:
            break;
    }
    return columns::kLogon;
}

// The directory table's column of the key, when the export has it. In the fixed layout the 15th
// field is the primary SMTP address; read by name, a sign-in name taken for the logon stands for
// the address too.
std::optional<int> ExportColumnOf(const FileLayout& exported, MatchKey key) {
    switch (key) {
        case MatchKey::kEmployeeId:
            return exported.byName && NamedRole(exported.roles, "employee-id") != nullptr
                       ? std::optional<int>(columns::kDirectoryEmployeeId)
                       : std::nullopt;
        case MatchKey::kMail:
            if (!exported.byName || NamedRole(exported.roles, "mail") != nullptr) {
                return columns::kLastContact;
            }
            if (const RoleColumn* logon = NamedRole(exported.roles, "logon");
                logon != nullptr && logon->bySignInName) {
                return columns::kDirectoryLogon;
            }
            return std::nullopt;
        case MatchKey::kLogon:
            break;
    }
    return !exported.byName || NamedRole(exported.roles, "logon") != nullptr
               ? std::optional<int>(columns::kDirectoryLogon)
               : std::nullopt;
}

std::string LabelOf(MatchKey key, InputFile input) {
    return ShownLabel(*FindRole(input, RoleKeyOf(key)));
}

}  // namespace

JoinKey ChooseJoinKey(const FileLayout& employeeList, const FileLayout& directoryExport,
                      std::optional<MatchKey> asked, const std::filesystem::path& employeeListFile,
                      const std::filesystem::path& directoryExportFile) {
    MatchKey key = MatchKey::kLogon;
    if (asked) {
        key = *asked;
        for (const auto& [has, file, input] :
             {std::tuple{ListColumnOf(employeeList, key).has_value(), &employeeListFile,
                         InputFile::kEmployeeList},
              std::tuple{ExportColumnOf(directoryExport, key).has_value(), &directoryExportFile,
                         InputFile::kDirectoryExport}}) {
            if (!has) {
                throw ColumnNotFoundError(
                    *file, WithArguments(Translated("Merge",
                                                    "Keine Spalte für %1, nach der "
                                                    "--match=%2 verknüpfen soll"),
                                         {LabelOf(key, input), std::string(RoleKeyOf(key))}));
            }
        }
    } else if (!ListColumnOf(employeeList, MatchKey::kLogon)) {
        for (const MatchKey other : {MatchKey::kEmployeeId, MatchKey::kMail}) {
            if (ListColumnOf(employeeList, other) && ExportColumnOf(directoryExport, other)) {
                key = other;
                break;
            }
        }
    }
    JoinKey chosen;
    chosen.key = key;
    const std::optional<int> listColumn = ListColumnOf(employeeList, key);
    const std::optional<int> exportColumn = ExportColumnOf(directoryExport, key);
    chosen.columns.employee = listColumn.value_or(columns::kLogon);
    chosen.columns.directory = exportColumn.value_or(columns::kDirectoryLogon);
    chosen.columns.logonFromDirectory = !ListColumnOf(employeeList, MatchKey::kLogon).has_value();
    switch (key) {
        case MatchKey::kLogon:
            chosen.columns.hints = kAllRelaxed;
            break;
        case MatchKey::kEmployeeId:
            chosen.columns.hints = kCaseRelaxed | kLeadingZerosRelaxed;
            break;
        case MatchKey::kMail:
            chosen.columns.hints = kCaseRelaxed;
            chosen.ignoreCase = true;
            break;
    }
    return chosen;
}

std::string JoinKeyNotice(const JoinKey& key) {
    if (key.key == MatchKey::kLogon) {
        return {};
    }
    return WithArguments(Translated("Merge", "Verknüpft über %1"),
                         {LabelOf(key.key, InputFile::kEmployeeList)});
}

}  // namespace staffmerge

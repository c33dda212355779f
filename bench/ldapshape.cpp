// Rewrites a generated directory export (bench_generate's ad.csv) as the directory's LDAP export
// tool would lay out the same entries: forty attribute columns separated by commas, a header of
// attribute names, the logon name 23rd and the contact fields from the 33rd on, every value that
// holds a comma in double quotes. The merge of the employee list with either file is the same
// merged file, which bench/byname.sh checks.
//
//   bench_ldapshape AD OUT

#include <array>
#include <cstdio>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

#include "layout/columns.h"
#include "texttools/nextfield.h"

namespace {

constexpr std::string_view kHeader =
    "DN,objectClass,distinguishedName,instanceType,whenCreated,whenChanged,uSNCreated,uSNChanged,"
    "name,objectGUID,userAccountControl,badPwdCount,codePage,countryCode,badPasswordTime,"
    "lastLogoff,lastLogon,pwdLastSet,primaryGroupID,objectSid,accountExpires,logonCount,"
    "sAMAccountName,sAMAccountType,userPrincipalName,objectCategory,dSCorePropagationData,"
    "lastLogonTimestamp,givenName,sn,cn,displayName,department,title,manager,telephoneNumber,"
    "mobile,mail,company,physicalDeliveryOfficeName";

void AppendValue(std::string& line, std::string_view value) {
    if (!line.empty()) {
        line.push_back(',');
    }
    const bool quoted = value.find(',') != std::string_view::npos;
    if (quoted) {
        line.push_back('"');
    }
    line += value;
    if (quoted) {
        line.push_back('"');
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_ldapshape AD OUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ofstream out(argv[2], std::ios::binary);
    if (!in || !out) {
        std::fprintf(stderr, "bench_ldapshape: cannot open %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    out << kHeader << "\r\n";
    std::string text;
    std::getline(in, text);  // the fixed layout's header
    std::array<std::string_view, staffmerge::columns::kDirectoryColumns> field{};
    std::string line;
    long row = 0;
    while (std::getline(in, text)) {
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
        staffmerge::SplitFields(text, staffmerge::kSeparator, field);
        ++row;
        const std::string_view name = field[0];  // "Surname, Given"
        const std::string_view logon = field[staffmerge::columns::kDirectoryLogon];
        std::string dn = "CN=";
        for (const char c : name) {
            dn += c == ',' ? std::string("\\,") : std::string(1, c);
        }
        dn += ",OU=Benutzer,DC=firma,DC=local";
        line.clear();
        for (const std::string_view value :
             {std::string_view(dn), std::string_view("user"), std::string_view(dn),
              std::string_view("4"), std::string_view("20240102080000.0Z"),
              std::string_view("20261201090000.0Z")}) {
            AppendValue(line, value);
        }
        AppendValue(line, std::to_string(16000 + row));
        AppendValue(line, std::to_string(98000 + row));
        AppendValue(line, name);
        for (const std::string_view value :
             {"X'0f1e2d3c4b5a69788796a5b4c3d2e1f0'", "512", "0", "0", "0", "133780000000000000",
              "0", "133780000000000000", "133770000000000000", "513", "X'010500000000000515000000'",
              "9223372036854775807", "42"}) {
            AppendValue(line, value);
        }
        AppendValue(line, logon);
        AppendValue(line, "805306368");
        AppendValue(line, std::string(logon) + "@firma.local");
        AppendValue(line, "CN=Person,CN=Schema,CN=Configuration,DC=firma,DC=local");
        AppendValue(line, "16010101000000.0Z");
        AppendValue(line, "133780000000000000");
        AppendValue(line, field[2]);
        AppendValue(line, field[3]);
        AppendValue(line, name);
        AppendValue(line, name);
        for (int column = staffmerge::columns::kFirstContact;
             column <= staffmerge::columns::kLastContact; ++column) {
            AppendValue(line, field[static_cast<size_t>(column)]);
        }
        AppendValue(line, "Firma GmbH");
        AppendValue(line, field[4]);
        line += "\r\n";
        out << line;
    }
    return out.flush() ? 0 : 1;
}

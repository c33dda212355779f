#include "bench/wordtables.h"

#include <span>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "bench/wordlists.h"

namespace staffmerge::bench {
namespace {

// Only Latin-1 letters are accepted, which keeps every character a single byte with the same
// value in Windows-1252.
std::string ToWindows1252(std::string_view utf8) {
    std::string bytes;
    bytes.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            bytes.push_back(static_cast<char>(lead));
            continue;
        }
        if ((lead == 0xC2 || lead == 0xC3) && i + 1 < utf8.size()) {
            const auto trail = static_cast<unsigned char>(utf8[i + 1]);
            const unsigned codePoint = ((lead & 0x1Fu) << 6) | (trail & 0x3Fu);
            if ((trail & 0xC0u) == 0x80u && codePoint >= 0xA0u) {
                bytes.push_back(static_cast<char>(codePoint));
                ++i;
                continue;
            }
        }
        throw std::runtime_error("word not representable as single bytes: " + std::string(utf8));
    }
    return bytes;
}

// Logon names and mail addresses are plain ASCII, as directories usually enforce.
std::string ToAsciiLower(std::string_view windows1252) {
    std::string ascii;
    for (const char byte : windows1252) {
        const auto c = static_cast<unsigned char>(byte);
        if (c >= 'a' && c <= 'z') {
            ascii.push_back(static_cast<char>(c));
        } else if (c >= 'A' && c <= 'Z') {
            ascii.push_back(static_cast<char>(c - 'A' + 'a'));
        } else if (c == 0xE4 || c == 0xC4) {
            ascii += "ae";
        } else if (c == 0xF6 || c == 0xD6) {
            ascii += "oe";
        } else if (c == 0xFC || c == 0xDC) {
            ascii += "ue";
        } else if (c == 0xDF) {
            ascii += "ss";
        } else if (c == 0xE9 || c == 0xC9) {
            ascii.push_back('e');
        }
    }
    return ascii;
}

std::vector<std::string> ToWindows1252(std::span<const std::string_view> words) {
    std::vector<std::string> converted;
    converted.reserve(words.size());
    for (const auto word : words) {
        converted.push_back(ToWindows1252(word));
    }
    return converted;
}

void AddGivenNames(std::span<const std::string_view> names, bool female, WordTables& tables) {
    for (const auto name : names) {
        auto text = ToWindows1252(name);
        auto ascii = ToAsciiLower(text);
        tables.givenNames.push_back({std::move(text), std::move(ascii), female});
    }
}

// A repeated ASCII form would silently produce colliding logon names.
void CheckAsciiFormsDistinct(const WordTables& tables) {
    std::unordered_set<std::string> seen;
    for (const auto& given : tables.givenNames) {
        if (given.ascii.empty() || !seen.insert("g:" + given.ascii).second) {
            throw std::runtime_error("given name list has a duplicate: " + given.ascii);
        }
    }
    for (const auto& surname : tables.surnames) {
        if (surname.ascii.empty() || !seen.insert("s:" + surname.ascii).second) {
            throw std::runtime_error("surname list has a duplicate: " + surname.ascii);
        }
    }
}

}  // namespace

WordTables BuildWordTables() {
    WordTables tables;
    AddGivenNames(kMaleGivenNames, false, tables);
    AddGivenNames(kFemaleGivenNames, true, tables);
    for (const auto name : kSurnames) {
        auto text = ToWindows1252(name);
        auto ascii = ToAsciiLower(text);
        tables.surnames.push_back({std::move(text), std::move(ascii)});
    }
    tables.companies = ToWindows1252(kCompanies);
    for (const auto& city : kCities) {
        tables.cities.push_back({ToWindows1252(city.name), city.postalPrefix, city.areaCode});
    }
    tables.streets = ToWindows1252(kStreets);
    tables.departments = ToWindows1252(kDepartments);
    tables.maleTitles = ToWindows1252(kMaleTitles);
    tables.femaleTitles = ToWindows1252(kFemaleTitles);
    tables.dutyPrefix = ToWindows1252(kDutyPrefix);
    tables.duties = ToWindows1252(kDuties);
    tables.remarks = ToWindows1252(kRemarks);
    tables.mobilePrefixes.assign(std::begin(kMobilePrefixes), std::end(kMobilePrefixes));
    CheckAsciiFormsDistinct(tables);
    return tables;
}

}  // namespace staffmerge::bench

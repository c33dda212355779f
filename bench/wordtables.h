#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace staffmerge::bench {

struct GivenName {
    // As written in the files, in Windows-1252.
    std::string text;
    // Lower-case ASCII, for logon names and mail addresses.
    std::string ascii;
    bool female;
};

struct Surname {
    std::string text;
    std::string ascii;
};

struct City {
    std::string name;
    unsigned postalPrefix;
    std::string_view areaCode;
};

// The word lists as the bytes the files carry.
struct WordTables {
    std::vector<GivenName> givenNames;
    std::vector<Surname> surnames;
    std::vector<std::string> companies;
    std::vector<City> cities;
    std::vector<std::string> streets;
    std::vector<std::string> departments;
    std::vector<std::string> maleTitles;
    std::vector<std::string> femaleTitles;
    std::string dutyPrefix;
    std::vector<std::string> duties;
    std::vector<std::string> remarks;
    std::vector<std::string_view> mobilePrefixes;
};

// Throws std::runtime_error when a word is no Latin-1 letter text or two names would give the
// same ASCII form: both are faults of the word lists.
[[nodiscard]] WordTables BuildWordTables();

}  // namespace staffmerge::bench

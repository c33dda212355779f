#pragma once

#include <array>
#include <string_view>

namespace staffmerge::columns {

// The employee list: company; name; logon name, the fields every file written takes of it.
inline constexpr int kEmployeeColumns = 3;
inline constexpr int kCompany = 0;
inline constexpr int kName = 1;
inline constexpr int kLogon = 2;
// Beside them in the employee table, from a list read by name only: the keys an HR list knows its
// people by, and when or whether they left.
inline constexpr int kEmployeeId = 3;
inline constexpr int kEmployeeMail = 4;
inline constexpr int kExitDate = 5;
inline constexpr int kEmploymentStatus = 6;
inline constexpr int kEmployeeTableColumns = 7;

// The directory's user export: fifteen fields, of which the merge uses the logon name and the
// six contact fields that close the line.
inline constexpr int kDirectoryColumns = 15;
inline constexpr int kDirectoryLogon = 1;
// A place the merge leaves free, for the employee ID an export read by name may have.
inline constexpr int kDirectoryEmployeeId = 4;
inline constexpr int kFirstContact = 9;  // department, job title, manager, telephone, mobile, SMTP
inline constexpr int kLastContact = 14;

// The merged file's column names, its header's fields in order. The employee list's three come
// first, and head the unmatched report, which lists employee rows, alone.
inline constexpr std::array<std::string_view, kEmployeeColumns + (kLastContact - kFirstContact + 1)>
    kMergedColumnNames = {"Firma",
                          "Name",
                          "Logon",
                          "Department",
                          "Job Title",
                          "Manager",
                          "Telephone",
                          "Mobile Phone Number",
                          "Primary SMTP Address"};

}  // namespace staffmerge::columns

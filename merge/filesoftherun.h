#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "errors/error.h"

namespace staffmerge {

// A report that would land on another file of the run: an input, the merged file or the other
// report. Its message names both files as the caller labelled them.
class SameFileError : public Error {
public:
    SameFileError(const std::filesystem::path& report, const std::string& reportLabel,
                  const std::filesystem::path& other, const std::string& otherLabel);
};

// The files one run reads and writes, so that a report never replaces another of them: it would
// lose what the run wrote there, or the input it read. Each file carries a label, which is how the
// messages call it (the batch command's "MASTER" or "--unmatched").
class FilesOfTheRun {
public:
    // A file the run reads or writes that is not a report.
    void Add(std::string label, std::filesystem::path file);

    // A report's file, refused by name before anything is written: throws SameFileError when it
    // is the same file as one added before it.
    void AddReport(std::string label, std::filesystem::path file);

    // Refuses the report by file identity right before it is opened, against every other file of
    // the run that is there by then. Some can only be decided now: a link that led nowhere when
    // the names were checked leads to the merged file once that is written.
    void CheckReportBeforeOpening(const std::filesystem::path& report) const;

private:
    struct Named {
        std::string label;
        std::filesystem::path file;
    };
    const Named& Report(const std::filesystem::path& report) const;

    std::vector<Named> files_;
};

}  // namespace staffmerge

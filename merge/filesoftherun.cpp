#include "merge/filesoftherun.h"

#include <stdexcept>
#include <utility>

#include "errors/filename.h"
#include "fileio/fileidentity.h"

namespace staffmerge {
namespace {

std::string QuotedFile(const std::filesystem::path& file) {
    return "'" + ShownFileName(file) + "'";
}

}  // namespace

SameFileError::SameFileError(const std::filesystem::path& report, const std::string& reportLabel,
                             const std::filesystem::path& other, const std::string& otherLabel,
                             Moment moment)
    : Error(report, "the report of " + reportLabel + " " + QuotedFile(report) +
                        " is the same file as " + otherLabel + " " + QuotedFile(other)),
      moment_(moment) {}

void FilesOfTheRun::Add(std::string label, std::filesystem::path file) {
    files_.push_back({std::move(label), std::move(file)});
}

void FilesOfTheRun::AddReport(std::string label, std::filesystem::path file) {
    for (const Named& other : files_) {
        if (NameTheSameFile(file, other.file)) {
            throw SameFileError(file, label, other.file, other.label,
                                SameFileError::Moment::kByName);
        }
    }
    Add(std::move(label), std::move(file));
}

const FilesOfTheRun::Named& FilesOfTheRun::Report(const std::filesystem::path& report) const {
    for (const Named& named : files_) {
        if (named.file == report) {
            return named;
        }
    }
    throw std::logic_error("a report was written that the run never added");
}

void FilesOfTheRun::CheckOpenedReport(const std::filesystem::path& report,
                                      const FileIdentity& opened) const {
    const Named& self = Report(report);
    for (const Named& other : files_) {
        if (&other == &self) {
            return;
        }
        if (IdentityOf(other.file) == opened) {
            throw SameFileError(report, self.label, other.file, other.label,
                                SameFileError::Moment::kWhenOpened);
        }
    }
}

}  // namespace staffmerge

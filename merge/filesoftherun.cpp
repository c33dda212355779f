#include "merge/filesoftherun.h"

#include <stdexcept>
#include <utility>

#include "errors/filename.h"
#include "fileio/fileidentity.h"
#include "texts/translated.h"

namespace staffmerge {
namespace {

std::string QuotedFile(const std::filesystem::path& file) {
    return "'" + ShownFileName(file) + "'";
}

}  // namespace

SameFileError::SameFileError(const std::filesystem::path& report, const std::string& reportLabel,
                             const std::filesystem::path& other, const std::string& otherLabel,
                             Moment moment)
    : Error(report,
            WithArguments(Translated("Merge",
                                     "der Bericht von %1 %2 ist dieselbe Datei "
                                     "wie %3 %4"),
                          {reportLabel, QuotedFile(report), otherLabel, QuotedFile(other)})),
      moment_(moment) {}

void FilesOfTheRun::Add(std::string label, std::filesystem::path file) {
    files_.push_back({std::move(label), std::move(file), false, false, std::nullopt});
}

void FilesOfTheRun::AddReport(std::string label, std::filesystem::path file) {
    for (const Named& other : files_) {
        // A stream's name is no file's: `-` names standard input, not a file called so.
        if (!other.stream && NameTheSameFile(file, other.file)) {
            throw SameFileError(file, label, other.file, other.label,
                                SameFileError::Moment::kByName);
        }
    }
    files_.push_back({std::move(label), std::move(file), true, false, std::nullopt});
}

void FilesOfTheRun::AddStream(std::string label, std::filesystem::path name,
                              std::optional<FileIdentity> identity) {
    files_.push_back({std::move(label), std::move(name), false, true, std::move(identity)});
}

void FilesOfTheRun::AddStreamReport(std::string label, std::filesystem::path name,
                                    std::optional<FileIdentity> identity) {
    files_.push_back({std::move(label), std::move(name), true, true, std::move(identity)});
}

const FilesOfTheRun::Named& FilesOfTheRun::Report(const std::filesystem::path& report) const {
    // Among the reports only: an input read from a stream may go by the same name.
    for (const Named& named : files_) {
        if (named.report && named.file == report) {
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
        if (self.stream && other.stream) {
            continue;
        }
        if ((other.stream ? other.streamIdentity : IdentityOf(other.file)) == opened) {
            throw SameFileError(report, self.label, other.file, other.label,
                                SameFileError::Moment::kWhenOpened);
        }
    }
}

}  // namespace staffmerge

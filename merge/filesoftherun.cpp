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

SameFileError::SameFileError(Output output, const std::filesystem::path& file,
                             const std::string& label, const std::filesystem::path& other,
                             const std::string& otherLabel, Moment moment)
    : Error(file, WithArguments(output == Output::kReport
                                    ? Translated("Merge",
                                                 "der Bericht von %1 %2 ist dieselbe Datei "
                                                 "wie %3 %4")
                                    : Translated("Merge", "%1 %2 ist dieselbe Datei wie %3 %4"),
                                {label, QuotedFile(file), otherLabel, QuotedFile(other)})),
      moment_(moment) {}

void FilesOfTheRun::Add(std::string label, std::filesystem::path file) {
    files_.push_back({std::move(label), std::move(file), Kind::kInput, false, std::nullopt});
}

std::optional<FileIdentity> FilesOfTheRun::Named::Identity() const {
    return stream ? streamIdentity : IdentityOf(file);
}

void FilesOfTheRun::CheckMergedFile(const Named& self) const {
    for (const Named& input : files_) {
        if (input.kind != Kind::kInput || (self.stream && input.stream)) {
            continue;
        }
        bool same = false;
        if (!self.stream && !input.stream) {
            same = NameTheSameFile(self.file, input.file);
        } else {
            // A stream has no name to compare: the file it stands on is compared.
            const std::optional<FileIdentity> identity = self.Identity();
            same = identity && identity == input.Identity();
        }
        if (same) {
            throw SameFileError(SameFileError::Output::kMergedFile, self.file, self.label,
                                input.file, input.label, SameFileError::Moment::kByName);
        }
    }
}

void FilesOfTheRun::AddMergedFile(std::string label, std::filesystem::path file) {
    Named self{std::move(label), std::move(file), Kind::kMergedFile, false, std::nullopt};
    CheckMergedFile(self);
    files_.push_back(std::move(self));
}

void FilesOfTheRun::AddStreamMergedFile(std::string label, std::filesystem::path name,
                                        std::optional<FileIdentity> identity) {
    Named self{std::move(label), std::move(name), Kind::kMergedFile, true, std::move(identity)};
    CheckMergedFile(self);
    files_.push_back(std::move(self));
}

void FilesOfTheRun::AddReport(std::string label, std::filesystem::path file) {
    for (const Named& other : files_) {
        // A stream's name is no file's: `-` names standard input, not a file called so.
        if (!other.stream && NameTheSameFile(file, other.file)) {
            throw SameFileError(SameFileError::Output::kReport, file, label, other.file,
                                other.label, SameFileError::Moment::kByName);
        }
    }
    files_.push_back({std::move(label), std::move(file), Kind::kReport, false, std::nullopt});
}

void FilesOfTheRun::AddStream(std::string label, std::filesystem::path name,
                              std::optional<FileIdentity> identity) {
    files_.push_back({std::move(label), std::move(name), Kind::kInput, true, std::move(identity)});
}

void FilesOfTheRun::AddStreamReport(std::string label, std::filesystem::path name,
                                    std::optional<FileIdentity> identity) {
    files_.push_back({std::move(label), std::move(name), Kind::kReport, true, std::move(identity)});
}

const FilesOfTheRun::Named& FilesOfTheRun::Report(const std::filesystem::path& report) const {
    // Among the reports only: an input read from a stream may go by the same name.
    for (const Named& named : files_) {
        if (named.kind == Kind::kReport && named.file == report) {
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
        if (other.Identity() == opened) {
            throw SameFileError(SameFileError::Output::kReport, report, self.label, other.file,
                                other.label, SameFileError::Moment::kWhenOpened);
        }
    }
}

}  // namespace staffmerge

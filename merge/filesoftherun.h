#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "errors/error.h"
#include "fileio/fileidentity.h"

namespace staffmerge {

// A report that would land on another file of the run: an input, the merged file or the other
// report. Its message names both files as the caller labelled them.
class SameFileError : public Error {
public:
    // When the report was refused: by its name, before anything was read or written, as a wrong
    // call; or only once its open found the other file, when the merged file is already written
    // and the run has failed.
    enum class Moment { kByName, kWhenOpened };

    SameFileError(const std::filesystem::path& report, const std::string& reportLabel,
                  const std::filesystem::path& other, const std::string& otherLabel, Moment moment);

    [[nodiscard]] Moment When() const noexcept { return moment_; }

private:
    Moment moment_;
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

    // A standard stream of the run, called `name` (the batch command's `-`), known by the identity
    // of the file it stands on, none when the system cannot tell: a report opened on that file is
    // refused. No report's name is the same as it, as the stream has none.
    void AddStream(std::string label, std::filesystem::path name,
                   std::optional<FileIdentity> identity);

    // A report written to a standard stream, as AddStream, refused only once opened. Two streams
    // of the run are never compared: standard input and output may be one terminal, and two
    // outputs on one stream are the caller's to refuse.
    void AddStreamReport(std::string label, std::filesystem::path name,
                         std::optional<FileIdentity> identity);

    // Refuses the report by the identity of the file its open found, `opened`, against every
    // file of the run added before it: the inputs, the merged file and the reports written before
    // it, which the run writes in the order they were added. (A later report's name may lead to
    // this one's file; that is for its own open to refuse.) Some can only be decided then: a link
    // that led nowhere when the names were checked leads to the merged file once that is
    // written, and a link or rename made by someone else meanwhile leads anywhere.
    void CheckOpenedReport(const std::filesystem::path& report, const FileIdentity& opened) const;

private:
    struct Named {
        std::string label;
        std::filesystem::path file;
        bool report = false;
        bool stream = false;
        std::optional<FileIdentity> streamIdentity;
    };
    const Named& Report(const std::filesystem::path& report) const;

    std::vector<Named> files_;
};

}  // namespace staffmerge

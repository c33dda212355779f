#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "errors/error.h"
#include "fileio/fileidentity.h"

namespace staffmerge {

// An output that would land on another file of the run: the merged file on an input, a report on
// an input, the merged file or the other report. Its message names both files as the caller
// labelled them.
class SameFileError : public Error {
public:
    // Which output was refused; the message says it.
    enum class Output { kMergedFile, kReport };

    // When the report was refused: by its name, before anything was read or written, as a wrong
    // call; or only once its open found the other file, when the merged file is already written
    // and the run has failed.
    enum class Moment { kByName, kWhenOpened };

    SameFileError(Output output, const std::filesystem::path& file, const std::string& label,
                  const std::filesystem::path& other, const std::string& otherLabel, Moment moment);

    [[nodiscard]] Moment When() const noexcept { return moment_; }

private:
    Moment moment_;
};

// The files one run reads and writes, so that an output never replaces another of them: the merged
// file would lose the input it was read from, a report what the run wrote there or the input it
// read. Each file carries a label, which is how the messages call it (the batch command's "MASTER"
// or "--unmatched"). The inputs come first, then the merged file, then the reports.
class FilesOfTheRun {
public:
    // A file the run reads.
    void Add(std::string label, std::filesystem::path file);

    // The merged file, refused by name before anything is read or written: throws SameFileError
    // when it is the same file as an input, by any name, or as the file a standard stream read as
    // an input stands on. Its open empties the file at once, as it always has, so this is its
    // only check.
    void AddMergedFile(std::string label, std::filesystem::path file);

    // The merged file written to a standard stream called `name`, known by the identity of the
    // file it stands on: refused as AddMergedFile when that is an input's file (`>>master.csv`).
    void AddStreamMergedFile(std::string label, std::filesystem::path name,
                             std::optional<FileIdentity> identity);

    // A report's file, refused by name before anything is written: throws SameFileError when it
    // is the same file as one added before it.
    void AddReport(std::string label, std::filesystem::path file);

    // A standard stream the run reads, called `name` (the batch command's `-`), known by the
    // identity of the file it stands on, none when the system cannot tell: a merged file on that
    // file is refused, and a report opened on it. No report's name is the same as it, as the
    // stream has none.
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
    enum class Kind { kInput, kMergedFile, kReport };
    struct Named {
        std::string label;
        std::filesystem::path file;
        Kind kind = Kind::kInput;
        bool stream = false;
        std::optional<FileIdentity> streamIdentity;

        // The file it names now, or a stream's file as it was at the start; none when there is
        // none or the system cannot tell.
        [[nodiscard]] std::optional<FileIdentity> Identity() const;
    };
    const Named& Report(const std::filesystem::path& report) const;
    // Refuses the merged file `self`, not yet added, when it is an input's file.
    void CheckMergedFile(const Named& self) const;

    std::vector<Named> files_;
};

}  // namespace staffmerge

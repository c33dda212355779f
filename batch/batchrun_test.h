#pragma once

#include <filesystem>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batchmain.h"
#include "testsupport/tempdir.h"

#if !defined(STAFFMERGE_TESTDATA)
#error "the batch tests define STAFFMERGE_TESTDATA, the folder of their sample files"
#endif

namespace staffmerge::testsupport {

// What a run of the batch command returned and printed.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs the batch command in this process, as `staffmerge-batch` with these arguments would.
inline Outcome RunBatchMain(std::span<const std::filesystem::path> arguments,
                            SystemCalls& calls = RealSystemCalls()) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = BatchMain(arguments, out, err, calls);
    return {status, out.str(), err.str()};
}

// Writes the two inputs into `dir` as m.csv and ad.csv and merges them into out.csv there, after
// `options`.
inline Outcome MergeFilesIn(const TempDir& dir, const std::string& employeeList,
                            const std::string& directoryExport,
                            std::vector<std::string> options = {}) {
    WriteBytes(dir.File("m.csv"), employeeList);
    WriteBytes(dir.File("ad.csv"), directoryExport);
    options.insert(options.end(), {dir.File("m.csv"), dir.File("ad.csv"), dir.File("out.csv")});
    const std::vector<std::filesystem::path> arguments(options.begin(), options.end());
    return RunBatchMain(arguments);
}

// The sample files of the batch tests: master.csv and ad.csv, and expected.csv, their merged file.
inline const std::string kSampleFolder = STAFFMERGE_TESTDATA;

// Copies the sample files into `dir` and returns the copy of `name`. A test that drops root's
// privileges works on copies in its own folder: an ordinary user may not reach the source tree at
// all, for instance in a clone inside a private folder.
inline std::string CopySample(std::string_view name, const TempDir& dir) {
    const std::string copy = dir.File(name);
    WriteBytes(copy, ReadBytes(kSampleFolder + "/" + std::string(name)));
    return copy;
}

}  // namespace staffmerge::testsupport

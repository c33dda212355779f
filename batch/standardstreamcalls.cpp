#include "batch/standardstreamcalls.h"

namespace staffmerge {

bool IsStandardStream(const std::filesystem::path& file) {
    return file.native() == std::filesystem::path("-").native();
}

std::optional<FileIdentity> StandardStreamCalls::IdentityOfStream(OpenFor purpose) {
    File file = 0;
    if (calls_.OpenStandard(purpose, file) != 0) {
        return std::nullopt;
    }
    FileIdentity identity;
    const SystemError error = calls_.Identify(file, identity);
    (void)calls_.Close(file);  // only looked at: nothing was read or written to lose
    if (error != 0) {
        return std::nullopt;
    }
    return identity;
}

SystemError StandardStreamCalls::OpenStream(OpenFor purpose, File& file) {
    const SystemError error = calls_.OpenStandard(purpose, file);
    if (error == 0) {
        streams_.insert(file);
    }
    return error;
}

SystemError StandardStreamCalls::Open(const std::filesystem::path& name, OpenFor purpose,
                                      File& file) {
    return IsStandardStream(name) ? OpenStream(purpose, file) : calls_.Open(name, purpose, file);
}

SystemError StandardStreamCalls::OpenKeepingContents(const std::filesystem::path& name, File& file,
                                                     bool& created) {
    if (IsStandardStream(name)) {
        created = false;  // the stream was there before the run, and stays after a refusal
        return OpenStream(OpenFor::kWritingAfterALook, file);
    }
    return calls_.OpenKeepingContents(name, file, created);
}

SystemError StandardStreamCalls::Read(File file, char* bytes, size_t count, size_t& got) {
    return calls_.Read(file, bytes, count, got);
}

SystemError StandardStreamCalls::Write(File file, const char* bytes, size_t count, size_t& put) {
    return calls_.Write(file, bytes, count, put);
}

SystemError StandardStreamCalls::Close(File file) {
    streams_.erase(file);
    return calls_.Close(file);
}

SystemError StandardStreamCalls::Status(File file, FileStatus& status) {
    return calls_.Status(file, status);
}

SystemError StandardStreamCalls::Identify(File file, FileIdentity& identity) {
    const SystemError error = calls_.Identify(file, identity);
    if (error != 0 && streams_.contains(file)) {
        // A pipe or a console may have no identity on Windows. It is no file a report could
        // replace, and the identity of all zeros is no file's at all.
        identity = {};
        return 0;
    }
    return error;
}

SystemError StandardStreamCalls::Empty(File file) {
    // What standard output holds before the run is the shell's to decide (`>>` appends to a
    // file): the run's bytes go after it.
    return streams_.contains(file) ? 0 : calls_.Empty(file);
}

SystemError StandardStreamCalls::Remove(File file, const std::filesystem::path& name) {
    return calls_.Remove(file, name);
}

SystemError StandardStreamCalls::OpenStandard(OpenFor purpose, File& file) {
    return calls_.OpenStandard(purpose, file);
}

}  // namespace staffmerge

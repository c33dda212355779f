#include "testsupport/subprocess.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>

namespace staffmerge::testsupport {
namespace {

constexpr uid_t kNobody = 65534;
constexpr int kSetupFailed = 254;
constexpr int kThrew = 253;

int RunChild(const std::function<int()>& body, bool dropPrivileges) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        return -1;
    }
    if (pid == 0) {
        if (dropPrivileges && geteuid() == 0) {
            if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) {
                _exit(kSetupFailed);
            }
        }
        int result = kThrew;
        try {
            result = body();
        } catch (...) {
        }
        _exit(result);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

}  // namespace

int RunInChild(const std::function<int()>& body) {
    return RunChild(body, false);
}

int RunInChildUnprivileged(const std::function<int()>& body) {
    return RunChild(body, true);
}

}  // namespace staffmerge::testsupport

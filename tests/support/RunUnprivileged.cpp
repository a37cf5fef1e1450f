/*
 * Forks a child that runs the check and sends its text back through a pipe.
 */
#include "tests/support/RunUnprivileged.h"

#include <sys/wait.h>
#include <unistd.h>

namespace engine::test {

std::string RunUnprivileged(const std::function<std::string()>& check) {
    constexpr uid_t kNobody = 65534;
    int out[2];
    if (pipe(out) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        std::string report = "cannot drop root";
        // The group goes first, since after setuid the process may no longer change it.
        if (geteuid() != 0 || (setgid(kNobody) == 0 && setuid(kNobody) == 0)) report = check();
        (void)!write(out[1], report.data(), report.size());
        _exit(0);
    }
    // While the parent held this end open, read would never report end of file.
    close(out[1]);
    std::string report;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    waitpid(child, nullptr, 0);
    return report;
}

}  // namespace engine::test

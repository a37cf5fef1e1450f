// The game in a window on an X server of its own (Xvfb): when the server
// goes away under it, the game closes as it does when the player closes the
// window, and the process ends, instead of waiting for ever on a connection
// that is gone.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/AppRun.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Waits for the child to exit; -1 and a kill if it did not within `limit`.
int WaitOrKill(pid_t child, std::chrono::seconds limit) {
    const auto until = Clock::now() + limit;
    int status = 0;
    while (Clock::now() < until) {
        if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return -1;
}

// Reads the child's log until `line` shows up or `limit` passes.
bool ReadUntil(int fd, const std::string& line, std::string& log, std::chrono::seconds limit) {
    const auto until = Clock::now() + limit;
    char buffer[4096];
    while (log.find(line) == std::string::npos && Clock::now() < until) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return false;
        log.append(buffer, static_cast<size_t>(n));
    }
    return log.find(line) != std::string::npos;
}

// Reads what is left of the log of a child that has ended.
void Drain(int fd, std::string& log) {
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) log.append(buffer, static_cast<size_t>(n));
}

pid_t Start(const std::vector<std::string>& argv, const std::string& display, int errFd) {
    const pid_t child = fork();
    if (child == 0) {
        if (errFd >= 0) dup2(errFd, STDERR_FILENO);
        else std::freopen("/dev/null", "w", stderr);
        std::freopen("/dev/null", "w", stdout);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // With its display gone the game leaves the window's resources to the
        // ending process on purpose; a sanitizer build would call that a leak.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    return child;
}

}  // namespace

TEST(XServerLoss, TheGameEndsWhenItsXServerGoesAway) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
    // A display number of this test's own, clear of a desktop's.
    const int number = 200 + static_cast<int>(getpid() % 500);
    const std::string display = ":" + std::to_string(number);
    const fs::path socket = "/tmp/.X11-unix/X" + std::to_string(number);
    const pid_t server = Start({"Xvfb", display, "-screen", "0", "640x960x24", "-nolisten", "tcp"}, display, -1);
    ASSERT_GT(server, 0);
    for (int i = 0; i < 200 && !fs::exists(socket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(socket)) << "Xvfb did not come up on " << display;

    engine::test::TempDir data;
    int log[2];
    ASSERT_EQ(pipe(log), 0);
    const pid_t game =
        Start({engine::test::LinedriveExecutable(), "--data-dir", data.Path().string()}, display, log[1]);
    close(log[1]);
    ASSERT_GT(game, 0);
    std::string text;
    // The first scene has started, so the window is up and drawing.
    const bool started = ReadUntil(log[0], "integration check passed", text, std::chrono::seconds(60));
    kill(server, SIGTERM);
    WaitOrKill(server, std::chrono::seconds(10));
    ASSERT_TRUE(started) << text;

    const int status = WaitOrKill(game, std::chrono::seconds(30));
    Drain(log[0], text);
    close(log[0]);
    EXPECT_EQ(status, 0) << "the game did not end after its X server went away";
    EXPECT_NE(text.find("The connection to the X server was lost; closing"), std::string::npos) << text;
}

#pragma once
// Runs the linedrive executable as a player's build runs: a process of its
// own, headless (SDL's dummy video driver), with the arguments given, and
// captures what it prints on each stream and how it exits. For tests of
// whole runs of the app (tests/apps/linedrive).

#include <string>
#include <vector>

namespace engine::test {

struct AppRun {
    std::string command;  // as run, for failure messages
    int status = -1;      // exit status; -1 when it did not exit (a signal) or did not start
    std::string output;   // standard output
    std::string errors;   // standard error (the log)

    std::vector<std::string> OutputLines() const;
    // The log's lines without their level prefix ("[info] text" -> "text").
    std::vector<std::string> LogLines() const;
};

// Each argument is passed as it is (no shell expansion).
AppRun RunApp(const std::vector<std::string>& arguments);

// The executable RunApp starts, for tests that must drive the process
// themselves (kill it mid-run, read its output as it comes).
const char* LinedriveExecutable();

}  // namespace engine::test

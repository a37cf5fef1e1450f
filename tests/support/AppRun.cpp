/*
 * Builds one shell command, runs it through popen and reads standard output to its end before
 * pclose collects the status. Standard error goes to a scratch file that is read after the process
 * has ended and before the folder is removed. The accessors split the captured text into lines on
 * demand.
 */
#include "tests/support/AppRun.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/support/TempDir.h"

namespace engine::test {

namespace {

// 'text' for the shell, with single quotes inside kept.
std::string Quoted(const std::string& text) {
    // A single quote cannot be escaped inside single quotes, so it closes the string, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'.
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A final newline adds no empty last line, while blank lines in between are kept.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

std::vector<std::string> AppRun::OutputLines() const { return Lines(output); }

std::vector<std::string> AppRun::LogLines() const {
    std::vector<std::string> lines = Lines(errors);
    for (std::string& line : lines) {
        // In "[info] text" end is 5, so the text starts at 7. A line without such a prefix is kept
        // whole.
        const auto end = line.find("] ");
        if (line.starts_with("[") && end != std::string::npos) line = line.substr(end + 2);
    }
    return lines;
}

const char* LinedriveExecutable() { return LD_LINEDRIVE_EXE; }

AppRun RunApp(const std::vector<std::string>& arguments) {
    const TempDir scratch;  // the log goes to a file, so the two streams never block each other
    const auto errorsFile = scratch.Path() / "stderr.txt";
    AppRun run;
    run.command = "SDL_VIDEODRIVER=dummy " + Quoted(LD_LINEDRIVE_EXE);
    for (const std::string& a : arguments) run.command += " " + Quoted(a);
    FILE* out = popen((run.command + " 2>" + Quoted(errorsFile.string())).c_str(), "r");
    if (!out) return run;
    std::array<char, 512> buffer{};
    for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), out)) > 0;) run.output.append(buffer.data(), n);
    const int raw = pclose(out);
    // pclose returns a wait status, not an exit code, so it has to be decoded, and its own failure
    // value of -1 must be ruled out first.
    run.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream errors(errorsFile);
    run.errors.assign(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>());
    return run;
}

}  // namespace engine::test

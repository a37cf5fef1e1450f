// The executable run with option values it cannot use and with bad files:
// each run ends at once with status 2 and one message that names the option
// or the file and what was wrong, never a parser's bare exception text.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

const std::string kFixtures = std::string(LD_SOURCE_ROOT) + "/tests/apps/linedrive/fixtures/command-line";

struct Outcome {
    int status = -1;
    std::string errors;  // standard error
};

Outcome Linedrive(const std::string& arguments) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("ld-command-line-" + std::to_string(::getpid()));
    const std::string cmd = std::string("SDL_VIDEODRIVER=dummy \"") + LD_LINEDRIVE_EXE + "\" --headless --data-dir \"" +
                            data.string() + "\" " + arguments + " 2>&1 >/dev/null";
    Outcome run;
    FILE* out = popen(cmd.c_str(), "r");
    if (!out) return run;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), out)) run.errors += buffer.data();
    const int raw = pclose(out);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::filesystem::remove_all(data);
    return run;
}

}  // namespace

TEST(CommandLine, UnusableValuesAndBadFilesEndWithStatusTwoAndSayWhatWasWrong) {
    const std::string assets = "--assets \"" + kFixtures + "\" ";
    const struct {
        std::string arguments;
        std::string message;  // a part of standard error
    } cases[] = {
        {"--dt nan", "--dt: expected a frame time in seconds from 0.0001 to 1"},
        {"--dt 1e-30", "--dt: expected a frame time in seconds from 0.0001 to 1"},
        {"--dt inf", "--dt: expected a frame time in seconds from 0.0001 to 1"},
        {"--dt 60", "--dt: expected a frame time in seconds from 0.0001 to 1"},
        {"--frames -1", "--frames"},
        {"--levels 0 --autoplay", "--levels"},
        {assets + "--scene 99999999999999999999",
         "linedrive: --scene 99999999999999999999: no scene has that build index (the build list has 1 scenes, 0 to 0)"},
        {assets + "--scene 1", "linedrive: --scene 1: no scene has that build index"},
        {"--assets /nonexistent", "--assets: Directory does not exist: /nonexistent"},
        {"--assets \"" + kFixtures + "/scenes\"",
         "linedrive: --assets " + kFixtures + "/scenes: not an assets folder (it has no project.json)"},
        {assets + "--scene scenes/huge-number.json",
         "scenes/huge-number.json: /objects/0/position/0: the number 1e999 is out of range"},
        {assets + "--input \"" + kFixtures + "/huge-number-input.json\"",
         kFixtures + "/huge-number-input.json: /events/0/x: the number 1e999 is out of range"},
    };
    for (const auto& c : cases) {
        const Outcome run = Linedrive(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments << "\n" << run.errors;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.arguments << "\n" << run.errors;
    }
}

TEST(CommandLine, UsableValuesRun) {
    for (const char* arguments : {"--dt 0.0001 --frames 2", "--dt 1 --frames 2", "--scene 0 --frames 1"}) {
        const Outcome run = Linedrive("--assets \"" + kFixtures + "\" " + arguments);
        EXPECT_EQ(run.status, 0) << arguments << "\n" << run.errors;
    }
}

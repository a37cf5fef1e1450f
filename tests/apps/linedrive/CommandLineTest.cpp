// The executable run with option values it cannot use and with bad files:
// each run ends at once with status 2 and one message that names the option
// or the file and what was wrong, never a parser's bare exception text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/AppRun.h"
#include "tests/support/TempDir.h"

namespace {

using Arguments = std::vector<std::string>;

// An assets folder of the tests' own whose build list holds a single scene, so 0 is the one valid
// index. The expected messages are built from this same path.
const std::string kFixtures = std::string(LD_SOURCE_ROOT) + "/tests/apps/linedrive/fixtures/command-line";

// The case's options follow the fixed ones. The data folder is a local that outlives the call to
// RunApp, so each run has its own store and no case sees what another left.
engine::test::AppRun Linedrive(const Arguments& arguments) {
    const engine::test::TempDir data;
    Arguments all{"--headless", "--data-dir", data.Path().string()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return engine::test::RunApp(all);
}

// Takes its list by value, so the insertion at the front leaves the caller's arguments unchanged.
Arguments WithAssets(Arguments arguments) {
    arguments.insert(arguments.begin(), {"--assets", kFixtures});
    return arguments;
}

}  // namespace

TEST(CommandLine, UnusableValuesAndBadFilesEndWithStatusTwoAndSayWhatWasWrong) {
    // The scene index of twenty nines is beyond 64 bits (about 1.8e19), yet must be refused with
    // the same message as a plain 1. Likewise 1e999 is beyond a double (about 1.8e308), and its
    // message must give the place in the JSON.
    const struct {
        Arguments arguments;
        std::string message;  // a part of standard error
    } cases[] = {
        {{"--dt", "nan"}, "--dt: expected a frame time in seconds from 0.0001 to 1"},
        {{"--dt", "1e-30"}, "--dt: expected a frame time in seconds from 0.0001 to 1"},
        {{"--dt", "inf"}, "--dt: expected a frame time in seconds from 0.0001 to 1"},
        {{"--dt", "60"}, "--dt: expected a frame time in seconds from 0.0001 to 1"},
        {{"--frames", "-1"}, "--frames"},
        {{"--levels", "0", "--autoplay"}, "--levels"},
        {WithAssets({"--scene", "99999999999999999999"}),
         "linedrive: --scene 99999999999999999999: no scene has that build index (the build list has 1 scenes, 0 to "
         "0)"},
        {WithAssets({"--scene", "1"}), "linedrive: --scene 1: no scene has that build index"},
        {{"--assets", "/nonexistent"}, "--assets: Directory does not exist: /nonexistent"},
        {{"--assets", kFixtures + "/scenes"},
         "linedrive: --assets " + kFixtures + "/scenes: not an assets folder (it has no project.json)"},
        {WithAssets({"--scene", "scenes/huge-number.json"}),
         "scenes/huge-number.json: /objects/0/position/0: the number 1e999 is out of range"},
        {WithAssets({"--input", kFixtures + "/huge-number-input.json"}),
         kFixtures + "/huge-number-input.json: /events/0/x: the number 1e999 is out of range"},
    };
    for (const auto& c : cases) {
        const auto run = Linedrive(c.arguments);
        EXPECT_EQ(run.status, 2) << run.command << "\n" << run.errors;
        // A substring match: text around the message may vary, and the "--frames" and "--levels"
        // rows pin the option's name alone.
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.command << "\n" << run.errors;
    }
}

// The counterpart of the refusals: both ends of the --dt range, 0.0001 and 1, are themselves
// accepted, as is the build list's only index. The small frame counts let each run end by itself.
TEST(CommandLine, UsableValuesRun) {
    for (const Arguments& arguments :
         {Arguments{"--dt", "0.0001", "--frames", "2"}, Arguments{"--dt", "1", "--frames", "2"},
          Arguments{"--scene", "0", "--frames", "1"}}) {
        const auto run = Linedrive(WithAssets(arguments));
        EXPECT_EQ(run.status, 0) << run.command << "\n" << run.errors;
    }
}

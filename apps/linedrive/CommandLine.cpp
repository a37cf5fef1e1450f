/*
 * Binds the options to two structs, parses the arguments into them and hands them to the runner of
 * the chosen mode. The game's options go to AppOptions and the subcommands' own to ToolOptions;
 * one left out keeps the value its struct starts with. Validators refuse bad values during the
 * parse, so a runner starts after the command line has been accepted. A subcommand picks its tool,
 * and without one the headless flag chooses between the two game loops. The runner's return value
 * becomes the exit status.
 */
#include "apps/linedrive/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "apps/linedrive/AppOptions.h"
#include "apps/linedrive/HeadlessRunner.h"
#include "apps/linedrive/LevelTools.h"
#include "apps/linedrive/WindowRunner.h"

namespace linedrive {

int RunCommandLine(int argc, char** argv) {
    AppOptions options;
    // Held as text because one option fills two fields, width and height, which are split out
    // after the parse.
    std::string size;
    CLI::App app{"linedrive: draw one line, and the car drives to the finish"};
    // The tools' subcommands take the game's options too (--seed, --dt, ...).
    app.fallthrough();
    app.add_flag("--headless", options.headless,
                 "Run without a window (deterministic, fixed frame time); the default is a window");
    app.add_option("--scene", options.scene, "Scene to start in: a build index or a path under assets/");
    app.add_option("--frames", options.frames, "Number of frames to run (0: until the game quits)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--dt", options.dt, "Fixed frame time in seconds of headless runs (0.0001 to 1)")
        ->check([](const std::string& s) {
            // A CLI11 check returns an empty string to accept and a message to refuse. The number
            // parsed here is thrown away; the library stores the value in options.dt itself.
            float dt = 0;
            return ParseFrameTime(s, dt) ? std::string()
                                         : std::string("expected a frame time in seconds from 0.0001 to 1");
        });
    app.add_option("--seed", options.seed, "Seed of the shared random generator (repeatable runs)");
    app.add_option("--data-dir", options.dataDir, "Folder of the persistent data (store, saved files)");
    app.add_option("--input", options.inputScript, "Scripted input timeline (JSON) to play")->check(CLI::ExistingFile);
    app.add_option("--assets", options.assetsDir, "Assets folder (default: the project's assets/)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--screenshot", options.screenshot,
                   "Write a PNG of the frame after the last of --frames (the first when --frames is 0), then quit");
    app.add_option("--size", size, "Screen size WxH of headless runs and their screenshots (default 1080x1920)")
        ->check([](const std::string& s) {
            int w = 0, h = 0;
            return ParseSize(s, w, h) ? std::string() : std::string("expected WxH, e.g. 1080x1920");
        });
    app.add_flag("--autoplay", options.autoplay,
                 "Play the levels by itself from the stored level (headless): tap play, draw the level's hint line, "
                 "take the next level or wait for the restart; one line per attempt, exit status 0 when all were won");
    app.add_option("--levels", options.autoplayLevels, "Attempts of --autoplay (default: one pass over the levels)")
        ->check(CLI::PositiveNumber);
    app.add_option("--strategy", options.autoplayStrategy,
                   "With --autoplay: the line to draw: the level's hint; none (a dot far from the action, so the "
                   "car starts); flat (a short flat line on the ground just ahead of the car); random (a few random "
                   "points in the view, from --seed)")
        ->check(CLI::IsMember({"hint", "none", "flat", "random"}));
    app.add_flag("--x2", options.autoplayX2,
                 "With --autoplay: take the x2 offer of every win (a rewarded video doubles the reward)");
    app.add_flag("--offline", options.offline, "Run as if the device had no network");
    app.add_option("--ads", options.ads, "Fill of the local ad network")
        ->check(CLI::IsMember({"always", "never", "flaky"}));

    // The options below keep references to these fields, so tool has to outlive the parse. The
    // subcommands share it: attempt's --line and replay's file both fill lineFile.
    ToolOptions tool;
    const auto levelOption = [&](CLI::App* command) {
        // Required applies when the subcommand is used, so a plain game run needs no --level.
        // Numbers start at 1 here while the catalogue is indexed from 0: --level 3 becomes index 2
        // in an AttemptSpec.
        command->add_option("--level", tool.level, "Level number, from 1")->required()->check(CLI::PositiveNumber);
    };
    const auto workersOption = [&](CLI::App* command) {
        command->add_option("--workers", tool.workers, "Attempts played at once (default: one per core)")
            ->check(CLI::PositiveNumber);
        command->add_flag("--threads", tool.threads,
                          "Play on threads of this process rather than in forked worker processes");
    };
    CLI::App* attempt =
        app.add_subcommand("attempt",
                           "Play one line on a level headless and print the outcome in autoplay's form; exit status 0 "
                           "won, 1 lost, 2 bad file or level (format of the line: docs/replays.md)");
    levelOption(attempt);
    attempt->add_option("--line", tool.lineFile, "The line: a replay file, or just its points")->required();
    CLI::App* replay = app.add_subcommand(
        "replay",
        "Play a replay file back (--headless: without a window) and print the outcome; exit status as "
        "attempt's");
    // There is no --level here, because the file itself names the level and the seed.
    replay->add_option("file", tool.lineFile, "The replay file")->required();
    CLI::App* rate = app.add_subcommand(
        "rate", "Play sampled lines on a level on every core and print the share that win (0..1) last");
    levelOption(rate);
    rate->add_option("--samples", tool.samples, "Number of sampled lines")->check(CLI::PositiveNumber);
    workersOption(rate);
    CLI::App* solve = app.add_subcommand(
        "solve",
        "Search for a line that wins a level (without its hint); print it as a replay on stdout, the time "
        "and attempts on stderr; exit status 1 when none was found within the budget");
    levelOption(solve);
    solve->add_option("--budget", tool.budget, "Seconds of search")->check(CLI::PositiveNumber);
    workersOption(solve);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A bad option is bad input like a bad file: the same exit status.
        const int status = app.exit(e);
        // A request for help also arrives as a ParseError, with code 0, and stays a success. Other
        // codes, such as the one for a missing required option, become 2.
        return status == 0 ? 0 : 2;
    }
    // The check has already accepted the text, so the result is not tested again. Without --size
    // the defaults in options stay.
    if (!size.empty()) ParseSize(size, options.width, options.height);
    // A subcommand tests true when it was on the command line. If several were given, the first
    // match in this order runs and the rest are ignored.
    if (*attempt) return RunAttempt(options, tool);
    if (*replay) return RunReplay(options, tool);
    if (*rate) return RunRate(options, tool);
    if (*solve) return RunSolve(options, tool);
    return options.headless ? RunHeadless(options) : RunWindow(options);
}

}  // namespace linedrive

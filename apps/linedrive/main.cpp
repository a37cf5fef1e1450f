// linedrive: the game, its scenes and headless runs.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "apps/linedrive/AppOptions.h"
#include "apps/linedrive/HeadlessRunner.h"

int main(int argc, char** argv) {
    linedrive::AppOptions options;
    CLI::App app{"linedrive: draw one line, and the car drives to the finish"};
    app.add_flag("--headless", options.headless, "Run without a window (deterministic, fixed frame time)");
    app.add_option("--scene", options.scene, "Scene to start in: a build index or a path under assets/");
    app.add_option("--frames", options.frames, "Number of frames to run headless (0: until the game quits)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--dt", options.dt, "Fixed frame time in seconds")->check(CLI::PositiveNumber);
    app.add_option("--seed", options.seed, "Seed of the shared random generator (repeatable runs)");
    app.add_option("--data-dir", options.dataDir, "Folder of the persistent data (store, saved files)");
    app.add_option("--input", options.inputScript, "Scripted input timeline (JSON) to play")
        ->check(CLI::ExistingFile);
    app.add_option("--assets", options.assetsDir, "Assets folder (default: the project's assets/)");
    CLI11_PARSE(app, argc, argv);
    return linedrive::RunHeadless(options);
}

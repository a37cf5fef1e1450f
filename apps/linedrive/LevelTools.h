#pragma once
// The level designer's tools, each a mode of the executable:
//
//   attempt --level N --line FILE   play one line, print autoplay's line
//   replay FILE                     play a replay back (headless or window)
//   rate --level N --samples K      the share of sampled lines that win
//   solve --level N [--budget S]    search for a winning line
//
// Every attempt plays headless in a store of its own, set to the level, so a
// designer's progress and coins are never touched and the outcome depends
// only on the level, the line, the seed and the frame time. Exit status: 0
// won (rate: always), 1 lost or none found, 2 a bad file or level, 3 any
// other failure.

#include <string>

#include "apps/linedrive/AppOptions.h"

namespace linedrive {

struct ToolOptions {
    int level = 0;
    std::string lineFile;  // attempt's line, replay's file
    int samples = 100;     // rate
    double budget = 60.0;  // solve, wall-clock seconds
    int workers = 0;       // 0: one per core
    bool threads = false;  // workers are threads of this process, not forked processes
};

int RunAttempt(const AppOptions& app, const ToolOptions& tool);
int RunReplay(const AppOptions& app, const ToolOptions& tool);
int RunRate(const AppOptions& app, const ToolOptions& tool);
int RunSolve(const AppOptions& app, const ToolOptions& tool);

}  // namespace linedrive

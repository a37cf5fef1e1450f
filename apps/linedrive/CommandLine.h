#pragma once
// The linedrive executable's command line: the modes (window, headless,
// autoplay, screenshots) and their options, parsed with --help for each.
// Returns the process exit status.

namespace linedrive {

int RunCommandLine(int argc, char** argv);

}  // namespace linedrive

// linedrive: the game, its scenes, headless runs and screenshots.

#include "apps/linedrive/CommandLine.h"

int main(int argc, char** argv) { return linedrive::RunCommandLine(argc, argv); }

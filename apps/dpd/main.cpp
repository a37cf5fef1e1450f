/*
 * Runs the dpd tool on the process's arguments and standard streams.
 */
#include <iostream>

#include "apps/dpd/DpdTool.h"

int main(int argc, char** argv) {
    return dpdtool::RunDpd(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout, std::cerr);
}

// The benchmarks' main: the scenes they load name the app's types, so those
// are registered before the first benchmark runs.

#include <benchmark/benchmark.h>

#include "apps/linedrive/AppTypes.h"

int main(int argc, char** argv) {
    linedrive::RegisterAppTypes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

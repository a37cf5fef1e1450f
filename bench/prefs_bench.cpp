// Cost of one committed PlayerPrefs write: a settings toggle or a coin count
// saved mid-game must not cost a frame (target: well under 50 µs).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/prefs/PrefsStore.h"

namespace {

void BM_PrefsSetInt(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "ld-prefs-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    {
        auto store = engine::PrefsStore::Open(dir);
        int coins = 0;
        for (auto _ : state) store->SetInt("coins", ++coins);
        benchmark::DoNotOptimize(store->GetInt("coins"));
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_PrefsSetInt);

}  // namespace

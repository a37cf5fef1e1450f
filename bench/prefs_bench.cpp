// Cost of one committed PlayerPrefs write: a settings toggle or a coin count
// saved mid-game must not cost a frame (target: well under 50 µs). While
// another process holds the write lock, a write and the frame's retry each
// wait a few milliseconds at most (target: a frame of writes and a retry
// under 16 ms together).

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/Debug.h"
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

// One frame of a coin count-up while the file is locked: the write, then the
// end-of-frame retry.
void BM_PrefsSetIntWhileLocked(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "ld-prefs-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    engine::Debug::SetStderrEnabled(false);
    {
        auto store = engine::PrefsStore::Open(dir);
        store->SetInt("coins", 0);
        sqlite3* other = nullptr;
        sqlite3_open((std::filesystem::path(dir) / engine::PrefsStore::kFileName).c_str(), &other);
        sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        int coins = 0;
        for (auto _ : state) {
            store->SetInt("coins", ++coins);
            store->Flush();
        }
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        benchmark::DoNotOptimize(store->GetInt("coins"));
    }
    engine::Debug::SetStderrEnabled(true);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_PrefsSetIntWhileLocked)->Unit(benchmark::kMillisecond);

}  // namespace

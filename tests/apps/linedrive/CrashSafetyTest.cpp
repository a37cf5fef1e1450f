// The game killed with SIGKILL in the middle of play, again and again on one
// data folder: after every kill the store passes SQLite's integrity check,
// nothing is moved aside as damaged, and "Coins" holds a balance the game
// wrote. scripts/crashsafe does the same at random moments, 200 times; here
// the kills follow the game's own progress (its attempt lines), so the run
// needs no clock.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "tests/support/AppRun.h"

namespace {
namespace fs = std::filesystem;

// The largest reward of a level of the catalogue: a kill during a count-up
// may leave any balance up to the last one reported plus this.
constexpr int kMaxReward = 75;

struct Store {
    std::string integrity;
    std::string coinsType;
    long long coins = 0;
};

Store ReadStore(const fs::path& file) {
    Store s;
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return s;
    }
    const auto firstRow = [db](const char* sql, const auto& take) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) take(st);
        sqlite3_finalize(st);
    };
    firstRow("PRAGMA integrity_check",
             [&](sqlite3_stmt* st) { s.integrity = reinterpret_cast<const char*>(sqlite3_column_text(st, 0)); });
    firstRow("SELECT typeof(value), value FROM prefs WHERE key = 'Coins'", [&](sqlite3_stmt* st) {
        s.coinsType = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        s.coins = sqlite3_column_int64(st, 1);
    });
    sqlite3_close(db);
    return s;
}

// Starts the game playing on dataDir, reads its attempt lines until `lines`
// have come, then kills it. Returns the last balance reported, or -1.
long long PlayAndKill(const fs::path& dataDir, int lines) {
    int out[2];
    if (pipe(out) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::freopen("/dev/null", "w", stderr);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        const char* exe = engine::test::LinedriveExecutable();
        execl(exe, exe, "--headless", "--autoplay", "--levels", "1000", "--data-dir", dataDir.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    FILE* reader = fdopen(out[0], "r");
    static const std::regex attempt(R"(level \d+: won after \d+\.\d s, coins -?\d+ -> (-?\d+)\n)");
    long long reported = -1;
    char buffer[256];
    for (int seen = 0; seen < lines && std::fgets(buffer, sizeof buffer, reader);) {
        std::cmatch m;
        if (std::regex_match(buffer, m, attempt)) {
            reported = std::stoll(m[1]);
            ++seen;
        }
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    std::fclose(reader);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game was still playing";
    return reported;
}

}  // namespace

TEST(CrashSafety, EveryKillLeavesASoundStoreHoldingABalanceTheGameWrote) {
    char pattern[] = "/tmp/linedrive-crash-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern, file = dir / "prefs.sqlite";
    long long previous = 100;  // the starting balance, stored at the first start
    for (const int lines : {1, 3, 1, 2, 1}) {
        SCOPED_TRACE("killed after " + std::to_string(lines) + " attempts");
        const long long reported = PlayAndKill(dir, lines);
        ASSERT_GT(reported, previous) << "each round wins levels";
        const Store store = ReadStore(file);
        EXPECT_EQ(store.integrity, "ok");
        EXPECT_EQ(store.coinsType, "integer");
        EXPECT_GE(store.coins, reported) << "a reported reward was committed before the report";
        EXPECT_LE(store.coins, reported + kMaxReward) << "at most one count-up in flight";
        for (const auto& entry : fs::directory_iterator(dir))
            EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
        previous = store.coins;
    }
    fs::remove_all(dir);
}

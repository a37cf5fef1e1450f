/*
 * Builds runtime options, steps a runtime through a span of game time and reads the events table
 * back through SQLite. The file is opened read-only, so a missing one is not created.
 */
#include "tests/support/SdkTestSupport.h"

#include <sqlite3.h>

#include <cmath>

#include "engine/core/Debug.h"

namespace sdk_test {

engine::RuntimeOptions Options(const std::filesystem::path& dataDir, std::filesystem::path assetsRoot,
                               std::vector<std::string> scenes) {
    engine::Debug::SetStderrEnabled(false);
    engine::RuntimeOptions o;
    o.assetsRoot = assetsRoot.empty() ? std::filesystem::path(LD_SOURCE_ROOT) / "assets" : std::move(assetsRoot);
    o.loadProjectFile = false;
    o.settings.scenes = std::move(scenes);
    o.dataDir = dataDir;
    o.seed = 11;
    return o;
}

void RunFor(engine::Runtime& rt, float seconds, float dt) {
    // Rounded, as the float quotient may land just under a whole number; 1 second at 0.02 gives 50
    // frames.
    const int frames = static_cast<int>(std::lround(seconds / dt));
    rt.Run(frames, dt);
}

std::vector<EventRow> ReadEvents(const std::filesystem::path& file) {
    std::vector<EventRow> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it must be closed too.
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT action, ad_type, network, placement, duration FROM events ORDER BY rowid", -1, &s,
                       nullptr);
    auto text = [&](int col) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
        return std::string(t ? t : "");
    };
    // s stays null if preparing failed, for instance without an events table, and the result is
    // then empty.
    while (s && sqlite3_step(s) == SQLITE_ROW) {
        EventRow r{text(0), text(1), text(2), text(3), std::nullopt};
        if (sqlite3_column_type(s, 4) != SQLITE_NULL) r.duration = sqlite3_column_int64(s, 4);
        rows.push_back(r);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return rows;
}

}  // namespace sdk_test

#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/core/Debug.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Long enough to ride out someone reading the file in the sqlite3 client,
// short enough that a stuck writer costs one visible hitch, not a freeze.
constexpr int kBusyTimeoutMs = 250;

constexpr const char* kSiblingSuffixes[] = {"-wal", "-shm", "-journal"};

// An empty string_view may carry a null pointer, which SQLite would bind as
// NULL instead of "".
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    if (text.size() > static_cast<size_t>(INT_MAX)) return SQLITE_TOOBIG;
    return sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                             SQLITE_STATIC);
}

std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

// Why a file could not become a store. `inUse` means another process holds
// it locked: the file is probably fine and must stay where it is.
struct Problem {
    std::string text;
    bool inUse = false;
};

Problem SqliteProblem(sqlite3* db, int rc) {
    const int primary = rc & 0xff;
    return {db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), primary == SQLITE_BUSY || primary == SQLITE_LOCKED};
}

// Runs sql and keeps its last row's first column as text.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    while (statement && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        out = text ? text : "";
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// The value column must have no declared type: any affinity would let SQLite
// turn the string "12" into the integer 12.
Problem CheckPrefsColumns(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid", -1,
                                &statement, nullptr);
    std::string shape;
    int columns = 0;
    bool expected = true;
    while (statement && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* nameText = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        const std::string name = nameText ? nameText : "";
        const std::string type = typeText ? typeText : "";
        const bool primaryKey = sqlite3_column_int(statement, 2) != 0;
        if (columns == 0) expected = expected && name == "key" && EqualsIgnoringCase(type, "TEXT") && primaryKey;
        if (columns == 1) expected = expected && name == "value" && type.empty() && !primaryKey;
        shape += (columns++ ? ", " : "") + name + (type.empty() ? "" : " " + type) + (primaryKey ? " PRIMARY KEY" : "");
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) return SqliteProblem(db, rc);
    if (expected && columns == 2) return {};
    return {"table prefs has columns (" + shape + "), expected (key TEXT PRIMARY KEY, value)"};
}

// Checks that db is a sound store, or makes an empty file into one.
Problem Initialise(sqlite3* db) {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    std::string text;
    // A damaged SQLite file fails here, before anything is written to it.
    if (int rc = QueryText(db, "PRAGMA quick_check(1)", text); rc != SQLITE_OK) return SqliteProblem(db, rc);
    if (text != "ok") return {"integrity check failed: " + text};

    std::string prefsType;
    std::string tableCount;
    if (int rc = QueryText(db, "SELECT type FROM sqlite_schema WHERE name = 'prefs'", prefsType); rc != SQLITE_OK)
        return SqliteProblem(db, rc);
    if (int rc = QueryText(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table'", tableCount);
        rc != SQLITE_OK)
        return SqliteProblem(db, rc);
    const bool fresh = prefsType.empty() && tableCount == "0";
    if (!fresh) {
        if (prefsType != "table") return {"it has no prefs table"};
        if (Problem p = CheckPrefsColumns(db); !p.text.empty()) return p;
    }

    // WAL with NORMAL sync keeps each commit cheap yet safe from a process
    // exit; only a power cut can lose the last commits, never the file.
    if (int rc = QueryText(db, "PRAGMA journal_mode = WAL", text); rc != SQLITE_OK) return SqliteProblem(db, rc);
    if (int rc = sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr); rc != SQLITE_OK)
        return SqliteProblem(db, rc);
    if (fresh) {
        if (int rc = sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)", nullptr, nullptr, nullptr);
            rc != SQLITE_OK)
            return SqliteProblem(db, rc);
    }
    return {};
}

// SQLite deletes a -wal it cannot use when the connection closes, so a file
// that is not SQLite at all must be recognised before SQLite sees it.
bool LooksLikeSqlite(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char header[16] = {};
    if (!in.read(header, sizeof header)) return in.gcount() == 0;  // empty files become fresh stores
    return std::memcmp(header, "SQLite format 3", sizeof header) == 0;
}

// Opens path as a store; on failure the connection is closed and *out null.
Problem TryOpen(const char* path, sqlite3** out) {
    *out = nullptr;
    if (std::string_view(path) != ":memory:" && !LooksLikeSqlite(path)) return {"it is not an SQLite file"};
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Problem problem = rc == SQLITE_OK ? Initialise(db) : SqliteProblem(db, rc);
    if (!problem.text.empty()) {
        sqlite3_close_v2(db);
        return problem;
    }
    *out = db;
    return {};
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// Renames file and its journal siblings to an unused `<file>.corrupt-<stamp>`
// name. A stale -wal left behind would be replayed into the fresh store, so
// every sibling must move or the whole move counts as failed.
fs::path MoveAside(const fs::path& file, std::error_code& ec) {
    const std::string base = file.string() + ".corrupt-" + UtcStamp();
    std::string aside = base;
    for (int n = 2; Exists(aside) || Exists(aside + "-wal"); ++n) aside = base + "-" + std::to_string(n);
    fs::rename(file, aside, ec);
    for (const char* suffix : kSiblingSuffixes) {
        if (ec) break;
        const fs::path sibling = file.string() + suffix;
        if (Exists(sibling)) fs::rename(sibling, aside + suffix, ec);
    }
    return aside;
}

sqlite3* OpenInMemory() {
    sqlite3* db = nullptr;
    TryOpen(":memory:", &db);
    return db;
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::Open(const fs::path& dataDir) {
    const fs::path file = dataDir / kFileName;
    const auto inMemory = [](std::string why) {
        Debug::LogError("PlayerPrefs: " + why + "; settings will last only until the game quits");
        return std::unique_ptr<PrefsStore>(new PrefsStore(OpenInMemory(), {}));
    };

    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) return inMemory("cannot create the data folder " + dataDir.string() + ": " + ec.message());

    const bool existed = Exists(file);
    sqlite3* db = nullptr;
    Problem problem = TryOpen(file.c_str(), &db);
    if (!db) {
        if (!existed) return inMemory("cannot create " + file.string() + ": " + problem.text);
        if (problem.inUse) return inMemory(file.string() + " is in use by another process: " + problem.text);
        const fs::path aside = MoveAside(file, ec);
        if (ec) {
            return inMemory(file.string() + " is not a valid store (" + problem.text +
                            ") and could not be moved aside: " + ec.message());
        }
        Debug::LogError("PlayerPrefs: " + file.string() + " is not a valid store (" + problem.text +
                        "); moved it to " + aside.string() + " and started a fresh one");
        Problem fresh = TryOpen(file.c_str(), &db);
        if (!db) return inMemory("cannot create " + file.string() + ": " + fresh.text);
    }
    if (sqlite3_db_readonly(db, "main") == 1)
        Debug::LogError("PlayerPrefs: " + file.string() + " is read-only; changes will not be saved");
    return std::unique_ptr<PrefsStore>(new PrefsStore(db, file));
}

PrefsStore::PrefsStore(sqlite3* db, fs::path path) : db(db), path(std::move(path)) {
    if (!db) return;
    const auto prepare = [db](const char* sql, sqlite3_stmt** statement) {
        sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    };
    prepare("SELECT value FROM prefs WHERE key = ?1", &selectValue);
    prepare("INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
            &upsertValue);
    prepare("DELETE FROM prefs WHERE key = ?1", &deleteValue);
    prepare("DELETE FROM prefs", &deleteEvery);
}

PrefsStore::~PrefsStore() {
    for (sqlite3_stmt* statement : {selectValue, upsertValue, deleteValue, deleteEvery}) sqlite3_finalize(statement);
    sqlite3_close_v2(db);
}

void PrefsStore::LogFailure(std::string_view what, int rc) const {
    const std::string where = path.empty() ? std::string("memory") : path.string();
    const char* why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    Debug::LogError("PlayerPrefs: could not " + std::string(what) + " in " + where + ": " + why);
}

template <typename Read>
void PrefsStore::Lookup(std::string_view key, Read read) const {
    if (!selectValue) return;
    int rc = BindText(selectValue, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(selectValue);
    if (rc == SQLITE_ROW) read(selectValue);
    else if (rc != SQLITE_DONE) LogFailure("read " + Quoted(key), rc);
    sqlite3_reset(selectValue);
    sqlite3_clear_bindings(selectValue);
}

template <typename BindValue>
void PrefsStore::Write(sqlite3_stmt* statement, std::string_view action, std::string_view key,
                       BindValue bindValue) {
    int rc = statement ? BindText(statement, 1, key) : SQLITE_MISUSE;
    if (rc == SQLITE_OK) rc = bindValue(statement);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) LogFailure(std::string(action) + " " + Quoted(key), rc);
    if (statement) {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    int result = defaultValue;
    Lookup(key, [&](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 0) != SQLITE_INTEGER) return;
        const sqlite3_int64 stored = sqlite3_column_int64(s, 0);
        if (stored >= INT_MIN && stored <= INT_MAX) {
            result = static_cast<int>(stored);
        } else {
            Debug::LogError("PlayerPrefs: " + Quoted(key) + " holds " + std::to_string(stored) +
                            ", outside the int range; using the default");
        }
    });
    return result;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    float result = defaultValue;
    Lookup(key, [&](sqlite3_stmt* s) {
        const int type = sqlite3_column_type(s, 0);
        if (type == SQLITE_FLOAT) result = static_cast<float>(sqlite3_column_double(s, 0));
        if (type == SQLITE_INTEGER) result = static_cast<float>(sqlite3_column_int64(s, 0));
    });
    return result;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string result(defaultValue);
    Lookup(key, [&](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return;
        // Strings may hold NUL bytes, so take the length, not the terminator.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        result.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    });
    return result;
}

bool PrefsStore::HasKey(std::string_view key) const {
    bool found = false;
    Lookup(key, [&](sqlite3_stmt*) { found = true; });
    return found;
}

void PrefsStore::SetInt(std::string_view key, int value) {
    Write(upsertValue, "save", key, [value](sqlite3_stmt* s) { return sqlite3_bind_int(s, 2, value); });
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Debug::LogError("PlayerPrefs: not saving NaN for " + Quoted(key) + "; it keeps its previous value");
        return;
    }
    Write(upsertValue, "save", key,
          [value](sqlite3_stmt* s) { return sqlite3_bind_double(s, 2, static_cast<double>(value)); });
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Write(upsertValue, "save", key, [value](sqlite3_stmt* s) { return BindText(s, 2, value); });
}

void PrefsStore::DeleteKey(std::string_view key) {
    Write(deleteValue, "delete", key, [](sqlite3_stmt*) { return SQLITE_OK; });
}

void PrefsStore::DeleteAll() {
    const int rc = deleteEvery ? sqlite3_step(deleteEvery) : SQLITE_MISUSE;
    if (rc != SQLITE_DONE) LogFailure("delete every key", rc);
    if (deleteEvery) sqlite3_reset(deleteEvery);
}

}  // namespace engine

#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include <unistd.h>

#include "engine/core/Debug.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// At start-up: long enough to ride out someone reading the file in the
// sqlite3 client, short enough that a stuck writer costs one visible hitch,
// not a freeze. Writes during play wait far less (kWriteWaitMs).
constexpr int kOpenTimeoutMs = 250;
// Closing the store may wait a little longer for a lock: it is the last
// chance to save what the session kept in memory.
constexpr int kCloseTimeoutMs = 1000;
// How much of an unusable stored text a warning quotes.
constexpr size_t kQuotedBytes = 40;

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

// Checks that db is a sound store, or makes an empty file into one. A
// connection SQLite could only open for reading is checked but left as it
// is: it can take neither the journal mode nor a table.
Problem Initialise(sqlite3* db) {
    sqlite3_busy_timeout(db, kOpenTimeoutMs);
    const bool readOnly = sqlite3_db_readonly(db, "main") == 1;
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
    if (fresh && readOnly) return {"it is empty and cannot be written"};
    if (!fresh) {
        if (prefsType != "table") return {"it has no prefs table"};
        if (Problem p = CheckPrefsColumns(db); !p.text.empty()) return p;
    }
    if (readOnly) return {};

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
Problem TryOpen(const char* path, sqlite3** out, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) {
    *out = nullptr;
    if (std::string_view(path) != ":memory:" && (flags & SQLITE_OPEN_URI) == 0 && !LooksLikeSqlite(path))
        return {"it is not an SQLite file"};
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path, &db, flags, nullptr);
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

// A file URI naming path, for the query parameters only URIs can carry.
std::string FileUri(const fs::path& path, std::string_view query) {
    std::string uri = "file:";
    for (const char c : path.string()) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        } else {
            uri += c;
        }
    }
    return uri + "?" + std::string(query);
}

// Opens a store this process may not write. A WAL file needs its -shm
// beside it, which a read-only folder cannot hold; after a clean close there
// is no -wal either, and the file alone is the whole store.
Problem TryOpenReadOnly(const fs::path& file, sqlite3** out) {
    if (!LooksLikeSqlite(file)) return {"it is not an SQLite file"};
    Problem problem = TryOpen(file.c_str(), out, SQLITE_OPEN_READONLY);
    if (*out || Exists(file.string() + "-wal")) return problem;
    return TryOpen(FileUri(file, "immutable=1").c_str(), out, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

bool Writable(const fs::path& path) { return access(path.c_str(), W_OK) == 0; }

sqlite3* OpenInMemory() {
    sqlite3* db = nullptr;
    TryOpen(":memory:", &db);
    return db;
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::Open(const fs::path& dataDir) {
    // SQLite keeps allocation statistics under one process-wide mutex that
    // every allocation of every connection takes: simulations side by side,
    // each with its store, would queue on it. Nothing here reads the
    // statistics. The setting only takes before SQLite's first use; later
    // the call is refused and changes nothing.
    static const bool noMemoryStatistics = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    (void)noMemoryStatistics;
    const fs::path file = dataDir / kFileName;
    const auto inMemory = [](std::string why) {
        Debug::LogError("PlayerPrefs: " + why + "; settings will last only until the game quits");
        return std::unique_ptr<PrefsStore>(new PrefsStore(OpenInMemory(), {}, false));
    };

    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) return inMemory("cannot create the data folder " + dataDir.string() + ": " + ec.message());

    const bool existed = Exists(file);
    sqlite3* db = nullptr;
    // A file or folder this process may not write (a read-only file, a
    // read-only mount) still holds the player's progress: show it, and never
    // take it for a damaged store.
    if (!Writable(dataDir) || (existed && !Writable(file))) {
        if (!existed) return inMemory("cannot create " + file.string() + ": the data folder is read-only");
        Problem problem = TryOpenReadOnly(file, &db);
        if (!db) return inMemory(file.string() + " is read-only and cannot be read: " + problem.text);
        return std::unique_ptr<PrefsStore>(new PrefsStore(db, file, true));
    }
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
    return std::unique_ptr<PrefsStore>(new PrefsStore(db, file, sqlite3_db_readonly(db, "main") == 1));
}

PrefsStore::PrefsStore(sqlite3* db, fs::path path, bool readOnly) : db(db), path(std::move(path)), readOnly(readOnly) {
    if (!db) return;
    if (readOnly) {
        Debug::LogWarning("PlayerPrefs: " + this->path.string() +
                          " is read-only; showing the stored progress, and changes last only until the game quits");
    }
    sqlite3_busy_timeout(db, kWriteWaitMs);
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
    if (db && !readOnly && UnsavedCount() > 0) {
        sqlite3_busy_timeout(db, kCloseTimeoutMs);
        flushesToSkip = 0;
        Flush();
        if (UnsavedCount() > 0) {
            Debug::LogError("PlayerPrefs: " + std::to_string(UnsavedCount()) + " changes could not be saved to " +
                            path.string() + ": it stayed locked by another process");
        }
    }
    for (sqlite3_stmt* statement : {selectValue, upsertValue, deleteValue, deleteEvery}) sqlite3_finalize(statement);
    sqlite3_close_v2(db);
}

void PrefsStore::LogFailure(std::string_view what, int rc) const {
    const std::string where = path.empty() ? std::string("memory") : path.string();
    const char* why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    Debug::LogError("PlayerPrefs: could not " + std::string(what) + " in " + where + ": " + why);
}

bool PrefsStore::Locked(int rc) const {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::optional<PrefsStore::Value> PrefsStore::Find(std::string_view key) const {
    if (const auto it = unsaved.find(key); it != unsaved.end()) return it->second;
    if (unsavedClear || !selectValue) return std::nullopt;
    std::optional<Value> found;
    int rc = BindText(selectValue, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(selectValue);
    if (rc == SQLITE_ROW) {
        Value v;
        v.type = sqlite3_column_type(selectValue, 0);
        if (v.type == SQLITE_INTEGER) v.integer = sqlite3_column_int64(selectValue, 0);
        if (v.type == SQLITE_FLOAT) v.real = sqlite3_column_double(selectValue, 0);
        if (v.type == SQLITE_TEXT || v.type == SQLITE_BLOB) {
            // Text may hold NUL bytes, so take the length, not the terminator.
            const auto* bytes = v.type == SQLITE_TEXT
                                    ? reinterpret_cast<const char*>(sqlite3_column_text(selectValue, 0))
                                    : static_cast<const char*>(sqlite3_column_blob(selectValue, 0));
            v.bytes.assign(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(selectValue, 0)));
        }
        found = std::move(v);
    } else if (rc != SQLITE_DONE && warned.insert("read\n" + std::string(key)).second) {
        LogFailure("read " + Quoted(key), rc);
    }
    sqlite3_reset(selectValue);
    sqlite3_clear_bindings(selectValue);
    return found;
}

namespace {

// How a warning names a stored value that a read cannot use.
std::string Describe(const PrefsStore::Value& v) {
    switch (v.type) {
        case SQLITE_INTEGER: return std::to_string(v.integer);
        case SQLITE_FLOAT: {
            char text[40];
            std::snprintf(text, sizeof text, "%.17g", v.real);
            return std::string("the real ") + text;
        }
        case SQLITE_TEXT:
            return "the text \"" + v.bytes.substr(0, kQuotedBytes) + (v.bytes.size() > kQuotedBytes ? "...\"" : "\"");
        case SQLITE_BLOB: return "a blob of " + std::to_string(v.bytes.size()) + " bytes";
        default: return "NULL";
    }
}

std::string FloatText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

}  // namespace

void PrefsStore::WarnUnusable(std::string_view key, std::string_view found, std::string_view used) const {
    // Reads come every frame (the coin labels); one line per key and value
    // is enough to find the damage.
    if (written.contains(key)) return;
    if (!warned.insert(std::string(key) + '\n' + std::string(found)).second) return;
    Debug::LogWarning("PlayerPrefs: " + Quoted(key) + " holds " + std::string(found) + "; using " +
                      std::string(used));
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    const std::optional<Value> v = Find(key);
    if (!v) return defaultValue;
    if (v->type == SQLITE_INTEGER && v->integer >= INT_MIN && v->integer <= INT_MAX)
        return static_cast<int>(v->integer);
    WarnUnusable(key, Describe(*v) + (v->type == SQLITE_INTEGER ? ", outside the int range" : ", not an int"),
                 std::to_string(defaultValue));
    return defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const std::optional<Value> v = Find(key);
    if (!v) return defaultValue;
    if (v->type == SQLITE_FLOAT) return static_cast<float>(v->real);
    if (v->type == SQLITE_INTEGER) return static_cast<float>(v->integer);
    WarnUnusable(key, Describe(*v) + ", not a number", FloatText(defaultValue));
    return defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::optional<Value> v = Find(key);
    if (!v) return std::string(defaultValue);
    if (v->type == SQLITE_TEXT) return v->bytes;
    WarnUnusable(key, Describe(*v) + ", not a text", "\"" + std::string(defaultValue) + "\"");
    return std::string(defaultValue);
}

bool PrefsStore::HasKey(std::string_view key) const { return Find(key).has_value(); }

int PrefsStore::Write(std::string_view key, const std::optional<Value>& value) {
    sqlite3_stmt* statement = value ? upsertValue : deleteValue;
    if (!statement) return SQLITE_MISUSE;
    int rc = BindText(statement, 1, key);
    if (rc == SQLITE_OK && value) {
        switch (value->type) {
            case SQLITE_INTEGER: rc = sqlite3_bind_int64(statement, 2, value->integer); break;
            case SQLITE_FLOAT: rc = sqlite3_bind_double(statement, 2, value->real); break;
            default: rc = BindText(statement, 2, value->bytes); break;
        }
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc;
}

void PrefsStore::Change(std::string_view action, std::string_view key, std::optional<Value> value) {
    if (!written.contains(key)) written.emplace(key);
    if (readOnly || UnsavedCount() > 0) {
        // Later changes queue behind earlier ones, so the file never sees
        // them out of order.
        unsaved.insert_or_assign(std::string(key), std::move(value));
        Flush();
        return;
    }
    const int rc = Write(key, value);
    if (rc == SQLITE_DONE) return;
    if (Locked(rc) || (rc & 0xff) == SQLITE_READONLY) {
        unsaved.insert_or_assign(std::string(key), std::move(value));
        Flush();
        return;
    }
    LogFailure(std::string(action) + " " + Quoted(key), rc);
}

int PrefsStore::SaveUnsaved() {
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    const auto giveUp = [&](int why) {
        if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return why;
    };
    if (rc != SQLITE_OK) return giveUp(rc);
    if (unsavedClear) {
        rc = sqlite3_step(deleteEvery);
        sqlite3_reset(deleteEvery);
        if (rc != SQLITE_DONE) return giveUp(rc);
    }
    for (const auto& [key, value] : unsaved) {
        rc = Write(key, value);
        if (Locked(rc) || (rc & 0xff) == SQLITE_READONLY) return giveUp(rc);
        // A change the file rejects (a full disk) is dropped, as a direct
        // write would be; the others still go in.
        if (rc != SQLITE_DONE) LogFailure(std::string(value ? "save " : "delete ") + Quoted(key), rc);
    }
    if (rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr); rc != SQLITE_OK) return giveUp(rc);
    unsaved.clear();
    unsavedClear = false;
    return SQLITE_OK;
}

void PrefsStore::Flush() {
    if (!db || readOnly || UnsavedCount() == 0) return;
    if (flushesToSkip > 0) {
        --flushesToSkip;
        return;
    }
    const std::string where = path.empty() ? std::string("memory") : path.string();
    const int rc = SaveUnsaved();
    if (rc == SQLITE_OK) {
        if (lockReported) Debug::Log("PlayerPrefs: saved the changes kept while " + where + " was locked");
        lockReported = false;
        flushGap = 0;
        return;
    }
    flushGap = std::min(kMaxFlushGap, flushGap * 2 + 1);
    flushesToSkip = flushGap - 1;
    if ((rc & 0xff) == SQLITE_READONLY) {
        readOnly = true;
        Debug::LogWarning("PlayerPrefs: " + where + " can no longer be written; changes last only until the game quits");
    } else if (!lockReported) {
        Debug::LogWarning("PlayerPrefs: " + where + " is " + (Locked(rc) ? "locked by another process" : sqlite3_errmsg(db)) +
                          "; changes are kept in memory and saved once it is free");
        lockReported = true;
    }
}

void PrefsStore::SetInt(std::string_view key, int value) {
    Change("save", key, Value{SQLITE_INTEGER, value, 0, {}});
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Debug::LogError("PlayerPrefs: not saving NaN for " + Quoted(key) + "; it keeps its previous value");
        return;
    }
    Change("save", key, Value{SQLITE_FLOAT, 0, static_cast<double>(value), {}});
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Change("save", key, Value{SQLITE_TEXT, 0, 0, std::string(value)});
}

void PrefsStore::DeleteKey(std::string_view key) { Change("delete", key, std::nullopt); }

void PrefsStore::DeleteAll() {
    if (readOnly || UnsavedCount() > 0) {
        unsaved.clear();
        unsavedClear = true;
        Flush();
        return;
    }
    const int rc = deleteEvery ? sqlite3_step(deleteEvery) : SQLITE_MISUSE;
    if (deleteEvery) sqlite3_reset(deleteEvery);
    if (rc == SQLITE_DONE) return;
    if (Locked(rc) || (rc & 0xff) == SQLITE_READONLY) {
        unsavedClear = true;
        Flush();
        return;
    }
    LogFailure("delete every key", rc);
}

}  // namespace engine

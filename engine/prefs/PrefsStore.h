#pragma once
// The persistent key-value store behind PlayerPrefs: one SQLite file,
// prefs.sqlite in the data folder, where every set is committed at once.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Model: one table `prefs(key TEXT PRIMARY KEY, value)`; ints are stored as
// INTEGER, floats as REAL and strings as TEXT, so the file reads naturally in
// the sqlite3 client. The journal is WAL with synchronous=NORMAL: a set that
// has returned survives the process exiting or being killed at any moment.
//
// Errors never escape: a file that is not a valid store is moved aside to
// `prefs.sqlite.corrupt-<UTC timestamp>` (with its -wal/-shm/-journal
// siblings) and a fresh store is started; a failed write logs an error and
// leaves the previous value in place. Nothing is ever deleted.
//
// Keys are arbitrary UTF-8 and always bound as parameters. Not thread-safe:
// use it from the main thread, like the rest of the engine.
class PrefsStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite";

    // Opens (or creates) `dataDir/prefs.sqlite`, creating dataDir if missing.
    // Never returns null: when no file can be used at all (the folder cannot
    // be written), the store lives in memory for this run and an error says
    // so; Path() is then empty.
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& dataDir);

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Reads return defaultValue when the key is missing or holds another
    // type, as Unity's PlayerPrefs do; GetFloat also accepts an integer.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    // Each call is its own committed transaction; a key may change type.
    // SetFloat refuses NaN (SQLite would store it as NULL) and keeps the old value.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // The backing file; empty when the store only lives in memory.
    const std::filesystem::path& Path() const { return path; }

private:
    PrefsStore(sqlite3* db, std::filesystem::path path);

    // Runs the cached lookup for key and calls read(statement) when a row
    // exists; column 0 is the value.
    template <typename Read>
    void Lookup(std::string_view key, Read read) const;
    // Runs a cached write with key bound to ?1; bindValue binds the rest.
    // A failure is logged; the game goes on with the previous value.
    template <typename BindValue>
    void Write(sqlite3_stmt* statement, std::string_view action, std::string_view key, BindValue bindValue);
    void LogFailure(std::string_view what, int rc) const;

    sqlite3* db = nullptr;
    std::filesystem::path path;
    sqlite3_stmt* selectValue = nullptr;
    sqlite3_stmt* upsertValue = nullptr;
    sqlite3_stmt* deleteValue = nullptr;
    sqlite3_stmt* deleteEvery = nullptr;
};

}  // namespace engine

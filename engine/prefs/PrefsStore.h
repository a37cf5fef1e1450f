#pragma once
// The persistent key-value store behind PlayerPrefs: one SQLite file,
// prefs.sqlite in the data folder, where every set is committed at once.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Model: one table `prefs(key TEXT PRIMARY KEY, value)`; ints are stored as
// INTEGER, floats as REAL and strings as TEXT, so the file reads naturally in
// the sqlite3 client. The journal is WAL with synchronous=NORMAL: a set that
// has returned and been saved survives the process exiting or being killed
// at any moment.
//
// Errors never escape: a file that is not a valid store is moved aside to
// `prefs.sqlite.corrupt-<UTC timestamp>` (with its -wal/-shm/-journal
// siblings) and a fresh store is started; a write the file refuses (a full
// disk) logs an error and leaves the previous value in place. Nothing is
// ever deleted.
//
// Changes the file cannot take yet are kept in memory and read back from
// there, so the session always sees its own writes:
// - a store the game may read but not write (a read-only file or mount) is
//   opened read-only: the stored progress shows, this session's changes
//   live in memory only, and one warning says so;
// - while another process holds the write lock, a write waits a few
//   milliseconds at most, then stays in memory and is retried by Flush()
//   (every frame, through PrefsFlusher) and by every later write, so a
//   reward is never lost and no frame stalls on the lock.
//
// A stored value of the wrong type or out of range reads as the default,
// with one warning per key (and value) per session naming the value found
// and the value used. A key this session wrote itself may change type, as
// in Unity's API: reading it as another type is the caller's choice and
// gives the default without a warning.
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
    // type, as Unity's PlayerPrefs do (another type is warned about once per
    // key); GetFloat also accepts an integer.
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

    // Saves the changes kept in memory while the file was locked; a lock
    // still held leaves them for a later call (calls are skipped more and
    // more while it stays held). Cheap when nothing waits.
    void Flush();
    // Changes this session made that the file does not hold (yet).
    int UnsavedCount() const { return static_cast<int>(unsaved.size()) + (unsavedClear ? 1 : 0); }
    // Opened read-only: changes last only until the game quits.
    bool ReadOnly() const { return readOnly; }

    // The backing file; empty when the store only lives in memory.
    const std::filesystem::path& Path() const { return path; }

    // How long a write waits for another process's lock before it is kept
    // for later: well inside one frame.
    static constexpr int kWriteWaitMs = 4;
    // While the lock stays taken, attempts thin out (every 1, 3, 7 ... up to
    // kMaxFlushGap calls), so a long lock costs a few milliseconds a few
    // times a second rather than every frame.
    static constexpr int kMaxFlushGap = 16;

    // A value as the file holds it (or as this session changed it).
    struct Value {
        int type = 0;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL
        long long integer = 0;
        double real = 0;
        std::string bytes;  // text, or the blob's bytes
    };

private:
    PrefsStore(sqlite3* db, std::filesystem::path path, bool readOnly);

    // The value under key: this session's unsaved change first, then the file.
    std::optional<Value> Find(std::string_view key) const;
    // Reads of another type come back as the default; said once per key.
    void WarnUnusable(std::string_view key, std::string_view found, std::string_view used) const;
    // Sets (or deletes, with nullopt) key: at once when the file takes it,
    // kept in memory when it is read-only or locked.
    void Change(std::string_view action, std::string_view key, std::optional<Value> value);
    // Writes every kept change in one transaction; SQLITE_OK, or why not.
    int SaveUnsaved();
    bool Locked(int rc) const;

    // Runs a cached write with key bound to ?1 and the value to ?2.
    int Write(std::string_view key, const std::optional<Value>& value);
    void LogFailure(std::string_view what, int rc) const;

    sqlite3* db = nullptr;
    std::filesystem::path path;
    bool readOnly = false;
    // Changes the file does not hold yet (nullopt: deleted), and whether a
    // DeleteAll comes before them.
    std::map<std::string, std::optional<Value>, std::less<>> unsaved;
    bool unsavedClear = false;
    bool lockReported = false;  // the current wait for the lock has been logged
    int flushGap = 0;           // calls between attempts while the lock stays taken
    int flushesToSkip = 0;
    mutable std::set<std::string, std::less<>> warned;  // keys whose unusable value was logged
    std::set<std::string, std::less<>> written;         // keys this session has set
    sqlite3_stmt* selectValue = nullptr;
    sqlite3_stmt* upsertValue = nullptr;
    sqlite3_stmt* deleteValue = nullptr;
    sqlite3_stmt* deleteEvery = nullptr;
};

}  // namespace engine

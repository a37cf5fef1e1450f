/*
 * Tests PrefsStore against real SQLite files in a temporary folder. Values go in through the store
 * and are checked through its getters, and often also through RawSql, which opens a second
 * connection and so sees only what has reached the file. The same helper plants values, triggers
 * and foreign tables that the store has to cope with. Later tests cover a killed process, an
 * invalid file, refused writes, a lock held elsewhere and read-only storage. The log captured by
 * the fixture is part of what is checked, both its wording and how often a line appears.
 */
#include "engine/prefs/PrefsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "tests/support/RunUnprivileged.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using namespace std::string_literals;

// Runs sql on its own connection, as another tool (the sqlite3 client) would,
// and returns the first column of the last row.
std::string RawSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string last;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) ADD_FAILURE() << "cannot open " << file;
    char* error = nullptr;
    // sqlite3_exec calls this once per row, and each call overwrites the last, which leaves the
    // final row. An SQL NULL arrives as a null pointer and becomes the text "NULL"; a statement
    // without rows leaves the string empty.
    const auto keepLast = [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) = values[0] ? values[0] : "NULL";
        // Any other value would make sqlite3_exec stop with SQLITE_ABORT.
        return 0;
    };
    if (sqlite3_exec(db, sql.c_str(), keepLast, &last, &error) != SQLITE_OK) ADD_FAILURE() << sql << ": " << error;
    // The message is allocated by SQLite and must be freed by it, after the failure text above has
    // used it. On success the pointer is still null, which sqlite3_free accepts.
    sqlite3_free(error);
    sqlite3_close(db);
    return last;
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary, so it is flushed and closed before the function returns. Existing
// content is replaced.
void WriteBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

std::vector<fs::path> CorruptCopies(const fs::path& dir) {
    std::vector<fs::path> found;
    // The optional number at the end allows for several copies with the same time stamp.
    // regex_match needs the whole name to fit, so a copy's "-wal" companion is not counted as a
    // copy of its own.
    const std::regex name(R"(prefs\.sqlite\.corrupt-\d{8}T\d{6}Z(-\d+)?)");
    for (const auto& entry : fs::directory_iterator(dir))
        if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
    return found;
}

class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::SetStderrEnabled(false); }
    void TearDown() override { Debug::SetStderrEnabled(true); }

    fs::path File() const { return dir.Path() / PrefsStore::kFileName; }

    test::TempDir dir;
    CaptureSink log;
};

TEST_F(PrefsStoreTest, EachTypeReadsBackAndIsStoredWithItsSqliteType) {
    auto store = PrefsStore::Open(dir.Path());
    store->SetInt("coins", -42);
    store->SetFloat("volume", 0.1f);
    // The s suffix keeps the full length of six bytes; a plain literal would be cut at the NUL and
    // leave four.
    store->SetString("name", "Zo\xC3\xAB\0x"s);  // UTF-8 and an embedded NUL survive
    store->SetString("empty", {});

    EXPECT_EQ(store->GetInt("coins"), -42);
    // 0.1f has no exact binary form, but SQLite's REAL is a double: widening a float to it loses
    // nothing, and narrowing gives the same float again.
    EXPECT_EQ(store->GetFloat("volume"), 0.1f) << "a float must come back bit for bit";
    EXPECT_EQ(store->GetString("name"), "Zo\xC3\xAB\0x"s);
    EXPECT_EQ(store->GetString("empty", "unset"), "") << "an empty string is a value, not a missing key";
    // Other tools read the file: values keep their natural SQLite types.
    EXPECT_EQ(RawSql(File(),
                     "SELECT group_concat(key || ':' || typeof(value), ' ') FROM "
                     "(SELECT * FROM prefs ORDER BY key)"),
              "coins:integer empty:text name:text volume:real");

    store->SetString("coins", "many");
    EXPECT_EQ(store->GetString("coins"), "many") << "a key may change type";
    EXPECT_EQ(store->GetInt("coins", 7), 7);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(PrefsStoreTest, ReadsOfAnotherTypeGiveTheDefaultExceptIntAsFloat) {
    // One stored literal with the result expected from each getter. The calls below pass -1, -1.f
    // and "dflt" as defaults, so those values mean that the getter did not accept the stored type.
    struct Case {
        const char* stored;  // SQL literal written by another tool
        int asInt;
        float asFloat;
        std::string asString;
    };
    const Case cases[] = {
        {"7", 7, 7.f, "dflt"},
        {"2.5", -1, 2.5f, "dflt"},
        {"'3'", -1, -1.f, "3"},  // text that looks numeric stays text
        {"x'00ff'", -1, -1.f, "dflt"},
        {"NULL", -1, -1.f, "dflt"},
        {"1099511627776", -1, 1099511627776.f, "dflt"},  // 2^40 does not fit an int
    };
    auto store = PrefsStore::Open(dir.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Written over a second connection while the store stays open, so the reads below must
        // pick up a change the store did not make itself. REPLACE keeps a single row for "k" from
        // case to case.
        RawSql(File(), "INSERT OR REPLACE INTO prefs VALUES('k', "s + c.stored + ")");
        EXPECT_EQ(store->GetInt("k", -1), c.asInt);
        EXPECT_EQ(store->GetFloat("k", -1.f), c.asFloat);
        EXPECT_EQ(store->GetString("k", "dflt"), c.asString);
        // A key counts as present whenever its row exists, even if the value is NULL or a blob
        // that no getter accepts.
        EXPECT_TRUE(store->HasKey("k"));
    }
    // "k" already held other unusable values in earlier cases, so a warning about one of those
    // must not silence the one for this value.
    EXPECT_TRUE(log.ContainsSubstring("\"k\" holds 1099511627776, outside the int range"));

    EXPECT_EQ(store->GetInt("missing", 5), 5);
    EXPECT_EQ(store->GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("missing", "none"), "none");
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetString("missing"), "");
}

TEST_F(PrefsStoreTest, HasKeyDeleteKeyAndDeleteAll) {
    auto store = PrefsStore::Open(dir.Path());
    store->SetInt("a", 1);
    store->SetFloat("b", 2.f);
    store->SetString("c", "3");
    EXPECT_TRUE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("A")) << "keys are case-sensitive";

    store->DeleteKey("a");
    // Deleting a key that does not exist is no error: the log must still be empty at the end.
    store->DeleteKey("never-set");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("a", 9), 9);
    EXPECT_TRUE(store->HasKey("b"));

    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
    store->SetInt("a", 4);  // the store still works after clearing
    EXPECT_EQ(store->GetInt("a"), 4);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(PrefsStoreTest, KeysAreDataNeverSql) {
    // Keys that would go wrong if pasted into SQL text, matched as a LIKE pattern or cut at a NUL.
    // The last two differ only after the NUL, so cutting would merge them.
    const std::string keys[] = {
        "it's", "say \"hi\"", "'); DROP TABLE prefs; --", "%_", "\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87", "", "a\0b"s, "a",
    };
    auto store = PrefsStore::Open(dir.Path());
    // All keys are written before any is read, so two keys sharing a row would show up: if "a\0b"
    // were cut to "a", both would read 107 instead of 106 and 107.
    for (int i = 0; i < static_cast<int>(std::size(keys)); ++i) store->SetInt(keys[i], i + 100);
    for (int i = 0; i < static_cast<int>(std::size(keys)); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(store->GetInt(keys[i]), i + 100);
    }
    EXPECT_EQ(RawSql(File(), "SELECT count(*) FROM prefs"), std::to_string(std::size(keys)));
    // SQLite lets a TEXT PRIMARY KEY hold NULL, so this makes sure the empty key was stored as
    // empty text.
    EXPECT_EQ(RawSql(File(), "SELECT count(*) FROM prefs WHERE key IS NULL"), "0");
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(PrefsStoreTest, ValuesSurviveTheWritingProcessBeingKilled) {
    // Fork comes before either process opens the store, because an SQLite connection must not be
    // carried across a fork.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // No destructors, no close: only what each set committed can survive.
        auto store = PrefsStore::Open(dir.Path());
        store->SetInt("level", 12);
        store->SetFloat("volume", 0.5f);
        store->SetString("name", "racer");
        store->SetInt("level", 13);
        raise(SIGKILL);
        // Reached only if raise fails. The child then exits normally and the WIFSIGNALED check in
        // the parent reports it.
        _exit(1);
    }
    int status = 0;
    // Waiting reaps the child and also makes sure that its writes are over before the parent opens
    // the same file.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    auto store = PrefsStore::Open(dir.Path());
    EXPECT_EQ(store->GetInt("level"), 13);
    EXPECT_EQ(store->GetFloat("volume"), 0.5f);
    EXPECT_EQ(store->GetString("name"), "racer");
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(log.entries.empty()) << log.Texts().front();
}

// Each case builds a bad file, remembers its bytes, lets Open deal with it and then checks the
// copy, the single log line and the fresh store.
TEST_F(PrefsStoreTest, InvalidStoreIsMovedAsideIntactAndAFreshOneStarts) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const fs::path& file) {
             WriteBytes(file, std::string(3000, 'x') + "\n\x01\x02 not a database");
             WriteBytes(file.string() + "-wal", "stale journal bytes");
         },
         "it is not an SQLite file"},
        {"another program's table",
         [](const fs::path& file) {
             // A healthy SQLite file, so only a look at its tables can tell that it is not a prefs
             // store.
             RawSql(file, "CREATE TABLE scores(name, points); INSERT INTO scores VALUES('a', 1)");
         },
         "no prefs table"},
        {"value column with an affinity",
         [](const fs::path& file) { RawSql(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER)"); },
         "expected (key TEXT PRIMARY KEY, value)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir caseDir;
        const fs::path file = caseDir.Path() / PrefsStore::kFileName;
        c.make(file);
        // The bytes must be taken before Open, which puts a new database under the same name.
        const std::string bytes = ReadBytes(file);
        const bool hadWal = fs::exists(file.string() + "-wal");
        const std::string walBytes = hadWal ? ReadBytes(file.string() + "-wal") : "";
        // The log belongs to the fixture and is shared by all cases, so each one starts it empty
        // for the count of one line below.
        log.Clear();

        {
            // The inner scope closes the store before its folder is inspected and before it is
            // opened again further down.
            auto store = PrefsStore::Open(caseDir.Path());
            store->SetInt("fresh", 1);
            EXPECT_EQ(store->GetInt("fresh"), 1);
        }

        const auto copies = CorruptCopies(caseDir.Path());
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadBytes(copies[0]), bytes) << "the old file must be kept byte for byte";
        if (hadWal) {
            // The journal moves together with its database and keeps the matching name: the copy's
            // path plus "-wal".
            EXPECT_EQ(ReadBytes(copies[0].string() + "-wal"), walBytes);
        }
        ASSERT_EQ(log.entries.size(), 1u);
        const LogEntry& error = log.entries[0];
        EXPECT_EQ(error.level, LogLevel::Error);
        EXPECT_NE(error.text.find(file.string() + " is not a valid store"), std::string::npos) << error.text;
        EXPECT_NE(error.text.find(c.reason), std::string::npos) << error.text;
        EXPECT_NE(error.text.find("moved it to " + copies[0].string()), std::string::npos) << error.text;

        log.Clear();
        auto reopened = PrefsStore::Open(caseDir.Path());
        EXPECT_EQ(reopened->GetInt("fresh"), 1) << "the fresh store is a valid, lasting store";
        EXPECT_TRUE(log.entries.empty());
    }
}

TEST_F(PrefsStoreTest, EachCorruptionKeepsItsOwnCopy) {
    // Two failures within one second must not overwrite the first copy.
    WriteBytes(File(), "first garbage");
    // The reset destroys the returned store at once, so the fresh database is closed before the
    // next line overwrites it with garbage.
    PrefsStore::Open(dir.Path()).reset();
    WriteBytes(File(), "second garbage");
    PrefsStore::Open(dir.Path()).reset();

    std::vector<std::string> contents;
    for (const fs::path& copy : CorruptCopies(dir.Path())) contents.push_back(ReadBytes(copy));
    // Directory order is unspecified, so the contents are sorted before they are compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first garbage", "second garbage"}));
}

TEST_F(PrefsStoreTest, FailedWritesLogAndKeepThePreviousValue) {
    auto store = PrefsStore::Open(dir.Path());
    // The row has to exist before the triggers do. They fire per affected row, so without it
    // DeleteKey and DeleteAll would touch nothing and succeed.
    store->SetInt("coins", 5);
    // Stands in for a full disk: SQLite rejects every change to the table.
    RawSql(File(),
           "CREATE TRIGGER no_insert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'disk is full'); END;"
           "CREATE TRIGGER no_update BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'disk is full'); END;"
           "CREATE TRIGGER no_delete BEFORE DELETE ON prefs BEGIN SELECT RAISE(ABORT, 'disk is full'); END;");

    store->SetInt("coins", 6);
    store->SetString("name", "x");
    store->DeleteKey("coins");
    store->DeleteAll();

    // The text given to RAISE becomes SQLite's error message, which the store appends after the
    // path. Each of the four calls logs its own line.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "PlayerPrefs: could not save \"coins\" in " + File().string() + ": disk is full",
                               "PlayerPrefs: could not save \"name\" in " + File().string() + ": disk is full",
                               "PlayerPrefs: could not delete \"coins\" in " + File().string() + ": disk is full",
                               "PlayerPrefs: could not delete every key in " + File().string() + ": disk is full",
                           }));
    EXPECT_EQ(store->GetInt("coins"), 5);
    EXPECT_FALSE(store->HasKey("name"));
}

TEST_F(PrefsStoreTest, NaNIsRefusedAndTheOldValueKept) {
    auto store = PrefsStore::Open(dir.Path());
    store->SetFloat("speed", 2.f);
    // SQLite stores a bound NaN as NULL, so passing it on would replace the 2 with something that
    // is no longer a number.
    store->SetFloat("speed", std::nanf(""));
    EXPECT_EQ(store->GetFloat("speed"), 2.f);
    EXPECT_TRUE(log.ContainsSubstring("not saving NaN for \"speed\""));
}

TEST_F(PrefsStoreTest, UnwritableDataFolderFallsBackToMemory) {
    // A regular file where a parent folder is needed makes creating the folder fail for every
    // user, even root, which permission bits would not.
    WriteBytes(dir.Path() / "file", "a file where a folder should be");
    auto store = PrefsStore::Open(dir.Path() / "file" / "data");

    ASSERT_NE(store, nullptr);
    // An empty path marks a store that has no file behind it.
    EXPECT_TRUE(store->Path().empty());
    EXPECT_TRUE(log.ContainsSubstring("cannot create the data folder " + (dir.Path() / "file" / "data").string()));
    store->SetInt("coins", 3);
    EXPECT_EQ(store->GetInt("coins"), 3) << "the session still keeps its settings";
    EXPECT_EQ(ReadBytes(dir.Path() / "file"), "a file where a folder should be");
}

TEST_F(PrefsStoreTest, AnUnusableStoredIntIsWarnedAboutOncePerKeyNamingWhatWasFoundAndUsed) {
    struct Case {
        std::string key;
        std::string stored;  // SQL literal written by another tool
        std::string found;
    };
    // Each kind of unusable value has its own wording. Long text is shortened: of the 60
    // characters under "long", the message shows 40 and then "...".
    const Case cases[] = {
        {"text", "'lots'", "the text \"lots\", not an int"},
        {"null", "NULL", "NULL, not an int"},
        {"real", "2.5", "the real 2.5, not an int"},
        {"blob", "x'00ff'", "a blob of 2 bytes, not an int"},
        {"huge", "1099511627776", "1099511627776, outside the int range"},
        {"long", "'" + std::string(60, 'x') + "'", "the text \"" + std::string(40, 'x') + "...\", not an int"},
    };
    auto store = PrefsStore::Open(dir.Path());
    for (const Case& c : cases) RawSql(File(), "INSERT INTO prefs VALUES('" + c.key + "', " + c.stored + ")");
    // Three rounds over six keys make 18 reads, yet only six lines may be logged, one for each
    // key.
    for (int frame = 0; frame < 3; ++frame)
        for (const Case& c : cases) EXPECT_EQ(store->GetInt(c.key, 50), 50) << c.key;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(log.Count("PlayerPrefs: \"" + c.key + "\" holds " + c.found + "; using 50"), 1);
    }
    EXPECT_EQ(log.entries.size(), std::size(cases)) << "one line per key, however often it is read";
    // A missing key is an ordinary case and not a bad value, so it gives the default without
    // adding a line.
    EXPECT_EQ(store->GetInt("missing", 7), 7);
    store->SetInt("text", 3);
    EXPECT_EQ(store->GetInt("text", 50), 3) << "a good value written over a bad one reads back";
    EXPECT_EQ(log.entries.size(), std::size(cases));
}

// Another process (the sqlite3 client, a second copy of the game) holding the
// write lock: writes wait a few milliseconds, stay in memory and read back
// from there, and reach the file in order once the lock is gone.
TEST_F(PrefsStoreTest, WritesMadeWhileAnotherProcessHoldsTheLockAreKeptAndSavedLater) {
    auto store = PrefsStore::Open(dir.Path());
    store->SetInt("Coins", 100);
    store->SetInt("gone", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once without changing anything. Other connections
    // can still read, but their writes are refused until this transaction ends.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    for (int coins = 101; coins <= 125; ++coins) store->SetInt("Coins", coins);  // a count-up, frame by frame
    store->DeleteKey("gone");
    store->SetString("name", "racer");
    EXPECT_EQ(store->GetInt("Coins"), 125) << "the session sees its own writes";
    EXPECT_FALSE(store->HasKey("gone"));
    // Pending changes are counted per key and not per call: the 25 writes to "Coins" are one, the
    // deletion of "gone" is another and "name" is the third.
    EXPECT_EQ(store->UnsavedCount(), 3);
    store->Flush();
    EXPECT_EQ(store->UnsavedCount(), 3) << "still locked";
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"PlayerPrefs: " + File().string() +
                                                     " is locked by another process; changes are kept in memory "
                                                     "and saved once it is free"}))
        << "one warning for the whole wait";

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The first Flush after the lock is gone need not be the one that saves; the test relies only
    // on an attempt falling within kMaxFlushGap calls.
    for (int frame = 0; frame < PrefsStore::kMaxFlushGap; ++frame) store->Flush();
    EXPECT_EQ(store->UnsavedCount(), 0);
    // Read over a separate connection, so it proves that the value left the store's memory. Of the
    // 25 writes only the last one, 125, matters.
    EXPECT_EQ(RawSql(File(), "SELECT value FROM prefs WHERE key = 'Coins'"), "125");
    EXPECT_EQ(RawSql(File(), "SELECT count(*) FROM prefs WHERE key = 'gone'"), "0");
    EXPECT_TRUE(log.Contains("PlayerPrefs: saved the changes kept while " + File().string() + " was locked"));

    // DeleteAll kept for later goes before the changes made after it.
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->DeleteAll();
    store->SetInt("level", 4);
    // The file still holds "Coins" at this point. The waiting DeleteAll must hide it from reads.
    EXPECT_FALSE(store->HasKey("Coins"));
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    store.reset();  // closing saves what still waits
    // With the order reversed, DeleteAll would also remove "level", and group_concat over no rows
    // would give "NULL". With DeleteAll lost, "Coins" and "name" would still be listed.
    EXPECT_EQ(RawSql(File(), "SELECT group_concat(key || '=' || value) FROM prefs"), "level=4");
}

TEST_F(PrefsStoreTest, AReadOnlyStoreShowsTheStoredProgressKeepsChangesForTheSessionAndStaysWhereItIs) {
    struct Case {
        const char* what;
        const char* journal;
        bool folderReadOnly;  // as on a read-only mount
    };
    const Case cases[] = {
        {"read-only file, rollback journal", "DELETE", false},
        {"read-only file, WAL", "WAL", false},
        {"read-only folder, rollback journal", "DELETE", true},
        {"read-only folder, WAL", "WAL", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from nothing. This works because the previous case gave the folder its
        // full permissions back at its end.
        fs::remove_all(dir.Path() / "data");
        const fs::path data = dir.Path() / "data", file = data / PrefsStore::kFileName;
        // The temporary store is closed at the end of this statement, before RawSql changes the
        // journal mode.
        PrefsStore::Open(data)->SetInt("Coins", 120);
        RawSql(file, "PRAGMA journal_mode = "s + c.journal);
        // Taken after the journal mode is set, since switching to or from WAL rewrites the file's
        // header.
        const std::string bytes = ReadBytes(file);
        // The code under RunUnprivileged may depend on the permissions for others, so they need
        // read and search rights on the outer folder to reach the data.
        fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
        fs::permissions(file, fs::perms::owner_read | fs::perms::others_read);
        // A read-only folder also stops SQLite from creating files beside the database. That is
        // hardest on WAL, which normally needs a "-shm" file even for reading.
        fs::permissions(data, c.folderReadOnly ? fs::perms::owner_read | fs::perms::owner_exec |
                                                     fs::perms::others_read | fs::perms::others_exec
                                               : fs::perms::all);

        // Everything seen inside is packed into one string and compared outside, so a mismatch
        // shows the values and the log together.
        const std::string report = test::RunUnprivileged([&] {
            Debug::SetStderrEnabled(false);
            CaptureSink childLog;
            auto store = PrefsStore::Open(data);
            std::string r = "read " + std::to_string(store->GetInt("Coins", 50));
            store->SetInt("Coins", 145);
            // A second write checks that the warning is not repeated: the expected report holds
            // one log line for two writes.
            store->SetInt("Coins", 146);
            r += ", then " + std::to_string(store->GetInt("Coins", 50));
            r += store->ReadOnly() ? ", read-only" : ", writable";
            for (const std::string& line : childLog.Texts()) r += "; " + line;
            return r;
        });
        // "read 120" is the stored value and not the default 50, and "then 146" is the session's
        // own last write.
        EXPECT_EQ(report, "read 120, then 146, read-only; PlayerPrefs: " + file.string() +
                              " is read-only; showing the stored progress, and changes last only until the game quits");
        fs::permissions(data, fs::perms::all);
        EXPECT_EQ(ReadBytes(file), bytes) << "the file is left as it was";
        EXPECT_TRUE(CorruptCopies(data).empty()) << "a valid store is never moved aside";
    }
}

}  // namespace
}  // namespace engine

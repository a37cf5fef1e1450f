/*
 * Stores each event as one SQLite row through a prepared INSERT and bounds the table with a
 * prepared DELETE; OpenFile makes both statements and Close releases them. Initialize settles
 * where rows go: the data file, a fresh file once a bad one is moved aside, or memory. Ad events
 * and mediation impressions both end in Record, which needs the connection Initialize leaves in
 * db_. The timers touch only their map and the runtime's clock, so they work without a database.
 */
#include "sdk/analytics/LocalAnalytics.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <string_view>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "sdk/common/ImpressionFeed.h"

namespace sdk {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS events(time TEXT, action TEXT, ad_type TEXT, network TEXT, placement TEXT, "
    "duration INTEGER)";
constexpr const char* kInsert =
    "INSERT INTO events(time, action, ad_type, network, placement, duration) VALUES (?1, ?2, ?3, ?4, ?5, ?6)";

// Why a file SQLite could open cannot take events; such a file stays put.
constexpr std::string_view kReadOnly = "it is read-only";

// Events are appended, so the newest have the highest row ids.
constexpr const char* kTrim = "DELETE FROM events WHERE rowid <= (SELECT max(rowid) FROM events) - ?1";

// A single clock reading supplies both the seconds and the fraction, so the two cannot straddle a
// second boundary. With milliseconds the "Z" is added here: 12:00:05 and 42 ms end in
// "12:00:05.042Z". Without them the caller's format must carry its own "Z". The expanded format
// has to fit in 39 characters.
std::string UtcNow(const char* format, bool milliseconds) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[40];
    std::strftime(buf, sizeof buf, format, &tm);
    std::string out = buf;
    if (milliseconds) {
        const auto ms = duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
        char frac[8];
        std::snprintf(frac, sizeof frac, ".%03dZ", static_cast<int>(ms));
        out += frac;
    }
    return out;
}

// SQLITE_TRANSIENT makes SQLite take its own copy. Record needs that, because the time string it
// passes is a temporary that is gone before the statement is stepped.
void BindText(sqlite3_stmt* s, int index, const std::string& text) {
    sqlite3_bind_text(s, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

LocalAnalytics::LocalAnalytics(engine::Runtime& runtime) : runtime_(runtime) {}

LocalAnalytics::~LocalAnalytics() { Close(); }

LocalAnalytics& LocalAnalytics::Current() { return engine::Runtime::Current().GetSubsystem<LocalAnalytics>(); }

double LocalAnalytics::Now() const { return runtime_.timeState.unscaledTime; }

// Statements go before the connection, since sqlite3_close refuses to close one that still has
// prepared statements. Null handles are accepted, so this also cleans up after an OpenFile that
// stopped halfway, and may run twice.
void LocalAnalytics::Close() {
    sqlite3_finalize(insert_);
    insert_ = nullptr;
    sqlite3_finalize(trim_);
    trim_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

// An empty path opens an in-memory database. On true, the connection and both statements are
// ready; on false, all three are null again and `problem` holds the reason.
bool LocalAnalytics::OpenFile(const fs::path& file, std::string& problem) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(file.empty() ? ":memory:" : file.c_str(), &db_, flags, nullptr);
    // SQLite opens a file it may not write for reading only; every event
    // would then fail on its own.
    if (rc == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 1) {
        problem = kReadOnly;
        Close();
        return false;
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
    // A table of another shape fails here rather than on the first event.
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, kInsert, -1, &insert_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, kTrim, -1, &trim_, nullptr);
    if (rc == SQLITE_OK) {
        Trim();  // a file left by an older build may hold far more
        return true;
    }
    // The message belongs to the connection, so it is copied before Close. SQLite can hand back a
    // handle even when opening fails, and Close releases that too.
    problem = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    Close();
    return false;
}

void LocalAnalytics::Initialize() {
    ++initializeCount_;
    if (db_) return;  // later calls change nothing
    const fs::path dir = engine::Application::persistentDataPath();
    std::error_code ec;
    // A failure here is not checked: the open that follows then fails and supplies the reason that
    // is logged.
    fs::create_directories(dir, ec);
    const fs::path file = dir / kFileName;
    std::string problem;
    if (OpenFile(file, problem)) {
        path_ = file;
        return;
    }
    // A read-only file is not damaged: it stays where it is.
    if (problem != kReadOnly && fs::exists(file, ec)) {
        // The time in the name keeps files set aside in different seconds apart; a rename onto an
        // existing name would replace that file.
        const fs::path aside = dir / (std::string(kFileName) + ".corrupt-" + UtcNow("%Y%m%dT%H%M%SZ", false));
        fs::rename(file, aside, ec);
        if (!ec) {
            engine::Debug::LogError("analytics: " + file.string() + " is not a usable event file (" + problem +
                                    "); moved it to " + aside.string() + " and started a new one");
            if (OpenFile(file, problem)) {
                path_ = file;
                return;
            }
        }
    }
    engine::Debug::LogError("analytics: cannot write " + file.string() + " (" + problem +
                            "); events of this run are kept in memory only");
    // path_ is left empty here, which is how callers can tell that events are in memory.
    OpenFile({}, problem);
}

void LocalAnalytics::NewAdEvent(AdAction action, AdType type, const std::string& network, const std::string& placement,
                                std::optional<int64_t> durationMs) {
    Record(AdActionName(action), AdTypeName(type), network, placement, durationMs);
}

void LocalAnalytics::Record(const std::string& action, const std::string& type, const std::string& network,
                            const std::string& placement, std::optional<int64_t> durationMs) {
    if (!db_) {
        engine::Debug::LogWarning("analytics: event \"" + action + " " + type +
                                  "\" dropped: Initialize has not been called");
        return;
    }
    // A statement that has been stepped must be reset before it accepts new bindings. Clearing
    // them keeps values of the previous event from carrying over.
    sqlite3_reset(insert_);
    sqlite3_clear_bindings(insert_);
    BindText(insert_, 1, UtcNow("%Y-%m-%dT%H:%M:%S", true));
    BindText(insert_, 2, action);
    BindText(insert_, 3, type);
    BindText(insert_, 4, network);
    BindText(insert_, 5, placement);
    // NULL keeps "no duration given" distinct from a measured duration of 0 ms.
    if (durationMs) sqlite3_bind_int64(insert_, 6, *durationMs);
    else sqlite3_bind_null(insert_, 6);
    const int rc = sqlite3_step(insert_);
    sqlite3_reset(insert_);
    if (rc != SQLITE_DONE) {
        engine::Debug::LogError(std::string("analytics: event \"") + action + " " + type +
                                "\" not recorded: " + sqlite3_errmsg(db_));
        return;
    }
    ++eventsRecorded_;
    // The count covers successful inserts of this object only, so trims follow the 100th, 200th
    // and so on. OpenFile has already trimmed once, so the table starts at no more than
    // kKeptEvents rows.
    if (eventsRecorded_ % kTrimEvery == 0) Trim();
}

// With a highest row id of 2100 the bound is 2100 - 2000 = 100, so rows 1 to 100 go and 101 to
// 2100 stay. With fewer rows the bound falls below the first id, and in an empty table max is
// NULL, so nothing is deleted.
void LocalAnalytics::Trim() {
    sqlite3_bind_int(trim_, 1, kKeptEvents);
    const int rc = sqlite3_step(trim_);
    sqlite3_reset(trim_);
    if (rc != SQLITE_DONE)
        engine::Debug::LogError(std::string("analytics: old events not dropped: ") + sqlite3_errmsg(db_));
}

// Starting a key that already has a timer discards the old one and its accumulated time.
void LocalAnalytics::StartTimer(const std::string& key) { timers_[key] = Timer{Now(), 0, false}; }

// A timer already paused is left alone; adding the stretch since startedAt again would count it
// twice.
void LocalAnalytics::PauseTimer(const std::string& key) {
    auto it = timers_.find(key);
    if (it == timers_.end() || it->second.paused) return;
    it->second.accumulated += Now() - it->second.startedAt;
    it->second.paused = true;
}

void LocalAnalytics::ResumeTimer(const std::string& key) {
    auto it = timers_.find(key);
    if (it == timers_.end() || !it->second.paused) return;
    it->second.startedAt = Now();
    it->second.paused = false;
}

// Started at 10.0, paused at 12.5, resumed at 20.0 and stopped at 21.0, a timer gives 2.5 + 1.0 =
// 3.5 seconds, returned as 3500. The entry is erased, so a second stop returns 0.
int64_t LocalAnalytics::StopTimer(const std::string& key) {
    auto it = timers_.find(key);
    if (it == timers_.end()) return 0;
    double seconds = it->second.accumulated;
    if (!it->second.paused) seconds += Now() - it->second.startedAt;
    timers_.erase(it);
    return static_cast<int64_t>(std::llround(seconds * 1000.0));
}

bool LocalAnalytics::TimerRunning(const std::string& key) const {
    auto it = timers_.find(key);
    return it != timers_.end() && !it->second.paused;
}

void LocalAnalytics::SubscribeMediationImpressions() {
    // A second subscription would record each impression twice.
    if (listening_) return;
    listening_ = true;
    // The feed offers no way to remove a listener, so this object must stay alive for as long as
    // impressions are published.
    runtime_.GetSubsystem<ImpressionFeed>().Listen(
        [this](const Impression& i) { Record("impression", i.adUnit, i.adNetwork, i.placement, std::nullopt); });
}

}  // namespace sdk

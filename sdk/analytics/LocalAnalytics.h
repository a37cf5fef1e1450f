#pragma once
// The analytics SDK of desktop runs: records advertisement events and
// impressions in analytics.sqlite in the persistent data folder and measures
// named timers on the frame loop's unscaled time.
//
// File: one table `events(time TEXT, action TEXT, ad_type TEXT, network TEXT,
// placement TEXT, duration INTEGER)`; time is UTC ISO-8601, duration whole
// milliseconds or NULL. Every event is committed when it is recorded, so the
// file can be read in the sqlite3 client while the game runs. Impressions the
// ad-mediation SDK reports (once listening is asked for) are rows with action
// "impression" and the ad unit as ad_type.
//
// The file is a queue, as the phone SDK's is before upload: it keeps the
// newest kKeptEvents events (and up to kTrimEvery more between trims), so a
// device that plays for months does not fill up with old events.
//
// Events recorded before Initialize are dropped with a warning, as the phone
// SDK does. A file that is not a usable database is moved aside to
// analytics.sqlite.corrupt-<UTC time> and a fresh one started; if no file can
// be written at all, events are kept in memory for the run and an error says
// so. Nothing here throws.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "engine/core/Subsystem.h"
#include "sdk/interfaces/AnalyticsSdk.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {
class Runtime;
}

namespace sdk {

class LocalAnalytics final : public engine::Subsystem, public AnalyticsSdk {
public:
    static constexpr const char* kFileName = "analytics.sqlite";
    static constexpr int kKeptEvents = 2000;
    static constexpr int kTrimEvery = 100;

    explicit LocalAnalytics(engine::Runtime& runtime);
    ~LocalAnalytics() override;
    LocalAnalytics(const LocalAnalytics&) = delete;
    LocalAnalytics& operator=(const LocalAnalytics&) = delete;

    static LocalAnalytics& Current();

    // AnalyticsSdk
    void Initialize() override;
    void NewAdEvent(AdAction action, AdType type, const std::string& network, const std::string& placement,
                    std::optional<int64_t> durationMs) override;
    void StartTimer(const std::string& key) override;
    void PauseTimer(const std::string& key) override;
    void ResumeTimer(const std::string& key) override;
    int64_t StopTimer(const std::string& key) override;
    void SubscribeMediationImpressions() override;

    int initializeCount() const { return initializeCount_; }
    bool initialised() const { return db_ != nullptr; }
    bool listeningToImpressions() const { return listening_; }
    // The file events go to; empty before Initialize and when kept in memory.
    const std::filesystem::path& path() const { return path_; }
    int eventsRecorded() const { return eventsRecorded_; }
    bool TimerRunning(const std::string& key) const;

private:
    struct Timer {
        double startedAt = 0;  // unscaled seconds; meaningful while running
        double accumulated = 0;
        bool paused = false;
    };

    void Record(const std::string& action, const std::string& type, const std::string& network,
                const std::string& placement, std::optional<int64_t> durationMs);
    bool OpenFile(const std::filesystem::path& file, std::string& problem);
    void Close();
    // Drops all but the newest kKeptEvents events.
    void Trim();
    double Now() const;

    engine::Runtime& runtime_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* trim_ = nullptr;
    std::filesystem::path path_;
    std::map<std::string, Timer> timers_;
    int initializeCount_ = 0;
    int eventsRecorded_ = 0;
    bool listening_ = false;
};

}  // namespace sdk

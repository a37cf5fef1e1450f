/*
 * Simulates install attribution locally: InitSDK stores the keys and a weak hold on the listener,
 * StartSDK settles the one result of the run, and ToListener queues it on SdkDispatcher. Deep
 * links take the same delayed path. InstallRecord keeps the install time in a JSON file, which is
 * what tells a first launch from later ones.
 */
#include "sdk/attribution/LocalAttribution.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "sdk/common/SdkDispatcher.h"

namespace sdk {

namespace fs = std::filesystem;

LocalAttribution::LocalAttribution(engine::Runtime& runtime) : runtime_(runtime) {}

LocalAttribution& LocalAttribution::Current() { return engine::Runtime::Current().GetSubsystem<LocalAttribution>(); }

// The caller must keep the listener alive, as only a weak pointer is stored. hasListener_ notes
// that one was passed and stays true after it is gone. A repeated call replaces keys and listener
// but does not allow a second start.
void LocalAttribution::InitSDK(const std::string& devKey, const std::string& appId,
                               std::shared_ptr<ConversionDataListener> listener) {
    devKey_ = devKey;
    appId_ = appId;
    hasListener_ = listener != nullptr;
    listener_ = listener;
    initialised_ = true;
    // Only the presence of the developer key is logged, not its value.
    if (debug_) Log("initSDK", "devKey " + std::string(devKey.empty() ? "missing" : "set") + ", appId " + appId);
}

// The weak pointer is copied when the call is queued, so a later InitSDK does not redirect it. It
// is locked at delivery, and a listener that is gone or was null is skipped silently.
template <class F>
void LocalAttribution::ToListener(F call) {
    runtime_.GetSubsystem<SdkDispatcher>().PostAfter(kConversionDelaySeconds, [weak = listener_, call] {
        if (auto listener = weak.lock()) call(*listener);
    });
}

void LocalAttribution::StartSDK() {
    if (!initialised_) {
        engine::Debug::LogError("attribution: StartSDK called before InitSDK; nothing is tracked");
        return;
    }
    if (started_) return;
    // Set before the key check, so a start without a key also counts and its failure is reported
    // once. A call before InitSDK returns earlier and can be repeated.
    started_ = true;
    if (devKey_.empty()) {
        engine::Debug::LogError("attribution: no developer key; installs are not attributed");
        ToListener([](ConversionDataListener& l) { l.onConversionDataFail("devKey is missing"); });
        return;
    }
    const std::string record = InstallRecord();
    if (debug_) Log("startSDK", "organic install");
    ToListener([record](ConversionDataListener& l) { l.onConversionDataSuccess(record); });
}

void LocalAttribution::OpenDeepLink(const std::string& link) {
    if (link.empty()) {
        ToListener([](ConversionDataListener& l) { l.onAppOpenAttributionFailure("the deep link is empty"); });
        return;
    }
    const std::string data = nlohmann::json{{"link", link}, {"af_dp", link}}.dump();
    ToListener([data](ConversionDataListener& l) { l.onAppOpenAttribution(data); });
}

// The install time survives runs in the data folder; a missing or unreadable
// record means this is the first launch (and a fresh record is written).
std::string LocalAttribution::InstallRecord() {
    const fs::path file = engine::Application::persistentDataPath() / kInstallFile;
    std::string installTime;
    bool firstLaunch = true;
    if (std::ifstream in(file); in) {
        // The false argument turns parse exceptions off: damaged JSON gives a discarded value,
        // which fails is_object and leads to a new record.
        const nlohmann::json stored = nlohmann::json::parse(in, nullptr, false);
        if (stored.is_object() && stored.contains("install_time") && stored["install_time"].is_string()) {
            installTime = stored["install_time"].get<std::string>();
            firstLaunch = false;
        }
    }
    if (firstLaunch) {
        const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        std::tm tm{};
        gmtime_r(&t, &tm);
        char buf[32];
        std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
        installTime = buf;
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        std::ofstream out(file);
        out << nlohmann::json{{"install_time", installTime}}.dump() << '\n';
        // A failed write only warns; this run still reports the new time as a first launch.
        if (!out) engine::Debug::LogWarning("attribution: could not store the install record in " + file.string());
    }
    return nlohmann::json{{"af_status", "Organic"},
                          {"af_message", "organic install"},
                          {"is_first_launch", firstLaunch},
                          {"install_time", installTime}}
        .dump();
}

// The line is kept in logLines_ even with debug off; only the engine log output depends on the
// flag.
void LocalAttribution::Log(const std::string& methodName, const std::string& text) {
    const std::string line = "attribution: " + methodName + ": " + text;
    logLines_.push_back(line);
    if (debug_) engine::Debug::Log(line);
}

}  // namespace sdk

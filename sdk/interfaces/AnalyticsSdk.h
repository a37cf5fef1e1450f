#pragma once
// The analytics SDK as the game uses it: start-up, advertisement events,
// named timers and listening to the ad-mediation SDK's impression data.
// Durations are whole milliseconds.

#include <cstdint>
#include <optional>
#include <string>

namespace sdk {

enum class AdAction { Show, FailedShow, Clicked, RewardReceived };
enum class AdType { Interstitial, RewardedVideo, Banner };

// Stable names, as stored in analytics records ("show", "rewarded_video").
const char* AdActionName(AdAction action);
const char* AdTypeName(AdType type);

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;

    // Takes its keys and options from the SDK's own settings.
    virtual void Initialize() = 0;

    virtual void NewAdEvent(AdAction action, AdType type, const std::string& network, const std::string& placement,
                            std::optional<int64_t> durationMs) = 0;

    // A timer measures the time it runs, without its paused stretches.
    virtual void StartTimer(const std::string& key) = 0;
    virtual void PauseTimer(const std::string& key) = 0;
    virtual void ResumeTimer(const std::string& key) = 0;
    // Ends the timer; 0 for a key with no timer.
    virtual int64_t StopTimer(const std::string& key) = 0;

    virtual void SubscribeMediationImpressions() = 0;
};

}  // namespace sdk

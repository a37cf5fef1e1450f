#pragma once
// The install-attribution SDK of desktop runs. Every install is organic: a
// short while after StartSDK the conversion-data listener (if one was given)
// receives the organic install record; a start without a developer key gets
// the failure callback instead. The first start in a data folder is the
// first launch; later runs report the stored install time.
//
// The SDK's log writes "attribution: <method>: <text>" lines, in debug mode
// only; every line is also kept in logLines() for checks.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "sdk/interfaces/AttributionSdk.h"

namespace engine {
class Runtime;
}

namespace sdk {

class LocalAttribution final : public engine::Subsystem, public AttributionSdk {
public:
    static constexpr const char* kInstallFile = "attribution-install.json";
    static constexpr double kConversionDelaySeconds = 0.5;

    explicit LocalAttribution(engine::Runtime& runtime);
    static LocalAttribution& Current();

    // AttributionSdk
    void SetIsDebug(bool debug) override { debug_ = debug; }
    void InitSDK(const std::string& devKey, const std::string& appId,
                 std::shared_ptr<ConversionDataListener> listener) override;
    void StartSDK() override;
    void Log(const std::string& methodName, const std::string& text) override;

    // A deep link that opened the game: app-open attribution, or its failure
    // for an empty link.
    void OpenDeepLink(const std::string& link);

    bool debug() const { return debug_; }
    bool initialised() const { return initialised_; }
    bool started() const { return started_; }
    const std::string& devKey() const { return devKey_; }
    const std::string& appId() const { return appId_; }
    bool hasListener() const { return hasListener_; }
    const std::vector<std::string>& logLines() const { return logLines_; }

private:
    template <class F>
    void ToListener(F call);
    std::string InstallRecord();

    engine::Runtime& runtime_;
    bool debug_ = false;
    bool initialised_ = false;
    bool started_ = false;
    bool hasListener_ = false;
    std::string devKey_;
    std::string appId_;
    std::weak_ptr<ConversionDataListener> listener_;
    std::vector<std::string> logLines_;
};

}  // namespace sdk

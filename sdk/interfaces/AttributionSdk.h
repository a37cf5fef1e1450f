#pragma once
// The install-attribution SDK as the game uses it: debug mode, start-up with
// the developer key and app id, and an optional listener for conversion data.
// Conversion data and attribution texts are JSON as the SDK sends them.

#include <memory>
#include <string>

namespace sdk {

// Callbacks arrive on the main thread some time after StartSDK.
class ConversionDataListener {
public:
    virtual ~ConversionDataListener() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

class AttributionSdk {
public:
    virtual ~AttributionSdk() = default;

    virtual void SetIsDebug(bool debug) = 0;
    // The SDK keeps only a weak hold on the listener: once the caller lets it
    // go, no more callbacks arrive. Null: no listener.
    virtual void InitSDK(const std::string& devKey, const std::string& appId,
                         std::shared_ptr<ConversionDataListener> listener) = 0;
    virtual void StartSDK() = 0;

    // The SDK's own log: written only in debug mode.
    virtual void Log(const std::string& methodName, const std::string& text) = 0;
};

}  // namespace sdk

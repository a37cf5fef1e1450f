#pragma once
// An ad-mediation SDK that writes down every call the game makes and passes
// it on to the local network, so a test sees both what was asked and what
// the network did with it. Calls read as "LoadBanner SMART BOTTOM",
// "LoadInterstitial", "IsRewardedVideoAvailable", ...

#include <string>
#include <string_view>
#include <vector>

#include "sdk/interfaces/AdMediationSdk.h"

namespace gateway_test {

class RecordingMediation final : public sdk::AdMediationSdk {
public:
    explicit RecordingMediation(sdk::AdMediationSdk& inner) : inner_(inner) {}

    std::vector<std::string> calls;
    int Count(std::string_view call) const;
    // The calls whose text starts with `prefix`, in order.
    std::vector<std::string> Starting(std::string_view prefix) const;

    void SetMetaData(const std::string& key, const std::string& value) override;
    void Init(const std::string& appKey, const std::vector<std::string>& adUnits) override;
    void ValidateIntegration() override;
    void SetClientSideCallbacks(bool enabled) override;
    sdk::MediationEvents& Events() override { return inner_.Events(); }
    void LoadBanner(sdk::BannerSize size, sdk::BannerPosition position) override;
    void HideBanner() override;
    void DisplayBanner() override;
    void DestroyBanner() override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() override;
    void ShowInterstitial() override;
    void ShowOfferwall() override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo() override;

private:
    sdk::AdMediationSdk& inner_;
};

}  // namespace gateway_test

#pragma once
// The ad-mediation SDK as the game uses it: start-up, banners, interstitials,
// rewarded videos, the offerwall and the 27 events it raises. A phone build
// puts the vendor SDK behind this interface; desktop runs use the local house
// ads of sdk/mediation.
//
// Every event is raised on the main thread, on a frame after the call that
// caused it; a caller may rely on no handler running inside its own call.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/interfaces/MediationEvents.h"

namespace sdk {

// The SDK's standard banner sizes: 320x50, 320x90, 300x250, and full width
// (50 high on phones, 90 on tablets).
enum class BannerSize : int32_t { Banner = 0, Large = 1, Rectangle = 2, Smart = 3 };
enum class BannerPosition : int32_t { Top = 0, Bottom = 1 };

// Game enumerations share these numbers; values outside them map to nothing,
// so a stray number from scene data requests no banner.
std::optional<BannerSize> BannerSizeFromValue(int32_t value);
std::optional<BannerPosition> BannerPositionFromValue(int32_t value);
const char* BannerSizeName(BannerSize size);
const char* BannerPositionName(BannerPosition position);

class AdMediationSdk {
public:
    virtual ~AdMediationSdk() = default;

    // Start-up. Meta-data must be set before Init to take effect.
    virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
    virtual void Init(const std::string& appKey, const std::vector<std::string>& adUnits) = 0;
    virtual void ValidateIntegration() = 0;
    virtual void SetClientSideCallbacks(bool enabled) = 0;

    // The SDK's events; subscribe by adding handlers.
    virtual MediationEvents& Events() = 0;

    // One banner at a time: loading another replaces it.
    virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;
    virtual void HideBanner() = 0;
    virtual void DisplayBanner() = 0;
    virtual void DestroyBanner() = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;

    virtual void ShowOfferwall() = 0;

    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo() = 0;
};

}  // namespace sdk

#pragma once
// What the local ad network shows, as plain state for a renderer to draw: at
// most one full-screen overlay (interstitial, rewarded video with its
// countdown, offerwall) and at most one banner at the top or bottom edge.
// HouseAdCanvas draws it: `overlay` over everything with its close button,
// a rewarded video's countdown from TimeLeft(), the banner at its edge; the
// player's taps go to LocalAdMediation::PressClose / PressAd / PressBanner /
// CompleteOffer.

#include <algorithm>
#include <optional>
#include <string>

#include "sdk/interfaces/AdMediationSdk.h"

namespace sdk {

enum class OverlayKind { Interstitial, RewardedVideo, Offerwall };

struct OverlayState {
    OverlayKind kind = OverlayKind::Interstitial;
    std::string creative;    // key of the house ad's art, e.g. "house/interstitial"
    float duration = 0.f;    // seconds it plays (a rewarded video's countdown)
    float elapsed = 0.f;     // unscaled seconds since it opened
    bool completed = false;  // a rewarded video's countdown has run out

    float TimeLeft() const { return std::max(0.f, duration - elapsed); }
};

struct BannerState {
    BannerSize size = BannerSize::Banner;
    BannerPosition position = BannerPosition::Bottom;
    bool visible = true;
    bool fullWidth = false;  // smart banners span the screen
    int widthDp = 320;       // ignored when fullWidth
    int heightDp = 50;
    std::string creative;
};

struct HouseAdView {
    std::optional<OverlayState> overlay;
    std::optional<BannerState> banner;
};

}  // namespace sdk

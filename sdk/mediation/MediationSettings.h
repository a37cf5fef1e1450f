#pragma once
// Timings and behaviour of the local ad network. Times are unscaled seconds.

#include <string>

namespace sdk {

struct MediationSettings {
    double interstitialLoadSeconds = 0.5;  // from a load request to ready
    double bannerLoadSeconds = 0.25;
    double rewardedReloadSeconds = 0.5;  // after a rewarded video closes
    double retrySeconds = 5.0;           // next try after a rewarded video got no fill
    float interstitialSeconds = 3.0f;    // an interstitial closes itself after this (auto-close)
    float rewardedSeconds = 5.0f;        // a rewarded video's countdown
    float offerwallSeconds = 4.0f;
    int creditsPerOffer = 10;
    // Headless runs have nobody to press close: overlays close themselves
    // when their time is up (a rewarded video as soon as its countdown ends).
    bool autoClose = true;
    // Draw the view with the user interface (HouseAdCanvas), made at Init.
    bool drawOnScreen = true;
    std::string networkName = "house";  // the network named in impression data
};

}  // namespace sdk

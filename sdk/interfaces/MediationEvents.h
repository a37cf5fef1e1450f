#pragma once
// The 27 events of the ad-mediation SDK and what they carry.

#include <map>
#include <string>
#include <variant>

#include "sdk/interfaces/SdkEvent.h"

namespace sdk {

// A failure reported by the SDK. An empty description means the SDK gave none.
struct AdError {
    int code = 0;
    std::string description;
};

// The reward a rewarded-video placement grants.
struct AdPlacement {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
};

// Offerwall credits, keyed "credits", "totalCredits", "totalCreditsFlag".
using CreditValue = std::variant<int, bool, std::string>;
using OfferwallCredits = std::map<std::string, CreditValue>;

struct MediationEvents {
    SdkEvent<> interstitialAdReady;
    SdkEvent<AdError> interstitialAdLoadFailed;
    SdkEvent<> interstitialAdShowSucceeded;
    SdkEvent<AdError> interstitialAdShowFailed;
    SdkEvent<> interstitialAdClicked;
    SdkEvent<> interstitialAdOpened;
    SdkEvent<> interstitialAdClosed;

    SdkEvent<> bannerAdLoaded;
    SdkEvent<AdError> bannerAdLoadFailed;
    SdkEvent<> bannerAdClicked;
    SdkEvent<> bannerAdScreenPresented;
    SdkEvent<> bannerAdScreenDismissed;
    SdkEvent<> bannerAdLeftApplication;

    SdkEvent<> offerwallClosed;
    SdkEvent<> offerwallOpened;
    SdkEvent<AdError> offerwallShowFailed;
    SdkEvent<OfferwallCredits> offerwallAdCredited;
    SdkEvent<AdError> getOfferwallCreditsFailed;
    SdkEvent<bool> offerwallAvailable;

    SdkEvent<> rewardedVideoAdOpened;
    SdkEvent<AdPlacement> rewardedVideoAdClicked;
    SdkEvent<> rewardedVideoAdClosed;
    SdkEvent<bool> rewardedVideoAvailabilityChanged;
    SdkEvent<> rewardedVideoAdStarted;
    SdkEvent<> rewardedVideoAdEnded;
    SdkEvent<AdPlacement> rewardedVideoAdRewarded;
    SdkEvent<AdError> rewardedVideoAdShowFailed;
};

}  // namespace sdk

/*
 * Each SDK call first appends a line of text to one shared list and then goes unchanged to the
 * wrapped SDK, whose result is returned. Recording comes first, so a call made from inside the
 * forwarded one would be listed after its cause. The two query methods read that list without
 * altering it, and tests clear it directly when they want a fresh start.
 */
#include "tests/game/ads/gateway/RecordingMediation.h"

#include <algorithm>

namespace gateway_test {

// Compares whole texts: "LoadBanner" does not count "LoadBanner SMART BOTTOM", for which
// Starting("LoadBanner") is the way.
int RecordingMediation::Count(std::string_view call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

std::vector<std::string> RecordingMediation::Starting(std::string_view prefix) const {
    std::vector<std::string> found;
    for (const std::string& c : calls)
        if (c.starts_with(prefix)) found.push_back(c);
    return found;
}

void RecordingMediation::SetMetaData(const std::string& key, const std::string& value) {
    // Only the key is recorded, so a test cannot tell from the list which value was set.
    calls.push_back("SetMetaData " + key);
    inner_.SetMetaData(key, value);
}
void RecordingMediation::Init(const std::string& appKey, const std::vector<std::string>& adUnits) {
    calls.push_back("Init");
    inner_.Init(appKey, adUnits);
}
void RecordingMediation::ValidateIntegration() {
    calls.push_back("ValidateIntegration");
    inner_.ValidateIntegration();
}
void RecordingMediation::SetClientSideCallbacks(bool enabled) {
    calls.push_back("SetClientSideCallbacks");
    inner_.SetClientSideCallbacks(enabled);
}
void RecordingMediation::LoadBanner(sdk::BannerSize size, sdk::BannerPosition position) {
    // The size comes before the edge, separated by single spaces; tests compare this text
    // literally.
    calls.push_back(std::string("LoadBanner ") + sdk::BannerSizeName(size) + " " + sdk::BannerPositionName(position));
    inner_.LoadBanner(size, position);
}
void RecordingMediation::HideBanner() {
    calls.push_back("HideBanner");
    inner_.HideBanner();
}
void RecordingMediation::DisplayBanner() {
    calls.push_back("DisplayBanner");
    inner_.DisplayBanner();
}
void RecordingMediation::DestroyBanner() {
    calls.push_back("DestroyBanner");
    inner_.DestroyBanner();
}
void RecordingMediation::LoadInterstitial() {
    calls.push_back("LoadInterstitial");
    inner_.LoadInterstitial();
}
bool RecordingMediation::IsInterstitialReady() {
    // Questions are recorded like commands, so each poll for readiness adds another entry.
    calls.push_back("IsInterstitialReady");
    return inner_.IsInterstitialReady();
}
void RecordingMediation::ShowInterstitial() {
    calls.push_back("ShowInterstitial");
    inner_.ShowInterstitial();
}
void RecordingMediation::ShowOfferwall() {
    calls.push_back("ShowOfferwall");
    inner_.ShowOfferwall();
}
bool RecordingMediation::IsRewardedVideoAvailable() {
    calls.push_back("IsRewardedVideoAvailable");
    return inner_.IsRewardedVideoAvailable();
}
void RecordingMediation::ShowRewardedVideo() {
    calls.push_back("ShowRewardedVideo");
    inner_.ShowRewardedVideo();
}

}  // namespace gateway_test

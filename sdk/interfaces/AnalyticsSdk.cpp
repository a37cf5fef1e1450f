// Record names shared by every implementation.

#include "sdk/interfaces/AnalyticsSdk.h"

namespace sdk {

// LocalAnalytics writes these strings to the action column, so renaming one would split stored
// rows between two names.
const char* AdActionName(AdAction action) {
    switch (action) {
        case AdAction::Show: return "show";
        case AdAction::FailedShow: return "failed_show";
        case AdAction::Clicked: return "clicked";
        case AdAction::RewardReceived: return "reward_received";
    }
    return "?";
}

// The same holds for ad_type, where impressions store their ad unit instead.
const char* AdTypeName(AdType type) {
    switch (type) {
        case AdType::Interstitial: return "interstitial";
        case AdType::RewardedVideo: return "rewarded_video";
        case AdType::Banner: return "banner";
    }
    return "?";
}

}  // namespace sdk

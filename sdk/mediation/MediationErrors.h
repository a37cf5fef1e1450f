#pragma once
// Error codes of the local ad network, after the codes phone SDKs use.

namespace sdk::mediation_error {

constexpr int kNotInitialised = 508;  // Init not called, failed, or the ad unit not initialised
constexpr int kNoFill = 509;          // no ad to show
constexpr int kNoInternet = 520;
constexpr int kAdShowing = 1036;  // another full-screen ad is on screen

}  // namespace sdk::mediation_error

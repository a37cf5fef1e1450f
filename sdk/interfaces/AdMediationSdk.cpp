// Banner value mappings shared by every implementation.

#include "sdk/interfaces/AdMediationSdk.h"

namespace sdk {

// The range check relies on the enumerators running from 0 to Smart without gaps: 3 gives Smart,
// while -1 and 4 give nullopt.
std::optional<BannerSize> BannerSizeFromValue(int32_t value) {
    if (value < 0 || value > static_cast<int32_t>(BannerSize::Smart)) return std::nullopt;
    return static_cast<BannerSize>(value);
}

std::optional<BannerPosition> BannerPositionFromValue(int32_t value) {
    if (value < 0 || value > static_cast<int32_t>(BannerPosition::Bottom)) return std::nullopt;
    return static_cast<BannerPosition>(value);
}

const char* BannerSizeName(BannerSize size) {
    switch (size) {
        case BannerSize::Banner: return "BANNER";
        case BannerSize::Large: return "LARGE";
        case BannerSize::Rectangle: return "RECTANGLE";
        case BannerSize::Smart: return "SMART";
    }
    // Reached only by a value cast from outside the enumerators.
    return "?";
}

// Every value other than Top reads as "BOTTOM".
const char* BannerPositionName(BannerPosition position) { return position == BannerPosition::Top ? "TOP" : "BOTTOM"; }

}  // namespace sdk

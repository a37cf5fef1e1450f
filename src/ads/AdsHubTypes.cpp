/*
 * Registers the mediation library's types before this library's own: the hub with its two banner
 * enums, the analytics starter and the splash.
 */
#include "src/ads/AdsHubTypes.h"

#include "engine/core/TypeBuilder.h"
#include "sdk/mediation/MediationTypes.h"
#include "src/ads/GAManager.h"
#include "src/ads/KXutils.h"
#include "src/ads/LoadingSplash.h"

LD_DEFINE_TYPES(DefineAdsHubTypes, GAManager, KXutils::Bannertype, KXutils::BannerPos, KXutils, LoadingSplash);

void RegisterAdsHubTypes(engine::TypeRegistry& registry) {
    sdk::RegisterMediationTypes(registry);
    DefineAdsHubTypes(registry);
}

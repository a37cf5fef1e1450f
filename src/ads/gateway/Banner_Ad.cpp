/*
 * Requests a banner directly from the mediation SDK, but removes and hides it through the hub.
 * Without a live hub a request therefore still goes out, while destroying and hiding do nothing.
 */
#include "src/ads/gateway/Banner_Ad.h"

#include "engine/core/TypeBuilder.h"
#include "src/ads/KXutils.h"
#include "src/ads/adapters/SdkAdapters.h"

LD_ENUM(Banner_Ad::Banner_Type, {{"BANNER", Banner_Ad::Banner_Type::BANNER},
                                 {"LARGE", Banner_Ad::Banner_Type::LARGE},
                                 {"RECTANGLE", Banner_Ad::Banner_Type::RECTANGLE},
                                 {"SMART", Banner_Ad::Banner_Type::SMART}});
LD_ENUM(Banner_Ad::Banner_Position,
        {{"TOP", Banner_Ad::Banner_Position::TOP}, {"BOTTOM", Banner_Ad::Banner_Position::BOTTOM}});

LD_COMPONENT(Banner_Ad) {
    t.Field("banner_type", &Banner_Ad::banner_type);
    t.Field("banner_position", &Banner_Ad::banner_position);
    t.Method("Show_Banner_Ad", &Banner_Ad::Show_Banner_Ad);
    t.Method("Destroy_Banner_Ad", &Banner_Ad::Destroy_Banner_Ad);
    t.Method("Hide_Banner_Ad", &Banner_Ad::Hide_Banner_Ad);
}

void Banner_Ad::Awake() { Show_Banner_Ad(); }

void Banner_Ad::OnEnable() {
    Destroy_Banner_Ad();
    Invoke("Show_Banner_Ad", kReshowDelay);
}

void Banner_Ad::Show_Banner_Ad() {
    // Both settings cross to the SDK by number, so the enumerators here must keep the values that
    // these two conversions expect; renumbering one would request a different banner or none. A
    // number the conversion does not know comes back empty and ends the request at the check
    // below.
    const auto size = sdk::BannerSizeFromValue(static_cast<int32_t>(banner_type));
    const auto position = sdk::BannerPositionFromValue(static_cast<int32_t>(banner_position));
    if (!size || !position) return;
    SdkAdapters::Mediation().LoadBanner(*size, *position);
}

void Banner_Ad::Destroy_Banner_Ad() {
    if (KXutils* hub = KXutils::instance.get()) hub->destroyBannerAD();
}

void Banner_Ad::Hide_Banner_Ad() {
    if (KXutils* hub = KXutils::instance.get()) hub->hideBannerAD();
}

#pragma once
// A banner advertisement of its own size and screen edge, requested when its
// scene object enters the scene and again each time it is enabled.
//
// Entering a scene it asks for a banner (Awake), then, being enabled, drops
// whatever banner there is and asks again 0.01 s later: the ad network keeps
// one banner at a time, so the last Banner_Ad enabled decides what shows.
// Loading goes straight to the ad-mediation SDK with this object's two
// fields; destroying and hiding go through the SDK hub.

#include <cstdint>

#include "engine/core/Behaviour.h"

class Banner_Ad : public engine::Behaviour {
public:
    enum class Banner_Type : int32_t { BANNER = 0, LARGE = 1, RECTANGLE = 2, SMART = 3 };
    enum class Banner_Position : int32_t { TOP = 0, BOTTOM = 1 };

    // Scene data; a value outside its enumeration requests no banner.
    Banner_Type banner_type = Banner_Type::BANNER;
    Banner_Position banner_position = Banner_Position::TOP;

    void Show_Banner_Ad();
    void Destroy_Banner_Ad();
    void Hide_Banner_Ad();

    void Awake() override;
    void OnEnable() override;

    // From an enable to the banner asked for again.
    static constexpr float kReshowDelay = 0.01f;
};

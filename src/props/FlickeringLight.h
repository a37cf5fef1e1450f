#pragma once
// A flickering lamp: in every physics step its 2D light takes a random
// intensity between minIntensity and maxIntensity (either may be the larger)
// and the colour lightColor.

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace engine {
class Light2D;
}

class FlickeringLight : public engine::Behaviour {
public:
    engine::Ref<engine::Light2D> lt;  // scene data
    engine::Color lightColor{1.0f, 0.92f, 0.016f, 1.0f};
    float minIntensity = 8.0f;
    float maxIntensity = 3.0f;
    float originalRange = 0.0f;  // kept for the scene; unused

    void Start() override;
    void FixedUpdate() override;
};

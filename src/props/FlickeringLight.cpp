/*
 * Rewrites a light's intensity and colour in each physics step, so a changed range or lightColor
 * shows from the next step on.
 */
#include "src/props/FlickeringLight.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Light2D.h"
#include "src/game/SceneRefs.h"

LD_COMPONENT(FlickeringLight) {
    t.Field("lt", &FlickeringLight::lt);
    t.Field("lightColor", &FlickeringLight::lightColor);
    t.Field("minIntensity", &FlickeringLight::minIntensity);
    t.Field("maxIntensity", &FlickeringLight::maxIntensity);
    t.Field("originalRange", &FlickeringLight::originalRange);
}

void FlickeringLight::Start() {
    engine::Debug::Log("LightFlicker on!", this);
    Required(LD_FIELD(*this, lt));  // reported once; no flicker without it
}

void FlickeringLight::FixedUpdate() {
    engine::Light2D* light = lt.get();
    // Tested in every step, so a missing light just means no flicker.
    if (!light) return;
    // The defaults, 8 and 3, give intensities from 3 to 8.
    light->intensity = engine::Random::Range(minIntensity, maxIntensity);
    light->color = lightColor;
}

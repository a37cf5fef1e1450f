/*
 * Adds up frame time and turns its share of `seconds` into the right anchor of the fill, once at
 * start and then on every update.
 */
#include "src/ads/LoadingSplash.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

void LoadingSplash::Start() { ShowProgress(); }

void LoadingSplash::Update() {
    elapsed_ += engine::Time::deltaTime();
    ShowProgress();
}

float LoadingSplash::Progress() const {
    // A zero or negative duration counts as finished, which also keeps the division below away
    // from zero.
    if (seconds <= 0.0f) return 1.0f;
    return std::clamp(elapsed_ / seconds, 0.0f, 1.0f);
}

void LoadingSplash::ShowProgress() {
    if (!progressFill) return;
    // With a left anchor of 0.2 and half the time gone, the right anchor is 0.2 + 0.8 * 0.5 = 0.6.
    progressFill->anchorMax.x = progressFill->anchorMin.x + (1.0f - progressFill->anchorMin.x) * Progress();
}

LD_COMPONENT(LoadingSplash) {
    t.Field("progressFill", &LoadingSplash::progressFill);
    t.Field("seconds", &LoadingSplash::seconds);
}

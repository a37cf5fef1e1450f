#pragma once
// Sizes the main camera from the screen's aspect ratio on every pass of the
// immediate-mode interface, so that the visible width stays 8 world units.
//
// Aspects are clamped into [0.5, 2] first: screens wider than twice their
// height, or narrower than half of it, get the size of exactly 2 or 0.5
// (2 and 8). Without a main camera it logs an error once and waits for one.

#include "engine/core/Behaviour.h"

class CamAspectRatioFit : public engine::Behaviour {
public:
    void OnGUI() override;

private:
    bool reportedMissingCamera_ = false;
};

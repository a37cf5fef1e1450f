/*
 * Recomputes the main camera's size from the current screen on each GUI pass, so a resized or
 * rotated screen is picked up without any event.
 */
#include "src/camera/CamAspectRatioFit.h"

#include "engine/core/Debug.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

LD_COMPONENT(CamAspectRatioFit) {}

void CamAspectRatioFit::OnGUI() {
    engine::Camera* main = engine::Camera::main();
    if (!main) {
        if (!reportedMissingCamera_)
            engine::Debug::LogError("CamAspectRatioFit on " + name() + " finds no main camera; nothing is sized.",
                                    this);
        reportedMissingCamera_ = true;
        return;
    }
    float a = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    a = engine::Mathf::Clamp(a, 0.5f, 2.0f);
    // orthographicSize is half the visible height, so 4 / a keeps the half width at 4: an aspect
    // of 0.8 gives size 5, a view 10 units high and 8 wide.
    main->orthographicSize = 2.0f / a * 2.0f;
}

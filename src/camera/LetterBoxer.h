#pragma once
// Keeps a designed aspect ratio on any screen: shrinks its camera's viewport
// rectangle to the largest centred one of that aspect, and adds a matte
// camera, drawn before every other, whose solid colour fills the bars.
//
// The matte camera ("Letter Boxer Camera", depth -100, renders no layers) is
// made once, when the component wakes; any camera already at depth -100 is
// reported, since it would draw in the matte's place. The rectangle follows
// the screen every frame while `onUpdate` is set. Aspect fields below 1 are
// raised to 1 with a warning when the component wakes, so the target aspect
// is always finite and positive. With `pillarboxOnly` a screen narrower than
// the target keeps the whole screen (a portrait game on a tall phone fits
// its width instead) and only wider screens get bars, at the sides.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

class LetterBoxer : public engine::Behaviour {
public:
    // Which pair of fields gives the target aspect.
    enum class ReferenceMode : int32_t { DesignedAspectRatio = 0, OrginalResolution = 1 };

    engine::Color matteColor = engine::Color::Black();
    ReferenceMode referenceMode = ReferenceMode::DesignedAspectRatio;
    float x = 16;  // aspect ratio x : y
    float y = 9;
    float width = 960;  // reference resolution, pixels
    float height = 540;
    bool onAwake = true;
    bool onUpdate = true;
    bool pillarboxOnly = false;                     // no bars above and below on narrower screens
    engine::Ref<engine::Camera> cam;                // the camera of this object, fetched on waking
    engine::Ref<engine::Camera> letterBoxerCamera;  // the matte camera this component made

    // Fits `cam`'s viewport rectangle to the screen: bars above and below on
    // screens narrower than the target aspect (unless `pillarboxOnly`), left
    // and right on wider ones.
    void PerformSizing();

    void Awake() override;
    void Update() override;

private:
    void AddLetterBoxingCamera();
    void RaiseToOne(float& value, const char* field);
    bool reportedMissingCamera_ = false;
};

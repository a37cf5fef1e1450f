/*
 * Awake makes the aspect fields usable, fetches the camera, adds the matte camera and, with
 * onAwake, sizes the viewport; Update repeats only the sizing while onUpdate is set. PerformSizing
 * compares the screen's aspect with the target and writes a rectangle in fractions of the screen
 * to cam. The matte camera is set up once and the sizing does not touch it.
 */
#include "src/camera/LetterBoxer.h"

#include <sstream>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Screen.h"

LD_ENUM(LetterBoxer::ReferenceMode, {{"DesignedAspectRatio", LetterBoxer::ReferenceMode::DesignedAspectRatio},
                                     {"OrginalResolution", LetterBoxer::ReferenceMode::OrginalResolution}});

LD_COMPONENT(LetterBoxer) {
    t.Field("matteColor", &LetterBoxer::matteColor);
    t.Field("referenceMode", &LetterBoxer::referenceMode);
    t.Field("x", &LetterBoxer::x);
    t.Field("y", &LetterBoxer::y);
    t.Field("width", &LetterBoxer::width);
    t.Field("height", &LetterBoxer::height);
    t.Field("onAwake", &LetterBoxer::onAwake);
    t.Field("onUpdate", &LetterBoxer::onUpdate);
    t.Field("pillarboxOnly", &LetterBoxer::pillarboxOnly);
    t.Field("cam", &LetterBoxer::cam);
    t.Field("letterBoxerCamera", &LetterBoxer::letterBoxerCamera);
    t.Method("PerformSizing", &LetterBoxer::PerformSizing);
}

void LetterBoxer::Awake() {
    // The fields are raised before any sizing because PerformSizing divides by y or height. They
    // are checked only here, so values set later reach that division as they are.
    RaiseToOne(x, "x");
    RaiseToOne(y, "y");
    RaiseToOne(width, "width");
    RaiseToOne(height, "height");
    cam = GetComponent<engine::Camera>();
    AddLetterBoxingCamera();
    if (onAwake) PerformSizing();
}

void LetterBoxer::Update() {
    if (onUpdate) PerformSizing();
}

void LetterBoxer::RaiseToOne(float& value, const char* field) {
    // Also catches NaN, which compares false with everything.
    if (value >= 1.0f) return;
    std::ostringstream text;
    // The text is built before the value is replaced, so the warning shows the rejected number.
    text << "LetterBoxer on " << name() << ": " << field << " " << value << " is below 1; using 1.";
    engine::Debug::LogWarning(text.str(), this);
    value = 1.0f;
}

void LetterBoxer::AddLetterBoxingCamera() {
    // The scan runs before the matte camera exists, so the matte's own depth of -100 is not
    // reported.
    for (const engine::Camera* c : engine::Camera::allCameras())
        if (c->depth == -100.0f)
            engine::Debug::LogError(
                "Found " + c->name() +
                    " with a depth of -100. Will cause letter boxing issues. Please increase it's depth.",
                c);

    engine::GameObject* go = engine::GameObject::Create("Letter Boxer Camera");
    engine::Camera* matte = go->AddComponent<engine::Camera>();
    // The colour is handed over only here; changing matteColor afterwards does not recolour the
    // bars.
    matte->backgroundColor = matteColor;
    // With no layers to draw, the clear to the solid colour is this camera's whole output, so it
    // needs neither a far view nor HDR or anti-aliasing.
    matte->cullingMask = engine::LayerMask::Nothing();
    matte->depth = -100;
    matte->farClipPlane = 1;
    matte->useOcclusionCulling = false;
    matte->allowHDR = false;
    matte->allowMSAA = false;
    matte->clearFlags = engine::CameraClearFlags::SolidColor;
    letterBoxerCamera = matte;
}

void LetterBoxer::PerformSizing() {
    if (!cam) {
        // Update can reach this point every frame; the flag keeps the error to one per component.
        if (!reportedMissingCamera_)
            engine::Debug::LogError("LetterBoxer on " + name() + " has no camera on its object; no letter boxing.",
                                    this);
        reportedMissingCamera_ = true;
        return;
    }
    const float target = referenceMode == ReferenceMode::OrginalResolution ? width / height : x / y;
    const float screenAspect =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    // Below 1 the screen is narrower than the target. A 1080 by 1920 screen against 16:9 gives
    // 0.5625 / 1.7778, about 0.316: the view takes 0.316 of the height and starts at 0.342.
    const float s = screenAspect / target;
    if (s < 1.0f) {
        // The full rectangle is written out, not skipped, so that side bars from an earlier, wider
        // screen go away.
        cam->rect = pillarboxOnly ? engine::Rect{0, 0, 1, 1} : engine::Rect{0, (1.0f - s) * 0.5f, 1, s};
    } else {
        // A 2:1 screen against 16:9 gives s 1.125, so w is about 0.889 with a bar of 0.056 on each
        // side. An exact match also comes here and yields the full screen.
        const float w = 1.0f / s;
        cam->rect = {(1.0f - w) * 0.5f, 0, w, 1};
    }
}

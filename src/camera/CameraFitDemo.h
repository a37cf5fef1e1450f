#pragma once
// Drives the camera-fit scene: shows one of its views (a camera with one
// sizing component, and what that camera looks at) at a time, switched by
// the keys 1 to 9, and labels the screen with the live fit.
//
// The views wake only when first shown, so a sizing component that acts
// once (before its first frame) fits the screen of the moment its view is
// first chosen. Runs before every other component, so the views that are not
// shown never wake at the scene load.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class CameraFitDemo : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> views;  // key 1 shows views[0], and so on
    int startView = 0;                                   // index into views
    int labelFontSize = 28;

    // Activates views[index] and deactivates the others; an index outside
    // the list changes nothing.
    void Show(int index);
    int shown() const { return shown_; }

    void Awake() override;
    void Update() override;
    void OnGUI() override;

private:
    int shown_ = -1;
};

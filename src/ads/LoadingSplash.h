#pragma once
// The loading scene's progress bar: fills its bar from empty to full over
// the seconds before the SDK hub loads the next scene.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

class LoadingSplash : public engine::Behaviour {
public:
    // The bar's fill, anchored to the bar's left edge; its right anchor
    // follows the progress.
    engine::Ref<engine::RectTransform> progressFill;
    float seconds = 3.0f;  // the hub's delay before the next scene

    void Start() override;
    void Update() override;
    // 0 at the first frame, 1 when the next scene is due.
    float Progress() const;

private:
    void ShowProgress();

    float elapsed_ = 0.0f;
};

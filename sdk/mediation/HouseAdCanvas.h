#pragma once
// Draws the local ad network's view (HouseAdView) with the user interface: a
// full-screen overlay card with its close button, the rewarded video's
// countdown and the offerwall's offer button, and the banner at its edge.
// Taps go back to the network (close, the ad itself, the offer, the banner).
//
// The network creates one on Init, on an object that survives scene loads;
// it only mirrors the view state each frame, so headless runs and tests
// behave the same with or without it. Sizes are in the canvas's reference
// units (1080 x 1920 portrait, scaled by the tighter side), 3 per dp.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace sdk {

class HouseAdCanvas : public engine::Behaviour {
public:
    static constexpr float kUnitsPerDp = 3.0f;

    void Awake() override;
    void LateUpdate() override;

    // The parts, for checks and screenshots.
    engine::GameObject* overlay() const { return overlay_.get(); }
    engine::GameObject* banner() const { return banner_.get(); }
    engine::Text* headline() const { return headline_.get(); }
    engine::Text* countdown() const { return countdown_.get(); }
    engine::GameObject* closeButton() const { return close_.get(); }
    engine::GameObject* offerButton() const { return offer_.get(); }

private:
    void Mirror();
    void MirrorView();

    engine::Ref<engine::GameObject> overlay_;
    engine::Ref<engine::Image> card_;
    engine::Ref<engine::Text> headline_;
    engine::Ref<engine::Text> body_;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::GameObject> close_;
    engine::Ref<engine::GameObject> offer_;
    engine::Ref<engine::GameObject> banner_;
    engine::Ref<engine::RectTransform> bannerRect_;
    bool bannerMoved_ = false;
};

}  // namespace sdk

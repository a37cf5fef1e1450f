#pragma once
// Slides its user-interface object in from StartPoint to EndPoint every time
// the object is shown (the coin panel), and back to StartPoint on request.
//
// A new slide replaces a running one, so showing the object again while it
// still slides starts over from StartPoint instead of two tweens fighting.

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "src/game/SceneRefs.h"

class CoinPanelActivateTween : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::GameObject> StartPoint;
    engine::Ref<engine::GameObject> EndPoint;
    float dur = 0.75f;
    engine::Ease tweening = engine::kDefaultEase;

    // Bound in the scene: slides the object back to StartPoint from where it is.
    void RevtoStart();

    void OnEnable() override;

    // The slides of this and of the shop: ends `running` and tweens `t` to
    // the position of `marker`. A missing marker is logged by its field name
    // and nothing moves.
    static void SlideTo(engine::Transform& t, const SceneField<engine::GameObject>& marker, float duration,
                        engine::Ease ease, engine::Tween& running);
    // Places `t` at the position of `marker` (when it is set; else logs).
    static void PlaceAt(engine::Transform& t, const SceneField<engine::GameObject>& marker);

private:
    engine::Tween slide_;
};

/*
 * Moves a panel between two marker objects with a single position tween. OnEnable jumps to
 * StartPoint and slides to EndPoint; RevtoStart slides back from wherever the panel is. The two
 * static helpers take the transform and tween as arguments, so ShopManager runs its own slide
 * through them.
 */
#include "src/ui/CoinPanelActivateTween.h"

#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tweens.h"
#include "src/game/SceneRefs.h"

LD_COMPONENT(CoinPanelActivateTween) {
    t.Field("StartPoint", &CoinPanelActivateTween::StartPoint);
    t.Field("EndPoint", &CoinPanelActivateTween::EndPoint);
    t.Field("dur", &CoinPanelActivateTween::dur);
    t.Field("tweening", &CoinPanelActivateTween::tweening);
    t.Method("RevtoStart", &CoinPanelActivateTween::RevtoStart);
}

void CoinPanelActivateTween::SlideTo(engine::Transform& t, const SceneField<engine::GameObject>& marker, float duration,
                                     engine::Ease ease, engine::Tween& running) {
    // Killed before the marker is looked up, so a missing marker also stops the slide in progress.
    running.Kill();
    if (const engine::GameObject* target = Required(marker))
        running = engine::Tweens::Move(t, target->transform().position(), duration).SetEase(ease);
}

void CoinPanelActivateTween::PlaceAt(engine::Transform& t, const SceneField<engine::GameObject>& marker) {
    if (const engine::GameObject* at = Required(marker)) t.SetPosition(at->transform().position());
}

void CoinPanelActivateTween::OnEnable() {
    PlaceAt(transform(), LD_FIELD(*this, StartPoint));
    SlideTo(transform(), LD_FIELD(*this, EndPoint), dur, tweening, slide_);
}

void CoinPanelActivateTween::RevtoStart() { SlideTo(transform(), LD_FIELD(*this, StartPoint), dur, tweening, slide_); }

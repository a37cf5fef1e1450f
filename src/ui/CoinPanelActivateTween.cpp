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

void CoinPanelActivateTween::SlideTo(engine::Transform& t, const engine::Ref<engine::GameObject>& marker,
                                     std::string_view field, float duration, engine::Ease ease,
                                     engine::Tween& running) {
    running.Kill();
    if (const engine::GameObject* target = Required(marker, field))
        running = engine::Tweens::Move(t, target->transform().position(), duration).SetEase(ease);
}

void CoinPanelActivateTween::PlaceAt(engine::Transform& t, const engine::Ref<engine::GameObject>& marker,
                                     std::string_view field) {
    if (const engine::GameObject* at = Required(marker, field)) t.SetPosition(at->transform().position());
}

void CoinPanelActivateTween::OnEnable() {
    PlaceAt(transform(), StartPoint, "CoinPanelActivateTween.StartPoint");
    SlideTo(transform(), EndPoint, "CoinPanelActivateTween.EndPoint", dur, tweening, slide_);
}

void CoinPanelActivateTween::RevtoStart() {
    SlideTo(transform(), StartPoint, "CoinPanelActivateTween.StartPoint", dur, tweening, slide_);
}

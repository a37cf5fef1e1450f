/*
 * Fades a graphic's alpha from 0 to 1 on each activation and then runs the onFaded bindings.
 * Hiding the object kills the tween in fade_.
 */
#include "src/ui/ScreenFade.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tweens.h"

LD_COMPONENT(ScreenFade) {
    t.Field("graphic", &ScreenFade::graphic);
    t.Field("duration", &ScreenFade::duration);
    t.Field("onFaded", &ScreenFade::onFaded);
}

void ScreenFade::OnEnable() {
    if (!graphic) graphic = GetComponent<engine::Graphic>();
    // The tween may finish after this object is gone; the Ref tells, where a raw pointer would
    // dangle.
    const engine::Ref<ScreenFade> self(this);
    const auto faded = [self] {
        if (self) self->onFaded.Invoke();
    };
    engine::Graphic* g = graphic.get();
    if (!g) {
        // Nothing to fade: the bindings still run, after the same time.
        fade_ = engine::Tweens::To<float>([] { return 0.0f; }, [](float) {}, 1.0f, duration)
                    .SetTarget(this)
                    .OnComplete(faded);
        return;
    }
    // The last fade left alpha at 1, so it is reset before each new one.
    g->color.a = 0.0f;
    fade_ = engine::Tweens::Field(*g, &engine::Graphic::color, engine::Color{g->color.r, g->color.g, g->color.b, 1.0f},
                                  duration)
                .SetTarget(this)
                .OnComplete(faded);
}

void ScreenFade::OnDisable() { fade_.Kill(); }

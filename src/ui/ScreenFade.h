#pragma once
// A full-screen fade: each time its object is activated its graphic fades
// in from transparent over `duration`, then the onFaded bindings run (the
// loss panel ends the attempt this way, calling GameManager's DoListenerLost).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEvent.h"

class ScreenFade : public engine::Behaviour {
public:
    engine::Ref<engine::Graphic> graphic;  // missing: the Graphic on this object
    float duration = 1.0f;
    engine::ButtonClickedEvent onFaded;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Tween fade_;
};

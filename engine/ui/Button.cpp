/*
 * Exposes the control to scene data and sends both pointer clicks and the Press operation through
 * one interactability check.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

LD_COMPONENT(Button) {
    t.Base<Selectable>();
    t.Field("onClick", &Button::onClick);
    t.Method("Press", &Button::Press);
}

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick() { Press(); }

}  // namespace engine

/*
 * Picks the tint of a pressable control from its state and hands it to the control's graphic. The
 * user-interface system calls ApplyState each frame with whether the control is held, and asks
 * IsInteractable before it accepts a press or a click.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

LD_RECORD(ColorBlock) {
    r.Field("normalColor", &ColorBlock::normalColor);
    r.Field("highlightedColor", &ColorBlock::highlightedColor);
    r.Field("pressedColor", &ColorBlock::pressedColor);
    r.Field("selectedColor", &ColorBlock::selectedColor);
    r.Field("disabledColor", &ColorBlock::disabledColor);
    r.Field("colorMultiplier", &ColorBlock::colorMultiplier);
}

LD_ENUM(SelectableTransition, {{"None", SelectableTransition::None}, {"ColorTint", SelectableTransition::ColorTint}});

LD_COMPONENT(Selectable) {
    t.Field("interactable", &Selectable::interactable);
    t.Field("targetGraphic", &Selectable::targetGraphic);
    t.Field("transition", &Selectable::transition);
    t.Field("colors", &Selectable::colors);
    t.Method("SetInteractable", &Selectable::SetInteractable);
}

bool Selectable::IsInteractable() const { return interactable && isActiveAndEnabled(); }

Graphic* Selectable::TargetGraphic() const { return targetGraphic ? targetGraphic.get() : GetComponent<Graphic>(); }

void Selectable::ApplyState(bool pressed) {
    Graphic* g = TargetGraphic();
    if (!g) return;
    if (transition == SelectableTransition::None) {
        // White replaces a tint left over from ColorTint if the transition is changed at run time.
        g->SetTint(Color::White());
        return;
    }
    // Disabled wins over pressed. The multiplier scales alpha as well, and the clamp keeps each
    // channel within 0 to 1: at 1.5 a pressed 0.784 becomes 1.176 and is cut to 1, while the
    // disabled alpha 0.502 becomes 0.753.
    Color c = !interactable ? colors.disabledColor : pressed ? colors.pressedColor : colors.normalColor;
    const float m = colors.colorMultiplier;
    g->SetTint({Mathf::Clamp01(c.r * m), Mathf::Clamp01(c.g * m), Mathf::Clamp01(c.b * m), Mathf::Clamp01(c.a * m)});
}

}  // namespace engine

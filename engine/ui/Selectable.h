#pragma once
// Base of the controls the pointer presses (Button, Toggle): whether it
// reacts (interactable), the graphic it tints, and the tints for its states.
// The user-interface system decides which control a click reaches.

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.961f, 0.961f, 0.961f, 1.0f};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color selectedColor{0.961f, 0.961f, 0.961f, 1.0f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1.0f;
};

enum class SelectableTransition { None, ColorTint };

class Selectable : public Behaviour {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // null: the Graphic on the same object
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;

    void SetInteractable(bool value) { interactable = value; }
    // Interactable, active and enabled.
    bool IsInteractable() const;
    Graphic* TargetGraphic() const;

    // Called by the user-interface system: a press and release both on this
    // control, which was interactable at both.
    virtual void OnPointerClick() = 0;
    // The tint for the state: pressed (held on it), disabled or normal.
    void ApplyState(bool pressed);

protected:
    Selectable() = default;
};

}  // namespace engine

#pragma once
// A control that runs its onClick bindings (scene data) and listeners
// (code) when clicked: pressed and released on it while interactable.

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button final : public Selectable {
public:
    ButtonClickedEvent onClick;

    // Runs the click as if the player had clicked (when interactable).
    void Press();
    void OnPointerClick() override;
};

}  // namespace engine

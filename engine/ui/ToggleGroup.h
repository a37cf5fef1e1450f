#pragma once
// Makes its toggles mutually exclusive: turning one on turns the others off.
// Without allowSwitchOff one of them stays on (clicking the one that is on
// keeps it on).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

class ToggleGroup final : public Behaviour {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    // The toggles of the group that are on.
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff();

    // Kept by the toggles as they are enabled and disabled.
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // `toggle` turned on: the others go off (sending their changes).
    void NotifyToggleOn(Toggle& toggle);

    void Start() override;

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine

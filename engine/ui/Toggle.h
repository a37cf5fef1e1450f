#pragma once
// An on/off control: a click flips isOn (within a ToggleGroup, see there),
// shows or hides its mark graphic (with every graphic under it) and runs
// onValueChanged with the new value
// (bindings marked "dynamic" receive it, the others their constant).

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ToggleGroup;

class Toggle final : public Selectable {
public:
    bool isOn = true;
    Ref<Graphic> graphic;  // the mark shown while on
    Ref<ToggleGroup> group;
    ToggleEvent onValueChanged;

    void SetIsOn(bool value);
    // Sets the value without running onValueChanged.
    void SetIsOnWithoutNotify(bool value);
    void SetGroup(ToggleGroup* newGroup);

    void OnPointerClick() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowMark();
};

}  // namespace engine

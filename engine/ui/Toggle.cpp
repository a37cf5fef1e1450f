/*
 * Routes clicks and both setters through Set, which checks the group's rule, stores the value, has
 * the group switch the others off, updates the mark and then runs the event. Membership in the
 * group follows enabling, disabling and SetGroup.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

LD_COMPONENT(Toggle) {
    t.Base<Selectable>();
    t.Field("isOn", &Toggle::isOn);
    t.Field("graphic", &Toggle::graphic);
    t.Field("group", &Toggle::group);
    t.Field("onValueChanged", &Toggle::onValueChanged);
    t.Method("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::Awake() { ShowMark(); }

void Toggle::OnEnable() {
    if (group) group->RegisterToggle(*this);
}

void Toggle::OnDisable() {
    if (group) group->UnregisterToggle(*this);
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (group) group->UnregisterToggle(*this);
    group = Ref<ToggleGroup>(newGroup);
    // A toggle that joins while on takes over, and the other members go off. An inactive one is
    // registered later by OnEnable.
    if (group && isActiveAndEnabled()) {
        group->RegisterToggle(*this);
        if (isOn) group->NotifyToggleOn(*this);
    }
}

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
    if (isOn == value) return;
    // The group has a say only while both it and this toggle are active and enabled.
    ToggleGroup* g = group && group->isActiveAndEnabled() && isActiveAndEnabled() ? group.get() : nullptr;
    if (g && !value && !g->allowSwitchOff) {
        // The last one on in a group that needs one stays on.
        bool otherOn = false;
        for (Toggle* t : g->ActiveToggles())
            if (t != this) otherOn = true;
        if (!otherOn) return;
    }
    // The value is stored before the group is told, so listeners of the toggles going off already
    // see this one on. Their events run before this toggle's own.
    isOn = value;
    if (g && value) g->NotifyToggleOn(*this);
    ShowMark();
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::OnPointerClick() {
    if (!IsInteractable()) return;
    SetIsOn(!isOn);
}

void Toggle::ShowMark() {
    // A mark may be drawn in parts (a frame and the lit icon inside it).
    if (Graphic* g = graphic.get())
        for (Graphic* part : g->GetComponentsInChildren<Graphic>(true)) part->SetToggleAlpha(isOn ? 1.0f : 0.0f);
}

}  // namespace engine

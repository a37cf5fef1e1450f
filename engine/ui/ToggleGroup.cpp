/*
 * Keeps the list of enabled toggles and enforces that one at a time is on. Toggle::Set calls
 * NotifyToggleOn after a member turns on, and Start settles the state that scene data left.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Toggle.h"

namespace engine {

LD_COMPONENT(ToggleGroup) {
    t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    t.Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    for (const auto& t : toggles_)
        if (t.get() == &toggle) return;
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    // Empty references are swept out in the same pass.
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const auto& t : toggles_)
        if (t && t->isOn) on.push_back(t.get());
    return on;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // Listeners run inside the loop and may register or unregister toggles, so it walks a copy.
    const auto members = toggles_;
    for (const auto& t : members)
        if (t && t.get() != &toggle && t->isOn) {
            // Writing the field directly bypasses Set and its last-one-on check. The off event is
            // sent even when the other toggle was turned on without notifying.
            t->isOn = false;
            t->ShowMark();
            t->onValueChanged.Invoke(false);
        }
}

void ToggleGroup::SetAllTogglesOff() {
    const bool saved = allowSwitchOff;
    // Set would refuse to turn off the last toggle without this.
    allowSwitchOff = true;
    const auto members = toggles_;
    for (const auto& t : members)
        if (t) t->SetIsOn(false);
    allowSwitchOff = saved;
}

void ToggleGroup::Start() {
    // Scene data may leave several on; the first one wins.
    if (allowSwitchOff) return;
    // With off, on, on the second stays and the third goes off without an event. With none on, the
    // first registered is turned on and does send its event.
    bool seen = false;
    const auto members = toggles_;
    for (const auto& t : members) {
        if (!t || !t->isOn) continue;
        if (seen) t->SetIsOnWithoutNotify(false);
        seen = true;
    }
    if (!seen && !members.empty() && members.front()) members.front()->SetIsOn(true);
}

}  // namespace engine

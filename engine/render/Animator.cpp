#include "engine/render/Animator.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

LD_RECORD(AnimatorParameter) {
    r.Field("name", &AnimatorParameter::name);
    r.Field("defaultBool", &AnimatorParameter::defaultBool);
}

LD_RECORD(AnimatorState) {
    r.Field("parameter", &AnimatorState::parameter);
    r.Field("value", &AnimatorState::value);
    r.Field("sprite", &AnimatorState::sprite);
    r.Field("applyColor", &AnimatorState::applyColor);
    r.Field("color", &AnimatorState::color);
}

LD_COMPONENT(Animator) {
    t.Field("parameters", &Animator::parameters);
    t.Field("states", &Animator::states);
    t.Field("target", &Animator::target);
}

void Animator::Awake() {
    values_.clear();
    for (const auto& p : parameters) values_.emplace_back(p.name, p.defaultBool);
    Apply();
}

bool Animator::HasParameter(const std::string& name) const {
    return std::any_of(parameters.begin(), parameters.end(), [&](const AnimatorParameter& p) { return p.name == name; });
}

void Animator::SetBool(const std::string& name, bool value) {
    if (!HasParameter(name) && std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.push_back(name);
        Debug::LogWarning("Animator on \"" + gameObject().name + "\": parameter '" + name + "' does not exist.");
    }
    auto it = std::find_if(values_.begin(), values_.end(), [&](const auto& v) { return v.first == name; });
    if (it == values_.end()) values_.emplace_back(name, value);
    else if (it->second == value) return;
    else it->second = value;
    Apply();
}

bool Animator::GetBool(const std::string& name) const {
    for (const auto& [n, v] : values_)
        if (n == name) return v;
    for (const auto& p : parameters)
        if (p.name == name) return p.defaultBool;
    return false;
}

void Animator::Apply() {
    SpriteRenderer* r = target ? target.get() : GetComponent<SpriteRenderer>();
    if (!r) return;
    for (const auto& s : states) {
        if (GetBool(s.parameter) != s.value) continue;
        if (s.sprite) r->sprite = s.sprite;
        if (s.applyColor) r->color = s.color;
    }
}

}  // namespace engine

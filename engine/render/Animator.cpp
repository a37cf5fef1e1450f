/*
 * Runs two independent mechanisms on one object: bool parameters that choose a sprite renderer's
 * look, and clips that move transforms. SetBool stores a value and Apply replays the state list
 * onto the renderer. For clips, Bind resolves the curve paths of the current clip into bound_, and
 * Pose writes the values for clipTime_ through those references. Bind must therefore run after
 * every change of clip_ and before the next Pose, as OnEnable and Play do.
 */
#include "engine/render/Animator.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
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
    t.Field("clips", &Animator::clips);
    t.Method("Play", &Animator::Play);
}

void Animator::Awake() {
    // Starts again from the declared defaults, so values set before Awake are dropped.
    values_.clear();
    for (const auto& p : parameters) values_.emplace_back(p.name, p.defaultBool);
    Apply();
}

bool Animator::HasParameter(const std::string& name) const {
    return std::any_of(parameters.begin(), parameters.end(),
                       [&](const AnimatorParameter& p) { return p.name == name; });
}

void Animator::SetBool(const std::string& name, bool value) {
    if (!HasParameter(name) && std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.push_back(name);
        Debug::LogWarning("Animator on \"" + gameObject().name + "\": parameter '" + name + "' does not exist.");
    }
    auto it = std::find_if(values_.begin(), values_.end(), [&](const auto& v) { return v.first == name; });
    // An undeclared name gets an entry as well, so states that name it react from now on.
    if (it == values_.end()) values_.emplace_back(name, value);
    else if (it->second == value) return;
    else it->second = value;
    Apply();
}

bool Animator::GetBool(const std::string& name) const {
    for (const auto& [n, v] : values_)
        if (n == name) return v;
    // Reached while values_ has no entry for the name, as before Awake; a name declared nowhere
    // reads as false and so matches states whose value is false.
    for (const auto& p : parameters)
        if (p.name == name) return p.defaultBool;
    return false;
}

// Nothing is reset first: a state that stops matching leaves its sprite or colour in place until
// another matching state overwrites it.
void Animator::Apply() {
    SpriteRenderer* r = target ? target.get() : GetComponent<SpriteRenderer>();
    if (!r) return;
    for (const auto& s : states) {
        if (GetBool(s.parameter) != s.value) continue;
        if (s.sprite) r->sprite = s.sprite;
        if (s.applyColor) r->color = s.color;
    }
}

const AnimationClip* Animator::currentClip() const { return clip_ < clips.size() ? &clips[clip_] : nullptr; }

// clip_ is left alone, so enabling again restarts the clip last chosen with Play.
void Animator::OnEnable() {
    clipTime_ = 0;
    Bind();
    Pose();
}

void Animator::Update() {
    if (!currentClip()) return;
    clipTime_ += Time::deltaTime();
    Pose();
}

void Animator::Play(const std::string& clipName) {
    const auto it =
        std::find_if(clips.begin(), clips.end(), [&](const AnimationClip& c) { return c.name == clipName; });
    if (it == clips.end()) {
        Debug::LogWarning("Animator on \"" + gameObject().name + "\": there is no clip '" + clipName + "'.", this);
        return;
    }
    clip_ = static_cast<size_t>(it - clips.begin());
    clipTime_ = 0;
    Bind();
    // A disabled animator only records the choice; OnEnable poses it later.
    if (isActiveAndEnabled()) Pose();
}

void Animator::Bind() {
    bound_.clear();
    const AnimationClip* clip = currentClip();
    if (!clip) return;
    for (const TransformCurve& c : clip->curves) {
        Transform* t = c.path.empty() ? &transform() : transform().Find(c.path);
        // Null entries are stored too, because Pose pairs bound_ with the curves by index.
        bound_.emplace_back(t);
        // Joining clip name and path limits the warning to one per missing path in each clip,
        // however often Bind runs.
        const std::string key = clip->name + "\n" + c.path;
        if (t || std::find(warnedPaths_.begin(), warnedPaths_.end(), key) != warnedPaths_.end()) continue;
        warnedPaths_.push_back(key);
        Debug::LogWarning("Animator on \"" + gameObject().name + "\": clip '" + clip->name + "' animates '" + c.path +
                              "', which is not under it; that curve is skipped.",
                          this);
    }
}

void Animator::Pose() {
    const AnimationClip* clip = currentClip();
    if (!clip) return;
    // clipTime_ keeps growing and is wrapped only here: in a looping clip of length 1, 2.25 poses
    // the curves at 0.25.
    const float at = clip->WrapTime(clipTime_);
    for (size_t i = 0; i < clip->curves.size() && i < bound_.size(); ++i) {
        Transform* t = bound_[i].get();
        if (!t) continue;
        const TransformCurve& c = clip->curves[i];
        const Vector3 v = c.Evaluate(at);
        switch (c.property) {
            case AnimatedProperty::Position: t->SetLocalPosition(v); break;
            case AnimatedProperty::Rotation: t->SetLocalEulerAngles(v); break;
            case AnimatedProperty::Scale: t->SetLocalScale(v); break;
        }
    }
}

}  // namespace engine

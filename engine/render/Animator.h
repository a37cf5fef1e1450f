#pragma once
// Bool parameters that switch a sprite renderer between looks declared in
// scene data. Each state names a parameter and a value; whenever a parameter
// changes, every state whose parameter has its value applies its sprite
// and/or colour to the target, in list order (later states win).
//
//   "parameters": [{"name": "Happy"}, {"name": "KO"}],
//   "states": [{"parameter": "Happy", "value": true, "sprite": "sprites/happy.svg"},
//              {"parameter": "KO", "value": true, "color": "#808080", "applyColor": true}]
//
// It also plays keyframed clips (AnimationClip.h) on the transforms under
// its object: enabling the animator starts the first clip from its
// beginning, and each frame advances it by the frame time and poses the
// curves' transforms. A disabled animator holds its pose and does not
// advance. A curve whose path names no transform is skipped with a warning.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

struct AnimatorParameter {
    std::string name;
    bool defaultBool = false;
};

struct AnimatorState {
    std::string parameter;
    bool value = true;
    Ref<Sprite> sprite;  // null: keep the sprite
    bool applyColor = false;
    Color color = Color::White();
};

class Animator final : public Behaviour {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    Ref<SpriteRenderer> target;  // null: the sprite renderer of this object
    std::vector<AnimationClip> clips;

    // Unknown names log a warning (once per name) and are remembered anyway.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    // Switches to the clip of that name, from its beginning; an unknown name
    // logs a warning and keeps the current clip.
    void Play(const std::string& clipName);
    // The playing clip, or null when there is none.
    const AnimationClip* currentClip() const;
    // Seconds played since the clip started (not wrapped).
    float clipTime() const { return clipTime_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Apply();
    void Bind();
    void Pose();
    size_t clip_ = 0;
    float clipTime_ = 0;
    std::vector<Ref<Transform>> bound_;  // per curve of the playing clip; null when missing
    std::vector<std::string> warnedPaths_;
    std::vector<std::pair<std::string, bool>> values_;
    std::vector<std::string> warned_;
};

}  // namespace engine

#pragma once
// Bool parameters that switch a sprite renderer between looks declared in
// scene data. Each state names a parameter and a value; whenever a parameter
// changes, every state whose parameter has its value applies its sprite
// and/or colour to the target, in list order (later states win).
//
//   "parameters": [{"name": "Happy"}, {"name": "KO"}],
//   "states": [{"parameter": "Happy", "value": true, "sprite": "sprites/happy.svg"},
//              {"parameter": "KO", "value": true, "color": "#808080", "applyColor": true}]

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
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

    // Unknown names log a warning (once per name) and are remembered anyway.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    void Awake() override;

private:
    void Apply();
    std::vector<std::pair<std::string, bool>> values_;
    std::vector<std::string> warned_;
};

}  // namespace engine

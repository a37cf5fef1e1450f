#pragma once
// Receives the calls of the fixture's buttons and toggles and records them.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/GUI.h"

namespace ui_test {

class UIProbe : public engine::Behaviour {
public:
    void Count() { ++count; }
    void AddInt(int v) { total += v; }
    void Scale(float f) { factor *= f; }
    void SetLabel(std::string s) { labels.push_back(std::move(s)); }
    void SetFlag(bool b) { flags.push_back(b); }
    void TakeObject(engine::GameObject* go) { taken = go; }

    int count = 0;
    int total = 0;
    float factor = 1;
    std::vector<std::string> labels;
    std::vector<bool> flags;
    engine::GameObject* taken = nullptr;
};

// Writes an immediate-mode label every frame.
class GuiWriter : public engine::Behaviour {
public:
    void OnGUI() override { engine::GUI::Label({10, 10, 300, 60}, "GUI label", 40); }
};

engine::RuntimeOptions Options();
void LoadFixture(engine::Runtime& runtime, const std::string& name);
// A press on one frame and a release on the next, at screen points (y up).
void Click(engine::Runtime& runtime, engine::Vector2 press, engine::Vector2 release);
inline void Click(engine::Runtime& runtime, engine::Vector2 at) { Click(runtime, at, at); }

}  // namespace ui_test

#pragma once
// Playing the kit's demo scenes headless the way a player does: load a scene
// from assets/, click a control of its user interface where it is drawn,
// drag the pointer over a rig's canvas, press a key. Each helper steps the
// frames the input needs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/meshkit/MeshkitTest.h"

namespace meshkit_test {

class DemoScene : public ::testing::Test {
protected:
    DemoScene() : runtime(Options()) { engine::Screen::SetSize(1080, 1920); }

    void Load(const std::string& scene) {
        const int errors = runtime.sceneLoadErrors();
        runtime.LoadSceneNow(scene);
        ASSERT_EQ(runtime.sceneLoadErrors(), errors) << scene;
        Frame();
        log.Clear();
    }
    void Frame() { runtime.Step(1.0f / 60); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    engine::InputSystem& input() { return runtime.GetSubsystem<engine::InputSystem>(); }
    const std::string& scene() const { return runtime.activeScene().path; }

    // A press and a release on the centre of the control at `path`.
    void Click(const std::string& path) {
        engine::GameObject* control = engine::GameObject::Find(path);
        ASSERT_TRUE(control) << path;
        engine::Vector3 corners[4];
        control->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        const engine::Vector3 c = (corners[0] + corners[2]) * 0.5f;
        input().Inject(engine::InputEvent::PointerDown(0, c.x, c.y));
        Frame();
        input().Inject(engine::InputEvent::PointerUp(0, c.x, c.y));
        Frame();
    }
    void Press(engine::KeyCode key) {
        input().Inject(engine::InputEvent::KeyDown(key));
        Frame();
        input().Inject(engine::InputEvent::KeyUp(key));
        Frame();
    }
    // A drag through world points (seen through `camera`), one frame each,
    // released on the last.
    void Drag(const engine::Camera& camera, const std::vector<Vector3>& points) {
        for (size_t i = 0; i < points.size(); ++i) {
            const Vector3 s = camera.WorldToScreenPoint(points[i]);
            input().Inject(i == 0 ? engine::InputEvent::PointerDown(0, s.x, s.y)
                                  : engine::InputEvent::PointerMove(s.x, s.y));
            Frame();
        }
        input().Inject(engine::InputEvent::PointerUp(0));
        Frame();
    }
    // A straight drag in steps of a quarter unit, from `from` to `to`.
    static std::vector<Vector3> Line(Vector3 from, Vector3 to) {
        std::vector<Vector3> points;
        const int steps = static_cast<int>(glm::distance(from, to) / 0.25f) + 1;
        for (int i = 0; i <= steps; ++i) points.push_back(from + (to - from) * (static_cast<float>(i) / steps));
        return points;
    }

    engine::CaptureSink log;
    engine::Runtime runtime;
};

}  // namespace meshkit_test

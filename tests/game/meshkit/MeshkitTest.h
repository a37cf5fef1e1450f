#pragma once
// The mesh kit's test fixture: a headless runtime with a fixed seed and the
// log captured, an orthographic camera looking down +z from z = -10 over a
// 200x200 screen (so screen pixel (x, y) is world (x - 100, y - 100)), input
// injected for the next frame, and grids written as rows of text, top row
// first, the way they look.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "src/meshkit/common/ByteGrid.h"

namespace meshkit_test {

using engine::Vector3;
using Voxquill::ByteGrid;

inline engine::RuntimeOptions Options() {
    engine::Debug::SetStderrEnabled(false);
    engine::RuntimeOptions o;
    o.assetsRoot = std::string(LD_SOURCE_ROOT) + "/assets";
    o.loadProjectFile = false;
    o.seed = 7;
    return o;
}

// "#" painted, "." empty; the first string is the top row.
inline ByteGrid Grid(const std::vector<std::string>& picture) {
    const int h = static_cast<int>(picture.size());
    const int w = h ? static_cast<int>(picture[0].size()) : 0;
    ByteGrid g(h, w);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) g.at(h - 1 - r, c) = picture[static_cast<size_t>(r)][static_cast<size_t>(c)] == '#';
    return g;
}

class MeshkitTest : public ::testing::Test {
protected:
    MeshkitTest() : runtime(Options()) {
        engine::Screen::SetSize(200, 200);
        engine::GameObject* go = engine::GameObject::Create("Camera");
        go->transform().SetPosition({0, 0, -10});
        camera = go->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 100;
        log.Clear();
    }

    engine::InputSystem& input() { return runtime.GetSubsystem<engine::InputSystem>(); }
    void Frame() { runtime.Step(1.0f / 60); }
    // Screen position of a world point on the canvas plane.
    void MoveTo(float wx, float wy) { input().Inject(engine::InputEvent::PointerMove(wx + 100, wy + 100)); }

    engine::CaptureSink log;
    engine::Runtime runtime;
    engine::Camera* camera = nullptr;
};

}  // namespace meshkit_test

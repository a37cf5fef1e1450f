#pragma once
// The busy 2D scene of the render benchmarks: 300 sprites (one in
// `turnedEvery` turned), 20 polylines of 150 points and 20 text labels under
// an orthographic camera 19.2 units tall, at 100 pixels per unit on a
// 1080 x 1920 target.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace bench {

struct Parts {
    bool uprightSprites = true;
    bool turnedSprites = true;
    int turnedEvery = 10;  // 1: every sprite turned
    bool lines = true;
    bool labels = true;
    bool spin = false;  // turned sprites turn a degree more every frame
};

// Builds the scene in the running runtime; returns the turned sprites.
std::vector<engine::GameObject*> BuildBusyScene(engine::Runtime& rt, const Parts& parts);

}  // namespace bench

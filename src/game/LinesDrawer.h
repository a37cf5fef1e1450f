#pragma once
// The drawing controller: while the level is in play a pointer stroke draws
// one line; a finished line of two points or more becomes a dynamic body,
// starts the car and disables this component until the scene reloads.
//
// Other components read "this component is disabled" as "the line is
// finished and the car is driving". The drawer must sit at the world origin,
// unrotated and unscaled (lines are drawn in its children's own space), and
// the line template's layer must not be in cantDrawOverLayer, or the line's
// own colliders would refuse every new point.

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "src/game/Line.h"

namespace engine {
class Camera;
}

class LinesDrawer : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> linePrefab;  // template with Line, renderer, edge collider, body
    engine::LayerMask cantDrawOverLayer;         // no point may be placed over these layers
    int cantDrawOverLayerIndex = -1;             // layer "CantDrawOver", looked up before the first frame
    engine::Gradient lineColor;                  // set by GameManager::UpdateLines
    float linePointsMinDistance = 0.1f;
    float lineWidth = 0.1f;
    engine::Ref<Line> currentLine;
    engine::Ref<engine::Camera> cam;  // the main camera, looked up before the first frame
    bool canDraw = false;

    void Start() override;
    void Update() override;

private:
    // Whether a press now may begin a line: not on a UI control, inside the
    // camera's viewport.
    bool PressDrawsHere() const;
    void BeginLine();
    void Draw();
    void EndLine();
};

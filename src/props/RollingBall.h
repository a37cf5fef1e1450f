#pragma once
// A ball held still until the drive: then it rolls with physics, passing
// through the finished line (its collisions with the line's shapes are
// ignored), so the line cannot stop it.
//
// The line is found as the object of the first 2D collider under the line
// drawer; every collider of that object is ignored, since a drawn line is a
// thick chain plus a circle at each point.

#include "engine/core/Behaviour.h"

class RollingBall : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;
};

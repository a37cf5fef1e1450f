#pragma once
// Wind sway: a material mode that moves every vertex of a mesh or a
// polyline by wind parameters carried in its colour, the way a vertex
// shader would, at draw time only (the scene's geometry is never changed,
// so the simulation runs the same with or without a renderer).
//
// For a vertex at world point p with colour (r, g, b, a) at game time t:
//   phase  = 2 pi (frequency t + 4 (r + g))
//   p'     = p + direction (strength a r sin(phase))
//              + world up  (strength a g |sin(phase)|)
// red is the swing, green the lift as the wire swings out, alpha the
// envelope (0 holds the vertex still, as at a wire's fixed ends); the phase
// offset puts vertices of different wind apart, so neighbouring wires do not
// swing in step. Meshes use their vertex colours; polylines their colour
// gradient, evaluated at each point's fraction of the line's length. A
// material with wind sway usually turns vertexColors off, since the colours
// are data, not tint.

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

struct WindSway {
    bool enabled = false;
    Vector3 direction{0, 0, 1};  // world direction of the swing (not normalised: its length scales it)
    float strength = 1.0f;       // world units of swing per unit of red
    float frequency = 0.5f;      // swings per second

    Vector3 Displace(const Vector3& world, const Color& wind, float time) const;
    // Each point moved by the colour of the same index; nothing when the
    // counts differ or the mode is off.
    void Apply(std::vector<Vector3>& worldPoints, const std::vector<Color>& colors, float time) const;
    // Each point of a polyline moved by the gradient at its fraction of the
    // polyline's length.
    void ApplyAlong(std::vector<Vector3>& worldPoints, const Gradient& gradient, float time) const;
};

}  // namespace engine

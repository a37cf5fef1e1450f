#pragma once
// A corner of a 3D triangle on the target: pixel position (y down), its
// colour, and a depth that is smaller nearer the camera and varies linearly
// across the target (CameraView::DepthKey), so it can be interpolated
// between corners like the position.

#include <SDL.h>

namespace engine {

struct DepthVertex {
    SDL_FPoint position;
    float depth;
    SDL_Color color;
};

}  // namespace engine

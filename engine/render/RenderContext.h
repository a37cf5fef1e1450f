#pragma once
// What a renderer is handed to draw itself for one camera: the device to
// queue geometry on, the camera's projection onto it, and whether the
// camera draws 3D geometry (depth), so that lines hide and are hidden by it;
// in a camera without any they keep the drawing order, as sprites do.

#include <SDL.h>

#include "engine/render/CameraView.h"
#include "engine/render/RenderDevice.h"

namespace engine {

struct RenderContext {
    RenderDevice& device;
    const CameraView& view;
    bool depth = false;  // some renderer of this camera draws in 3D (Renderer::drawsIn3D)

    SDL_Vertex Vertex(const Vector3& viewPoint, SDL_Color color, float u = 0, float v = 0) const {
        const Vector2 p = view.ViewToDevice(viewPoint);
        return SDL_Vertex{{p.x, p.y}, color, {u, v}};
    }
};

}  // namespace engine

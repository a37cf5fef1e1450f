#pragma once
// What a renderer is handed to draw itself for one camera: the device to
// queue geometry on and the camera's projection onto it.

#include <SDL.h>

#include "engine/render/CameraView.h"
#include "engine/render/RenderDevice.h"

namespace engine {

struct RenderContext {
    RenderDevice& device;
    const CameraView& view;

    SDL_Vertex Vertex(const Vector3& viewPoint, SDL_Color color, float u = 0, float v = 0) const {
        const Vector2 p = view.ViewToDevice(viewPoint);
        return SDL_Vertex{{p.x, p.y}, color, {u, v}};
    }
};

}  // namespace engine

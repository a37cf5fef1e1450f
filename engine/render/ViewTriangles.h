#pragma once
// 3D geometry of one renderer on its way to the device: corners in view
// space with their colours, and triangles between them. Triangles are cut
// at the camera's near plane (a corner behind the camera has no place on
// the target), dropped when wholly beyond the far plane, projected, and
// drawn depth-tested (RenderDevice::AddDepthTriangles), or in drawing order
// as 2D triangles. Meshes, lines and tubes all draw through it.

#include <SDL.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DepthVertex.h"

namespace engine {

struct CameraView;
class RenderDevice;

class ViewTriangles {
public:
    explicit ViewTriangles(const CameraView& view);

    void Reserve(size_t corners, size_t triangles);
    // A corner; returns its index for Triangle.
    int Add(const Vector3& viewPoint, SDL_Color color);
    void Triangle(int a, int b, int c);
    size_t triangleCount() const { return indices_.size() / 3; }

    // Projects and draws everything added, depth-tested or (depth false)
    // in order over what is there, then forgets it.
    void Draw(RenderDevice& device, SDL_BlendMode blend, bool depth = true);

private:
    struct Corner {
        Vector3 view;
        SDL_Color color;
    };
    // The corner where the edge from a to b meets the near plane.
    int Cut(int a, int b);

    const CameraView& view_;
    float near_;  // kept off 0 for perspective cameras, where depth is -1 / z
    std::vector<Corner> corners_;
    std::vector<int> indices_;
    std::vector<DepthVertex> projected_;
    std::vector<SDL_Vertex> flat_;
};

}  // namespace engine

#pragma once
// Draws one frame of the running scene on a render device. Cameras with a
// target texture draw into their textures first; then the target is
// cleared to black, every other active camera draws in depth order into its
// viewport (clearing its colour and 3D depth first as its clear flags say:
// Depth clears only the depth, Nothing neither), then the
// screen-space overlays registered by other subsystems (the UI) draw on top.
// Reads the scene only.

#include <functional>

namespace engine {

class Runtime;
class RenderDevice;

class SceneRenderer {
public:
    using Overlay = std::function<void(Runtime&, RenderDevice&)>;

    static void Render(Runtime& runtime, RenderDevice& device);
    // Only the cameras with a target texture, into their textures (Render
    // does this first). A run that shows the screen now and then calls it
    // every frame, so the pictures are what a window would show by then.
    static void RenderTextures(Runtime& runtime);
    // Overlays draw after the cameras, lower order first. Registered once
    // per process (from a static initialiser of the subsystem's library).
    static void RegisterOverlay(int order, Overlay overlay);
};

}  // namespace engine

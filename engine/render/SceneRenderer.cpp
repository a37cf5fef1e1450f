/*
 * Turns the running scene into draw calls, camera by camera. The enabled renderers are collected
 * once per frame into a flat list; each camera then filters that list by its culling mask, sorts
 * its own copy and lets the renderers queue their geometry. Cameras with a target texture go
 * first, so that the screen's cameras and the overlays can show the finished pictures. Overlays
 * live in one process-wide list kept sorted as they are registered, and run last with the clip
 * removed.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

struct OverlayEntry {
    int order;
    SceneRenderer::Overlay fn;
};

// A function-local static is built on first use, so overlays can be registered from static
// initialisers in other source files, whatever order those run in.
std::vector<OverlayEntry>& Overlays() {
    static std::vector<OverlayEntry> overlays;
    return overlays;
}

// The index in the project's list is the sort key. With ["Back", "Default", "Front"], "Front"
// gives 2; an unknown name gives 0 and so sorts together with "Back". A missing list puts every
// renderer on layer 0.
int SortingLayerIndex(const ProjectSettings& settings, const std::string& name) {
    const nlohmann::json* layers = settings.Section("sortingLayers");
    if (!layers || !layers->is_array()) return 0;
    for (size_t i = 0; i < layers->size(); ++i)
        if ((*layers)[i].is_string() && (*layers)[i].get<std::string>() == name) return static_cast<int>(i);
    return 0;
}

struct Item {
    const Renderer* renderer;
    int layer;        // game object layer, for the culling mask
    int sortingLayer;
    int order;
    size_t sequence;
    float depth = 0;
};

// Flips y and rounds the edges rather than the size, so viewports that share an edge neither
// overlap nor leave a gap. On a target 101 high, a lower half with y 0 and height 50.5 covers rows
// 50 to 100, and the upper half with y 50.5 covers rows 0 to 49.
SDL_Rect DeviceRect(const Rect& screen, int targetHeight) {
    const int x0 = static_cast<int>(std::lround(screen.x));
    const int x1 = static_cast<int>(std::lround(screen.x + screen.width));
    const int yTop = targetHeight - static_cast<int>(std::lround(screen.y + screen.height));
    const int yBottom = targetHeight - static_cast<int>(std::lround(screen.y));
    return {x0, yTop, x1 - x0, yBottom - yTop};
}

// Every enabled renderer of the running scene, in scene order.
std::vector<Item> CollectItems(Runtime& runtime) {
    std::vector<Item> items;
    size_t seq = 0;
    for (GameObject* go : runtime.Objects(false)) {
        for (const auto& c : go->components()) {
            const auto* rend = dynamic_cast<const Renderer*>(c.get());
            if (!rend || !rend->isActiveAndEnabled()) continue;
            items.push_back({rend, go->layer, SortingLayerIndex(runtime.settings(), rend->sortingLayerName),
                             rend->sortingOrder, seq++});
        }
    }
    return items;
}

// One camera's view of the items on its viewport of the device.
void DrawCamera(const Camera& cam, RenderDevice& device, const std::vector<Item>& items, std::vector<Item>& visible) {
    const CameraView view = cam.ViewFor(device.width(), device.height());
    if (view.pixelRect.width <= 0 || view.pixelRect.height <= 0) return;
    const SDL_Rect clip = DeviceRect(view.pixelRect, device.height());
    device.SetClip(&clip);
    if (cam.clearFlags == CameraClearFlags::SolidColor || cam.clearFlags == CameraClearFlags::Skybox)
        device.Clear(&clip, RenderDevice::ToSdl(cam.backgroundColor));
    if (cam.clearFlags != CameraClearFlags::Nothing) device.ClearDepth(&clip);
    // The buffer belongs to the caller and is reused from camera to camera to save allocations.
    visible.clear();
    for (const Item& it : items) {
        if (!cam.cullingMask.Contains(it.layer)) continue;
        // Depth depends on the camera, so it goes into a copy and the shared list stays as
        // collected.
        Item v = it;
        v.depth = view.WorldToView(it.renderer->transform().position()).z;
        visible.push_back(v);
    }
    // Larger depth is farther away and draws first. The sequence number settles exact ties, so
    // equal renderers keep their scene order and do not swap between frames.
    std::stable_sort(visible.begin(), visible.end(), [](const Item& a, const Item& b) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    });
    // Judged on what this camera sees: a mesh removed by the culling mask does not switch its
    // lines to depth testing.
    const bool depth =
        std::any_of(visible.begin(), visible.end(), [](const Item& it) { return it.renderer->drawsIn3D(); });
    const RenderContext ctx{device, view, depth};
    for (const Item& it : visible) it.renderer->Render(ctx);
}

// Cameras with a target texture draw into it, each texture starting from
// black, in the order their first camera draws; the textures are then up to
// date for the screen's cameras and the overlays to show.
void DrawTargetTextures(const std::vector<Camera*>& cameras, const std::vector<Item>& items,
                        std::vector<Item>& visible) {
    // Each texture is listed once, at its first camera, so that several cameras can share it
    // without a later one wiping the earlier view. A picture shown inside another texture is this
    // frame's only if its own texture comes earlier in this list.
    std::vector<RenderTexture*> textures;
    for (const Camera* cam : cameras) {
        RenderTexture* t = cam->targetTexture.get();
        if (t && std::find(textures.begin(), textures.end(), t) == textures.end()) textures.push_back(t);
    }
    for (RenderTexture* texture : textures) {
        RenderDevice& target = texture->device();
        target.SetClip(nullptr);
        target.Clear(nullptr, {0, 0, 0, 255});
        target.ClearDepth(nullptr);
        for (const Camera* cam : cameras)
            if (cam->targetTexture.get() == texture) DrawCamera(*cam, target, items, visible);
        target.SetClip(nullptr);
        target.EndFrame();
        texture->Capture();
    }
}

}  // namespace

void SceneRenderer::RegisterOverlay(int order, Overlay overlay) {
    auto& list = Overlays();
    list.push_back({order, std::move(overlay)});
    // Overlays of equal order stay in the order they were registered.
    std::stable_sort(list.begin(), list.end(), [](const OverlayEntry& a, const OverlayEntry& b) { return a.order < b.order; });
}

void SceneRenderer::RenderTextures(Runtime& runtime) {
    const std::vector<Camera*> cameras = Camera::allCameras();
    // Returns before walking the scene when no camera has a texture to fill.
    if (std::none_of(cameras.begin(), cameras.end(), [](const Camera* cam) { return cam->targetTexture; })) return;
    std::vector<Item> visible;
    DrawTargetTextures(cameras, CollectItems(runtime), visible);
}

void SceneRenderer::Render(Runtime& runtime, RenderDevice& device) {
    const std::vector<Item> items = CollectItems(runtime);
    std::vector<Item> visible;
    std::vector<Camera*> cameras = Camera::allCameras();
    DrawTargetTextures(cameras, items, visible);
    // Done only after the texture pass, which needs the cameras removed here.
    std::erase_if(cameras, [](const Camera* cam) { return static_cast<bool>(cam->targetTexture); });

    device.SetClip(nullptr);
    // Black where no camera draws; skipped when the first camera clears all.
    bool covered = false;
    if (!cameras.empty()) {
        const Camera* first = cameras.front();
        const Rect px = first->ViewFor(device.width(), device.height()).pixelRect;
        // Only the first camera counts, because a later one clears over what is already drawn. On
        // a 1080x1920 target, a viewport at 0,0 of that size skips the black clear; one 540 wide
        // does not, as the other half would keep old pixels.
        covered = (first->clearFlags == CameraClearFlags::SolidColor || first->clearFlags == CameraClearFlags::Skybox) &&
                  px.x <= 0 && px.y <= 0 && px.width >= static_cast<float>(device.width()) &&
                  px.height >= static_cast<float>(device.height());
    }
    if (!covered) device.Clear(nullptr, {0, 0, 0, 255});
    device.ClearDepth(nullptr);  // depth never carries over from the frame before
    for (const Camera* cam : cameras) DrawCamera(*cam, device, items, visible);
    device.SetClip(nullptr);
    for (const auto& o : Overlays()) o.fn(runtime, device);
    device.EndFrame();  // draws what is queued
}

}  // namespace engine

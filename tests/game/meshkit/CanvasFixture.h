/*
 * Gives canvas tests a pixel template and four state colours that differ from each other and from
 * the template's own, so a colour check can tell which state a pixel shows. The constructor builds
 * both once, and each canvas spawned afterwards refers to them, so they stay owned here.
 */
#pragma once
// A sprite canvas with its pixel template and four distinct colours.

#include <memory>

#include "engine/render/SpriteRenderer.h"
#include "src/meshkit/drawers/SpritePixelDrawer.h"
#include "tests/game/meshkit/MeshkitTest.h"

namespace meshkit_test {

class CanvasFixture : public MeshkitTest {
protected:
    CanvasFixture() {
        colours = runtime.assets().Create<Voxquill::SpritePixelData>("colours");
        colours->_undetectedColor = {0.1f, 0, 0, 1};
        colours->_detectedColor = {0.2f, 0, 0, 1};
        colours->_paintedColor = {0.3f, 0, 0, 1};
        colours->_erasedColor = {0.4f, 0, 0, 1};
        pixelTemplate = engine::GameObject::CreateTemplate("Pixel");
        pixelTemplate->AddComponent<engine::SpriteRenderer>()->color = {0.9f, 0.9f, 0.9f, 1};
        pixelTemplate->AddComponent<Voxquill::SpritePixel>()->_pixelData = colours;
    }
    Voxquill::SpritePixelDrawer* Canvas(Vector3 at, float s, int w, int h, const char* name = "Canvas") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().SetPosition(at);
        auto* canvas = go->AddComponent<Voxquill::SpritePixelDrawer>();
        // The prefab must be set before Initialize, because the pixels are laid out during that
        // call.
        canvas->_pointPrefab = pixelTemplate.get();
        canvas->Initialize({s, w, h});
        return canvas;
    }
    Voxquill::SpritePixelData* colours = nullptr;
    std::unique_ptr<engine::GameObject> pixelTemplate;
};

}  // namespace meshkit_test

// Render targets: a camera aimed at a texture draws into it instead of the
// screen, and a RawImage shows exactly those pixels; the picture outlasts the
// camera, and bad texture sizes are reported and clamped.

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UIProbe.h"

using namespace engine;

namespace {

bool Same(const Color32& a, const Color32& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

GameObject* AddSquare(const char* name, Vector3 at, float size, Color color) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    go->transform().SetLocalScale({size * 0.25f, size * 0.25f, 1});  // the white square is 4 pixels a unit
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::WhiteSquare();
    sr->color = color;
    return go;
}

Camera* AddCamera(const char* name, Vector3 at, float size, Color background) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = size;
    cam->backgroundColor = background;
    return cam;
}

// A 32 x 32 image's view of three squares (red left, blue right, green
// above: any flip shows), shown 1:1 by a RawImage whose bottom-left corner is
// 16 pixels in from the screen's.
struct RearView {
    static constexpr int kSize = 32, kInset = 16, kScreen = 64;

    explicit RearView(Runtime& rt) {
        AddSquare("Red", {-1, 0, 0}, 1, {1, 0, 0, 1});
        AddSquare("Blue", {1, 0, 0}, 1, {0, 0, 1, 1});
        AddSquare("Green", {0, 1.2f, 0}, 0.5f, {0, 1, 0, 1});
        texture = rt.assets().Create<RenderTexture>("rear view");
        texture->width = texture->height = kSize;
        view = AddCamera("View", {0, 0, -10}, 2, {1, 1, 0, 1});
        view->targetTexture = texture;
        screenCamera = AddCamera("Screen", {100, 0, -10}, 5, {0.5f, 0.5f, 0.5f, 1});
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject* shown = GameObject::Create("Shown");
        shown->transform().SetParent(&canvas->transform(), false);
        auto* r = shown->AddComponent<RectTransform>();
        r->anchorMin = r->anchorMax = r->pivot = {0, 0};
        r->sizeDelta = {kSize, kSize};
        r->anchoredPosition = {kInset, kInset};
        shown->AddComponent<RawImage>()->texture = texture;
        rt.Step(1.0f / 60);
    }

    // What the view camera draws straight onto a screen of the image's size,
    // alone.
    std::vector<Color32> Direct(Runtime& rt) {
        view->targetTexture = nullptr;
        screenCamera->SetEnabled(false);
        canvas->SetActive(false);
        OffscreenTarget direct(kSize, kSize);
        direct.Render(rt);
        view->targetTexture = texture;
        screenCamera->SetEnabled(true);
        canvas->SetActive(true);
        std::vector<Color32> px;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) px.push_back(direct.PixelAt(x, y));
        return px;
    }
    // Pixels of the image's rectangle on the screen that differ from `want`.
    static int Mismatches(const OffscreenTarget& screen, const std::vector<Color32>& want) {
        int bad = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                bad += !Same(screen.PixelAt(kInset + x, kScreen - kInset - kSize + y), want[size_t(y * kSize + x)]);
        return bad;
    }

    RenderTexture* texture = nullptr;
    Camera* view = nullptr;
    Camera* screenCamera = nullptr;
    GameObject* canvas = nullptr;
};

}  // namespace

TEST(RenderTarget, TheImageShowsExactlyWhatTheCameraWouldDrawOnAScreenOfItsSize) {
    Runtime rt(ui_test::Options());
    RearView scene(rt);
    const std::vector<Color32> direct = scene.Direct(rt);
    // The direct view is not trivial: background, red left, blue right.
    EXPECT_TRUE(Same(direct[0], Color32::From({1, 1, 0, 1})));
    EXPECT_TRUE(Same(direct[16 * 32 + 8], Color32::From({1, 0, 0, 1})));
    EXPECT_TRUE(Same(direct[16 * 32 + 24], Color32::From({0, 0, 1, 1})));
    EXPECT_TRUE(Same(direct[6 * 32 + 16], Color32::From({0, 1, 0, 1}))) << "green above, image rows top first";

    OffscreenTarget screen(RearView::kScreen, RearView::kScreen);
    screen.Render(rt);
    EXPECT_EQ(RearView::Mismatches(screen, direct), 0);
    EXPECT_TRUE(Same(screen.PixelAt(2, 2), Color32::From({0.5f, 0.5f, 0.5f, 1})))
        << "the view camera draws into its image only, never on the screen";
    EXPECT_EQ(scene.view->pixelWidth(), RearView::kSize) << "its viewport counts the image's pixels";
    EXPECT_FLOAT_EQ(scene.view->WorldToScreenPoint({0, 0, 0}).x, RearView::kSize / 2.0f);

    // Switched off, the camera leaves its last picture on show.
    GameObject::Find("Red")->transform().SetPosition({-1, -5, 0});
    scene.view->SetEnabled(false);
    screen.Render(rt);
    EXPECT_EQ(RearView::Mismatches(screen, direct), 0);
    // On again, the image follows the scene.
    scene.view->SetEnabled(true);
    screen.Render(rt);
    EXPECT_GT(RearView::Mismatches(screen, direct), 0);
    EXPECT_EQ(RearView::Mismatches(screen, scene.Direct(rt)), 0);
}

TEST(RenderTarget, SizesOutsideTheRangeAreReportedOnceAndClamped) {
    Runtime rt(ui_test::Options());
    struct Case {
        int width, height, drawnWidth, drawnHeight;
    };
    for (const Case c : {Case{0, 16, 1, 16}, Case{-3, -3, 1, 1}, Case{16, 5000, 16, RenderTexture::kMaxSize}}) {
        CaptureSink log;
        RenderTexture* t = rt.assets().Create<RenderTexture>("odd");
        t->width = c.width;
        t->height = c.height;
        ASSERT_TRUE(t->sprite());
        t->Capture();
        EXPECT_EQ(t->sprite()->pixelWidth(), c.drawnWidth) << c.width;
        EXPECT_EQ(t->sprite()->pixelHeight(), c.drawnHeight) << c.height;
        EXPECT_EQ(log.entries.size(), 1u) << "one report, however often it is drawn";
        EXPECT_TRUE(log.ContainsSubstring("outside 1..4096")) << c.width << "x" << c.height;
    }
}

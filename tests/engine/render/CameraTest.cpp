// Cameras: screen/world conversions for several viewports and screen sizes,
// the main camera, and how stacked cameras draw (depth order, culling mask,
// clear flags, viewport rectangle).

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Screen.h"
#include "tests/support/RenderTestUtil.h"

using namespace engine;
using render_test::Near;

namespace {

void ExpectVec(const Vector3& a, const Vector3& b, float eps, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

struct ViewCase {
    const char* name;
    int screenW, screenH;
    Rect rect;
    bool orthographic;
    float size;  // orthographic size or field of view
    Vector3 position;
    Vector3 euler;
    // One point whose screen position is known from the setup.
    Vector3 world, screen;
};

}  // namespace

TEST(Camera, ScreenAndWorldPointsRoundTripForViewportsAndSizes) {
    const ViewCase cases[] = {
        // 10 units tall over 1920 px: 192 px per unit, centre of the screen.
        {"portrait full screen", 1080, 1920, {0, 0, 1, 1}, true, 5, {0, 0, -10}, {0, 0, 0}, {1, 2, 0}, {732, 1344, 10}},
        // Right half of a landscape screen: the viewport's centre is x 1440.
        {"right half", 1920, 1080, {0.5f, 0, 0.5f, 1}, true, 3, {2, 1, -5}, {0, 0, 0}, {2, 1, 0}, {1440, 540, 5}},
        // Lower-left quarter, camera turned 90 degrees: world +x is screen down.
        {"turned quarter", 800, 600, {0, 0, 0.5f, 0.5f}, true, 2, {0, 0, -1}, {0, 0, 90}, {1, 0, 0}, {200, 75, 1}},
        // Perspective: 90 degree field of view, a point 10 in front at the top edge.
        {"perspective", 1000, 1000, {0, 0, 1, 1}, false, 90, {0, 0, -10}, {0, 0, 0}, {0, 10, 0}, {500, 1000, 10}},
    };
    Runtime rt(render_test::Options());
    auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    for (const auto& c : cases) {
        Screen::SetSize(c.screenW, c.screenH);
        cam->rect = c.rect;
        cam->orthographic = c.orthographic;
        if (c.orthographic) cam->orthographicSize = c.size;
        else cam->fieldOfView = c.size;
        cam->transform().SetPosition(c.position);
        cam->transform().SetEulerAngles(c.euler);

        ExpectVec(cam->WorldToScreenPoint(c.world), c.screen, 0.05f, std::string(c.name) + ": known point");
        for (const Vector3 w : {Vector3(0, 0, 0), Vector3(-3.5f, 7.25f, 0), Vector3(12, -4, 2.5f)}) {
            const Vector3 s = cam->WorldToScreenPoint(w);
            ExpectVec(cam->ScreenToWorldPoint(s), w, 1e-3f, std::string(c.name) + ": world round trip");
            ExpectVec(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(w)), w, 1e-3f,
                      std::string(c.name) + ": viewport");
        }
        const Vector3 s(37, 91, 4);
        ExpectVec(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s)), s, 1e-2f,
                  std::string(c.name) + ": screen round trip");
    }
}

TEST(Camera, AspectComesFromTheViewportInPixels) {
    Runtime rt(render_test::Options());
    auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    Screen::SetSize(1080, 1920);
    EXPECT_NEAR(cam->aspect(), 0.5625f, 1e-5f);
    cam->rect = {0, 0.25f, 1, 0.5f};
    EXPECT_NEAR(cam->aspect(), 1.125f, 1e-5f);
    cam->rect = {0.5f, 0, 1, 1};  // clamped to the screen: half the width is left
    EXPECT_NEAR(cam->aspect(), 0.28125f, 1e-5f);
    EXPECT_EQ(cam->pixelWidth(), 540);
}

TEST(Camera, MainIsTheFirstActiveEnabledCameraTaggedMainCamera) {
    Runtime rt(render_test::Options());
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* untagged = GameObject::Create("Plain");
    untagged->AddComponent<Camera>();
    GameObject* first = GameObject::Create("First");
    first->tag = "MainCamera";
    auto* firstCam = first->AddComponent<Camera>();
    GameObject* second = GameObject::Create("Second");
    second->tag = "MainCamera";
    auto* secondCam = second->AddComponent<Camera>();

    EXPECT_EQ(Camera::main(), firstCam);
    firstCam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), secondCam) << "a disabled camera is not the main one";
    second->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Camera, StackedCamerasDrawInDepthOrderAndOnlyTheirLayers) {
    struct Case {
        const char* name;
        float frontDepth;
        const char *left, *right;
    } cases[] = {
        {"front above", 1, "#00FF00", "#0000FF"},
        // Drawn first, the front camera's sprite is cleared away by the back one.
        {"front below", -1, "#FF0000", "#0000FF"},
    };
    for (const auto& c : cases) {
        Runtime rt(render_test::Options());
        render_test::LoadFixture(rt, "cameras.json");
        GameObject::Find("Front")->GetComponent<Camera>()->depth = c.frontDepth;
        OffscreenTarget target(100, 100);
        ASSERT_TRUE(target.ok()) << target.error();
        target.Render(rt);
        EXPECT_TRUE(Near(target.PixelAt(30, 50), c.left)) << c.name << ": Target-layer sprite";
        EXPECT_TRUE(Near(target.PixelAt(70, 50), c.right)) << c.name << ": Default-layer sprite";
        EXPECT_TRUE(Near(target.PixelAt(50, 5), "#FF0000")) << c.name << ": background";
    }
}

TEST(Camera, ViewportRectangleLimitsWhereACameraClearsAndDraws) {
    Runtime rt(render_test::Options());
    render_test::LoadFixture(rt, "cameras.json");
    auto* back = GameObject::Find("Back")->GetComponent<Camera>();
    back->rect = {0.5f, 0, 0.5f, 1};
    GameObject::Find("Front")->SetActive(false);
    OffscreenTarget target(100, 100);
    target.Render(rt);
    EXPECT_TRUE(Near(target.PixelAt(10, 50), "#000000")) << "left of the viewport: untouched";
    EXPECT_TRUE(Near(target.PixelAt(90, 10), "#FF0000")) << "inside: cleared to the background";
    // The viewport is 50 px wide for 10 units of height: the blue sprite at
    // x = 2 sits 2 x 10 px right of the viewport's centre (75).
    EXPECT_TRUE(Near(target.PixelAt(95, 50), "#0000FF"));
    EXPECT_TRUE(Near(target.PixelAt(80, 50), "#FF0000"));
}

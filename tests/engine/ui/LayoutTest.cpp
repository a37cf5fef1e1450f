// Canvas layout: the reference resolution scales the canvas to the screen,
// anchors follow a resized screen, a Transform moved by game code (a tween)
// keeps its place, and the interface and GUI labels are drawn over cameras.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UIProbe.h"

using namespace engine;

namespace {

void ExpectCorners(const RectTransform& r, Vector2 bottomLeft, Vector2 topRight, const char* what) {
    Vector3 c[4];
    r.GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, bottomLeft.x, 0.01f) << what;
    EXPECT_NEAR(c[0].y, bottomLeft.y, 0.01f) << what;
    EXPECT_NEAR(c[2].x, topRight.x, 0.01f) << what;
    EXPECT_NEAR(c[2].y, topRight.y, 0.01f) << what;
}

}  // namespace

TEST(Layout, CanvasScalesFromTheReferenceAndAnchorsFollowTheScreen) {
    Screen::SetSize(540, 960);
    Runtime rt(ui_test::Options());
    ui_test::LoadFixture(rt, "controls.json");
    rt.Step(1.0f / 60.0f);
    auto* corner = GameObject::Find("Canvas/Corner")->GetComponent<RectTransform>();
    auto* add = GameObject::Find("Canvas/Add")->GetComponent<RectTransform>();
    // 100 x 100 reference units, 20 in from the top-right corner, at scale 0.5.
    ExpectCorners(*corner, {480, 900}, {530, 950}, "corner at 540 x 960");
    ExpectCorners(*add, {170, 630}, {370, 730}, "centred button at 540 x 960");

    Screen::SetSize(1080, 2400);  // taller: matched on width, scale 1
    rt.Step(1.0f / 60.0f);
    ExpectCorners(*corner, {960, 2280}, {1060, 2380}, "corner follows the top-right of the taller screen");
    ExpectCorners(*add, {340, 1500}, {740, 1700}, "button stays 400 above the centre");

    auto* scaler = GameObject::Find("Canvas")->GetComponent<CanvasScaler>();
    EXPECT_NEAR(scaler->ScaleFactorFor(2160, 1920), 2.0f, 1e-5f) << "match width";
    scaler->matchWidthOrHeight = 1;
    EXPECT_NEAR(scaler->ScaleFactorFor(2160, 1920), 1.0f, 1e-5f) << "match height";
    scaler->matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(scaler->ScaleFactorFor(2160, 960), 1.0f, 1e-5f) << "halfway in log space";
}

TEST(Layout, TransformMovedByGameCodeKeepsItsPlace) {
    Screen::SetSize(540, 960);
    Runtime rt(ui_test::Options());
    ui_test::LoadFixture(rt, "controls.json");
    rt.Step(1.0f / 60.0f);
    auto* add = GameObject::Find("Canvas/Add")->GetComponent<RectTransform>();
    add->transform().SetPosition({100, 200, 0});  // screen pixels, as a tween would
    rt.Step(1.0f / 60.0f);
    EXPECT_EQ(add->transform().position(), Vector3(100, 200, 0));
    // (100, 200) px is (200, 400) canvas units; the canvas centre is (540, 960).
    EXPECT_NEAR(add->anchoredPosition.x, -340, 0.01f);
    EXPECT_NEAR(add->anchoredPosition.y, -560, 0.01f);
    add->SetAnchoredPosition({0, 0});
    EXPECT_EQ(add->transform().position(), Vector3(270, 480, 0));
}

TEST(Layout, InterfaceAndGuiLabelsDrawOverTheScene) {
    Screen::SetSize(540, 960);
    Runtime rt(ui_test::Options());
    ui_test::LoadFixture(rt, "controls.json");
    GameObject::Create("Gui")->AddComponent<ui_test::GuiWriter>();
    rt.Step(1.0f / 60.0f);
    OffscreenTarget target(540, 960);
    target.Render(rt);
    // Image pixels count rows from the top.
    const Color32 button = target.PixelAt(200, 960 - 650);
    EXPECT_EQ(button.r, 255);
    EXPECT_EQ(button.g, 0);
    int white = 0;
    for (int y = 960 - 730; y < 960 - 630; ++y)
        for (int x = 170; x < 370; ++x)
            if (const Color32 c = target.PixelAt(x, y); c.r > 240 && c.g > 240 && c.b > 240) ++white;
    EXPECT_GT(white, 100) << "the caption's text";
    int label = 0;
    for (int y = 10; y < 70; ++y)
        for (int x = 10; x < 310; ++x)
            if (const Color32 c = target.PixelAt(x, y); c.r > 240 && c.g > 240 && c.b > 240) ++label;
    EXPECT_GT(label, 200) << "the GUI label of the frame";
}

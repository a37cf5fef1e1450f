// The game scene on the screens phones, tablets and desktops have: a
// portrait play area (the whole screen on tall phones, pillarboxed on wider
// screens), the car and the finish flag drawn whole inside it, the matte
// and nothing of the level in the bars, the menu's and the HUD's controls
// inside the play area and clear of each other and of the labels, and all
// of it fitted again when the screen changes size.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "src/game/GameManager.h"
#include "src/ui/UIManager.h"
#include "tests/support/GameSceneSupport.h"

using namespace engine;

namespace {

constexpr float kDt = game_test::GameScene::kDt;
const Color32 kSky{0x8E, 0xCA, 0xE6, 255};

// Inside allows half a pixel on each side for rounding, while Overlaps is strict: boxes that only
// share an edge do not overlap.
struct Box {
    float x0, y0, x1, y1;  // screen pixels, y up
    bool Inside(const Box& o) const {
        return x0 >= o.x0 - 0.5f && y0 >= o.y0 - 0.5f && x1 <= o.x1 + 0.5f && y1 <= o.y1 + 0.5f;
    }
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "[" << b.x0 << ", " << b.y0 << " .. " << b.x1 << ", " << b.y1 << "]";
}

// Takes corners 0 and 2 as the low and high ends and reads world units as pixels, which fits
// unrotated rectangles.
Box BoxOf(const RectTransform& rt) {
    Vector3 c[4];
    rt.GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

// The screen box of every active renderer under an object.
Box ScreenBoxOf(const GameObject& root, const Camera& camera) {
    // Starts inside out so the first renderer replaces every side. With no renderer it stays that
    // way: it overlaps nothing, and NotSky finds no pixels in it.
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    std::vector<const Transform*> todo{&root.transform()};
    while (!todo.empty()) {
        const Transform* t = todo.back();
        todo.pop_back();
        // Skipping here also drops the whole subtree, as the children are pushed only further
        // down.
        if (!t->gameObject().activeInHierarchy()) continue;
        for (const Renderer* r : t->gameObject().GetComponents<Renderer>()) {
            if (!r->enabled()) continue;
            const Bounds b = r->bounds();
            // Two opposite corners are enough for an orthographic view that is not turned.
            const Vector3 lo = camera.WorldToScreenPoint(b.min()), hi = camera.WorldToScreenPoint(b.max());
            box = {std::min(box.x0, lo.x), std::min(box.y0, lo.y), std::max(box.x1, hi.x), std::max(box.y1, hi.y)};
        }
        for (int i = 0; i < t->childCount(); ++i) todo.push_back(t->GetChild(i));
    }
    return box;
}

struct ScreenShape {
    int width, height;
};

// Becomes the suffix of the test's name, such as 1080x2400, so a failure tells its screen.
std::string Name(const ::testing::TestParamInfo<ScreenShape>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// Each test gets a fresh game scene at the parameter's size. The scene is built with the fixture,
// so GameManager's instance is there by the time SetUp reads its camera.
class GameSceneFit : public ::testing::TestWithParam<ScreenShape> {
protected:
    void SetUp() override {
        camera = GameManager::instance->playerCamera.get();
        ASSERT_TRUE(camera);
    }
    // Read from the camera on each call, so it follows a resize in the middle of a test.
    Box PlayArea() const {
        const Rect r = camera->pixelRect();
        return {r.x, r.y, r.x + r.width, r.y + r.height};
    }
    void Click(Vector2 at) { scene.Click(at); }
    // Share of the pixels of a screen box (y up) that are not sky.
    static float NotSky(const OffscreenTarget& target, const Box& b) {
        // Samples every second pixel both ways, starting one inside the edge: a box from 10 to 20
        // is read at 11, 13, 15, 17 and 19.
        int all = 0, other = 0;
        for (int y = static_cast<int>(b.y0) + 1; y < static_cast<int>(b.y1); y += 2)
            for (int x = static_cast<int>(b.x0) + 1; x < static_cast<int>(b.x1); x += 2) {
                // Boxes count y from the bottom and the image counts rows from the top: at a
                // height of 1280, y 0 is row 1279.
                const Color32 c = target.PixelAt(x, target.height() - 1 - y);
                ++all;
                // The three channel differences are summed, so a small shift in shade still counts
                // as sky; a sum of exactly 30 does too.
                if (std::abs(c.r - kSky.r) + std::abs(c.g - kSky.g) + std::abs(c.b - kSky.b) > 30) ++other;
            }
        // A box that covers no sample gives 0, which fails a check for drawn pixels instead of
        // dividing by zero.
        return all ? static_cast<float>(other) / static_cast<float>(all) : 0.0f;
    }
    // The named controls and labels of a panel, each inside the play area,
    // none overlapping another.
    void ExpectLaidOutApart(const GameObject& panel, const std::vector<std::string>& names) const {
        std::vector<std::pair<std::string, Box>> boxes;
        for (const std::string& name : names) {
            const Transform* t = panel.transform().Find(name);
            ASSERT_TRUE(t) << name;
            // Hidden controls are skipped without a failure, so a test that needs one shown must
            // assert that first.
            if (!t->gameObject().activeInHierarchy()) continue;
            const Box b = BoxOf(*t->gameObject().GetComponent<RectTransform>());
            EXPECT_TRUE(b.Inside(PlayArea())) << name << " " << b << " outside the play area " << PlayArea();
            // Comparing only with the boxes already stored tests each pair once and never a box
            // with itself.
            for (const auto& [other, ob] : boxes)
                EXPECT_FALSE(b.Overlaps(ob)) << name << " " << b << " over " << other << " " << ob;
            boxes.emplace_back(name, b);
        }
    }

    // Has to stay above rt, which binds to a member of it; members are initialised in the order
    // they are declared.
    game_test::GameScene scene{GetParam().width, GetParam().height};
    Runtime& rt = scene.rt;
    Camera* camera = nullptr;
};

}  // namespace

TEST_P(GameSceneFit, ThePlayAreaIsPortraitAndHoldsTheWholeLevelWithNothingInTheBars) {
    const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
    const Box area = PlayArea();
    // On 1920 x 1080 this is min(1920, 607.5) = 607.5, leaving bars of 656.25 pixels; on 1080 x
    // 2400 it is min(1080, 1350) = 1080 and there are no bars.
    const float areaWidth = std::min(w, h * 9.0f / 16.0f);
    EXPECT_NEAR(area.x1 - area.x0, areaWidth, 1.0f) << "the whole width up to 9:16, pillarboxed beyond";
    EXPECT_NEAR(area.y1 - area.y0, h, 0.5f);
    EXPECT_NEAR(area.x0, (w - areaWidth) * 0.5f, 1.0f) << "centred";
    // The size is half the height, so the width is size x 2 x aspect. At 9:16 a size of 9 gives 18
    // x 0.5625 = 10.125; at 1080 x 2400 the aspect is 0.45 and the size has to grow to 11.25.
    EXPECT_NEAR(camera->orthographicSize * 2.0f * camera->aspect(), 10.125f, 0.01f)
        << "the level's width fills the play area on every shape";
    EXPECT_GE(camera->orthographicSize, 9.0f - 1e-4f) << "never less height than the level was made for";

    OffscreenTarget target(GetParam().width, GetParam().height);
    ASSERT_TRUE(target.ok()) << target.error();
    // Must come before the NotSky and bar checks, which read the pixels drawn here.
    target.Render(rt);
    const Box car = ScreenBoxOf(GameObject::Find("Car")->transform().Find("Model")->gameObject(), *camera);
    const Box flag = ScreenBoxOf(GameObject::Find("Level01")->transform().Find("Finish/Flag")->gameObject(), *camera);
    for (const auto& [name, box] : {std::pair{"car", car}, std::pair{"flag", flag}}) {
        // Being inside is geometry alone; the pixel share below proves that something was really
        // drawn in the box.
        EXPECT_TRUE(box.Inside(area)) << name << " " << box << " is cut by the play area " << area;
        EXPECT_GT(NotSky(target, box), 0.25f) << name << " is drawn where it stands";
    }
    // Narrower bars are left out because the columns read below lie two pixels outside the play
    // area and would fall off the screen.
    if (area.x0 >= 2.0f) {
        // Both bars hold the matte alone: no ground, stripes or colliders' art.
        const Color32 matte = target.PixelAt(0, 0);
        // Every seventh row is read at the outer and inner edge of both bars. With the play area
        // from 656.25 to 1263.75 on a width of 1920, the columns are 0, 654, 1265 and 1919.
        for (int y = 0; y < GetParam().height; y += 7)
            for (int x : {0, static_cast<int>(area.x0) - 2, static_cast<int>(area.x1) + 2, GetParam().width - 1}) {
                const Color32 c = target.PixelAt(x, y);
                // Fatal, so one wrong pixel ends the test instead of reporting hundreds.
                ASSERT_TRUE(c.r == matte.r && c.g == matte.g && c.b == matte.b) << "bar pixel " << x << ", " << y;
            }
    }
}

TEST_P(GameSceneFit, TheMenuAndTheHudStayInsideThePlayAreaClearOfEachOther) {
    UIManager& ui = *UIManager::instance;
    // Checked before the tap below, which brings up the in-game panel.
    ExpectLaidOutApart(*ui.MainMenuPanel, {"Level", "TapText", "TapHand", "SettingsButton", "CoinCounter", "Coins100",
                                           "ShopButton", "Privacy"});
    // Static, and set ahead of the tap that starts play, so the skip button is already due when
    // the panel opens.
    GameManager::skipCount = 3;  // the skip offer shows as well
    const Box area = PlayArea();
    Click({(area.x0 + area.x1) * 0.5f, (area.y0 + area.y1) * 0.5f});
    ASSERT_TRUE(ui.INGamePanel->activeSelf()) << "a tap at the play area's centre plays";
    // Without this a hidden skip button would be passed over by the layout check.
    ASSERT_TRUE(ui.skipButton->activeSelf());
    ExpectLaidOutApart(*ui.INGamePanel, {"Restart", "Skip", "Hint"});
}

TEST_P(GameSceneFit, ResizingFitsTheViewTheInterfaceAndTheCloudsAgain) {
    const GameObject& cloud = GameObject::Find("Sky")->transform().Find("CloudRight")->gameObject();
    // A copy, to compare with once the screen has been through the other shapes.
    const Vector3 before = cloud.transform().position();
    const Box menuBefore = BoxOf(*UIManager::instance->MainMenuPanel->GetComponent<RectTransform>());
    // Goes wide, then tall, then back to the shape the test began with, so the last round can be
    // compared with the start.
    for (const ScreenShape other : {ScreenShape{1920, 1080}, ScreenShape{1080, 2520}, GetParam()}) {
        Screen::SetSize(other.width, other.height);
        // Nothing is measured until frames have run at the new size; otherwise the old fit would
        // be read.
        rt.Run(2, kDt);
        const Box area = PlayArea();
        EXPECT_NEAR(camera->orthographicSize * 2.0f * camera->aspect(), 10.125f, 0.01f)
            << other.width << "x" << other.height;
        EXPECT_TRUE(BoxOf(*UIManager::instance->MainMenuPanel->GetComponent<RectTransform>()).Inside(area));
        const Box c = ScreenBoxOf(cloud, *camera);
        EXPECT_TRUE(c.Overlaps(area)) << "the cloud " << c << " shows in " << area;
    }
    // The place has to depend on the shape alone: offsets added up from one resize to the next
    // would show here.
    EXPECT_EQ(cloud.transform().position(), before) << "back where it was on the first shape";
    const Box menuAfter = BoxOf(*UIManager::instance->MainMenuPanel->GetComponent<RectTransform>());
    EXPECT_NEAR(menuAfter.x0, menuBefore.x0, 0.5f);
    EXPECT_NEAR(menuAfter.y1, menuBefore.y1, 0.5f);
}

// The first four shapes are 9:16 or narrower and have no bars; 768 x 1024, 2400 x 1080 and 1920 x
// 1080 are wider and test the pillarbox.
INSTANTIATE_TEST_SUITE_P(Screens, GameSceneFit,
                         ::testing::Values(ScreenShape{720, 1280}, ScreenShape{1080, 1920}, ScreenShape{1080, 2400},
                                           ScreenShape{1440, 3200}, ScreenShape{768, 1024}, ScreenShape{2400, 1080},
                                           ScreenShape{1920, 1080}),
                         Name);

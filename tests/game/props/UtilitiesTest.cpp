// The two scene utilities, on the game's own scenes: the shooting range's
// crosshair and bullet holes, and the sprite grid that places 48 of its 50
// sprites.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/input/Cursor.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "src/props/LayoutCursor.h"
#include "src/props/TrackMouse.h"

using namespace engine;

namespace {

// These tests drive a Runtime directly, without the props fixture's game rig. Each one loads a
// scene, injects pointer events and steps frames of fixed length, then inspects the objects that
// result.
class SceneUtilities : public ::testing::Test {
protected:
    SceneUtilities() : runtime_(Options()) {
        // The switch is static and outlives the fixture, so the destructor turns it back on for
        // the tests that follow.
        Debug::SetStderrEnabled(false);
        runtime_.GetSubsystem<InputSystem>();
    }
    ~SceneUtilities() override { Debug::SetStderrEnabled(true); }

    // The extra frame lets the scene's scripts run once, so tests can check their effects straight
    // after loading.
    void Load(const std::string& scene) {
        runtime_.LoadSceneNow(scene);
        runtime_.Run(1, kDt);
    }
    void Frames(int n) { runtime_.Run(n, kDt); }
    // Moves the pointer to a world point and, with `shoot`, presses and releases there.
    void PointAt(Vector2 world, bool shoot) {
        // Input events carry screen coordinates, so the point is projected through the main
        // camera. A scene must therefore be loaded first.
        const Vector3 s = Camera::main()->WorldToScreenPoint(Vector3(world, 0.0f));
        auto& input = runtime_.GetSubsystem<InputSystem>();
        input.Inject(InputEvent::PointerMove(s.x, s.y));
        if (shoot) {
            // Press and release are queued together and handled in the same single frame, so each
            // shot costs exactly one frame. The lifetime count in the bullet hole test depends on
            // this.
            input.Inject(InputEvent::PointerDown(0, s.x, s.y));
            input.Inject(InputEvent::PointerUp(0));
        }
        Frames(1);
    }
    static GameObject& Find(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        if (!go) throw std::runtime_error("no object " + name);
        return *go;
    }
    static std::vector<GameObject*> Holes() {
        std::vector<GameObject*> out;
        for (GameObject* go : AllGameObjects())
            if (go->name == "BulletHole(Clone)") out.push_back(go);
        return out;
    }

    // 1/32 is exact in binary, so adding up frames brings no rounding error: 160 frames are
    // exactly 5 s.
    static constexpr float kDt = 1.0f / 32.0f;
    // Declared before runtime_, so it is built first and destroyed last, and exists for the
    // runtime's whole life.
    CaptureSink log;

private:
    // Static because it is called while the members are still being built. The fixed seed makes
    // random results repeatable.
    static RuntimeOptions Options() {
        RuntimeOptions o;
        o.assetsRoot = std::filesystem::path(LD_SOURCE_ROOT) / "assets";
        o.seed = 3;
        return o;
    }
    Runtime runtime_;
};

}  // namespace

TEST_F(SceneUtilities, TheCrosshairFollowsThePointerAndHidesTheCursor) {
    Load("scenes/shooting-range.json");
    EXPECT_FALSE(Cursor::visible());
    PointAt({1.0f, -2.0f}, false);
    const Vector3 at = Find("Crosshair").transform().position();
    EXPECT_NEAR(at.x, 1.0f, 1e-3f);
    EXPECT_NEAR(at.y, -2.0f, 1e-3f);
    EXPECT_NEAR(at.z, Camera::main()->transform().position().z + 1.0f, 1e-4f) << "just in front of the camera";
    EXPECT_TRUE(Holes().empty()) << "no shot without Fire1";
}

TEST_F(SceneUtilities, AShotLeavesAHoleOnEachShootableLayerAboveTheHitSpriteForFiveSeconds) {
    Load("scenes/shooting-range.json");
    for (const char* name : {"Target1", "Decoy1", "Backdrop"}) {
        SCOPED_TRACE(name);
        GameObject& hit = Find(name);
        const Vector3 p = hit.transform().position();
        const Vector2 aim = std::string(name) == "Backdrop" ? Vector2(-2.5f, -1.0f) : Vector2(p.x, p.y);
        const size_t before = Holes().size();
        PointAt(aim, true);
        ASSERT_EQ(Holes().size(), before + 1);
        // Takes the last entry as the newest hole, which relies on AllGameObjects() listing newer
        // objects last.
        GameObject& hole = *Holes().back();
        EXPECT_EQ(hole.transform().parent(), &hit.transform()) << "carried by what it hit";
        EXPECT_NEAR(hole.transform().position().x, aim.x, 1e-3f);
        EXPECT_NEAR(hole.transform().position().y, aim.y, 1e-3f);
        EXPECT_EQ(hole.GetComponent<SpriteRenderer>()->sortingOrder,
                  hit.GetComponent<SpriteRenderer>()->sortingOrder + 1);
    }
    // The shots were one frame apart.
    Frames(static_cast<int>(5.0f / kDt) - 3);
    // The three shots came in successive frames, so the first hole was already 2 frames old when
    // the last was made. After 160 - 3 = 157 more it is 159 frames old. The next frame removes it,
    // and the two after that remove the others in turn.
    EXPECT_EQ(Holes().size(), 3u) << "the first hole is one frame short of 5 s old";
    Frames(1);
    EXPECT_EQ(Holes().size(), 2u) << "it is gone at 5 s";
    Frames(2);
    EXPECT_TRUE(Holes().empty());
}

TEST_F(SceneUtilities, AShotAtAnUnshootableLayerLeavesNothing) {
    Load("scenes/shooting-range.json");
    // The backdrop can be shot itself, so left on it could take the hole and spoil the check.
    Find("Backdrop").SetActive(false);
    PointAt({0.0f, -4.2f}, true);  // the wall, on the default layer
    EXPECT_TRUE(Holes().empty());
}

TEST_F(SceneUtilities, TheSpriteGridPlacesFortyEightOfItsFiftySprites) {
    Load("scenes/sprite-grid.json");
    const LayoutCursor& layout = *Find("Layout").GetComponent<LayoutCursor>();
    ASSERT_EQ(layout.sprites.size(), 50u);
    std::vector<const SpriteRenderer*> placed;
    // Collects every sprite renderer in the scene, so the count and the index matching below hold
    // only while the scene has no other sprites and the list keeps the order of creation.
    for (GameObject* go : AllGameObjects())
        if (auto* sprite = go->GetComponent<SpriteRenderer>()) placed.push_back(sprite);
    ASSERT_EQ(placed.size(), 48u);
    for (size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(i);
        // The grid fills column by column, four rows each: columns run from -6 to 5 and rows from
        // -2 to 1, which makes 12 x 4 = 48. Index 5 gives column -5 and row -1, so it sits at
        // (-6.0, -1.7).
        const int column = static_cast<int>(i) / 4 - 6, row = static_cast<int>(i) % 4 - 2;
        EXPECT_EQ(placed[i]->sprite.get(), layout.sprites[i].get());
        EXPECT_EQ(placed[i]->gameObject().name, layout.sprites[i]->name);
        EXPECT_NEAR(placed[i]->transform().position().x, column * 1.2f, 1e-5f);
        EXPECT_NEAR(placed[i]->transform().position().y, row * 1.7f, 1e-5f);
    }
    // Indices start at 0, so 47 belongs to the last of the 48 cells, and 48 must not appear.
    EXPECT_EQ(log.Count("47"), 1) << "the running index is logged for each cell";
    EXPECT_EQ(log.Count("48"), 0);
}

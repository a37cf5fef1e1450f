// The game's two 3D contact components on small fixture scenes: a floor
// carrying the component, a crate (untagged) landing on it first and the car
// (tag "Player", its collider on a child) landing a little later.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "tests/support/GameTestSupport.h"

using namespace engine;
using game_test::GameWorld;

namespace {

constexpr int kObstDScene = 0;
constexpr int kLfailScene = 1;
// The crate has landed by then, the car (5 m higher) not yet.
constexpr float kCrateLanded = 0.75f;

// Runs frames while `alive` holds, at most two seconds' worth; the car's
// height in the last frame before it stopped holding is kept in `carY`.
void RunWhileAlive(GameWorld& world, const Ref<GameObject>& alive, const Ref<GameObject>& car, float& carY) {
    for (int frame = 0; alive && frame < 64; ++frame) {
        if (car) carY = car->transform().position().y;
        world.Frames(1);
    }
}

int CountNamed(GameWorld& world, const std::string& name) {
    int n = 0;
    for (const GameObject* go : world.runtime().Objects(true)) n += go->name == name ? 1 : 0;
    return n;
}

}  // namespace

TEST(Lfail, ACarCollisionReloadsTheActiveSceneAndOtherTagsAreIgnored) {
    // The same scene from the build list and opened by a path outside it.
    for (const char* opened : {"", "scenes/lfail_unlisted.json"}) {
        SCOPED_TRACE(*opened ? opened : "build index");
        GameWorld world("game/physics3d");
        if (*opened) {
            world.runtime().LoadSceneNow(std::string(opened));
            world.Frames(1);
        } else {
            world.Start(kLfailScene);
        }
        const Scene scene = world.runtime().activeScene();
        const Ref<GameObject> zone = &GameWorld::Find("Fail Zone");
        const Ref<GameObject> crate = &GameWorld::Find("Crate");
        const Ref<GameObject> car = &GameWorld::Find("Car");

        world.Seconds(kCrateLanded);
        ASSERT_TRUE(zone) << "an untagged body landing on the zone reloads nothing";
        EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.05f) << "the crate rests on the zone";

        float carY = 0;
        RunWhileAlive(world, zone, car, carY);
        ASSERT_FALSE(zone) << "the car's landing reloaded the scene";
        EXPECT_LT(carY, 1.0f) << "the reload came with the car's collision, not before";
        EXPECT_EQ(world.runtime().activeScene().buildIndex, scene.buildIndex) << "the active scene, not the first one";
        EXPECT_EQ(world.runtime().activeScene().path, scene.path);
        EXPECT_NEAR(GameWorld::Find("Car").transform().position().y, 6.0f, 0.1f) << "a fresh car at its start";
        EXPECT_EQ(world.runtime().sceneLoadErrors(), 0);
    }
}

TEST(obstD, ACarCollisionDestroysTheCarAndSpawnsTheEffectWhichIsSwitchedOffTwoSecondsLater) {
    GameWorld world("game/physics3d");
    world.Start(kObstDScene);
    EXPECT_EQ(world.log.Count("obstacles enabled"), 1);
    const Ref<GameObject> car = &GameWorld::Find("Car");
    const Ref<GameObject> chassis = &GameWorld::Find("Car/Chassis");
    const Ref<GameObject> crate = &GameWorld::Find("Crate");
    const Ref<GameObject> blow = &GameWorld::Find("Blow");

    world.Seconds(kCrateLanded);
    EXPECT_TRUE(crate) << "an untagged body is not destroyed";
    EXPECT_EQ(CountNamed(world, "Blow(Clone)"), 0) << "nor does it blow anything up";

    float carY = 0;
    RunWhileAlive(world, car, car, carY);
    ASSERT_FALSE(car) << "the car's landing destroyed it";
    EXPECT_FALSE(chassis) << "the body's whole object went, not only the collider's";
    EXPECT_TRUE(crate);
    ASSERT_EQ(CountNamed(world, "Blow(Clone)"), 1);
    const Ref<GameObject> copy = &GameWorld::Find("Blow(Clone)");
    const Vector3 at = copy->transform().position();
    EXPECT_NEAR(at.x, 2.0f, 1e-4f);
    EXPECT_NEAR(at.y, 1.5f, 1e-4f) << "at HitPos";
    EXPECT_NEAR(at.z, 0.0f, 1e-4f);
    EXPECT_NEAR(std::abs(copy->transform().rotation().w), 1.0f, 1e-5f) << "unrotated";
    EXPECT_NE(copy->transform().Find("Spark"), nullptr) << "the effect is copied whole";

    // The contact fell within the last frame run; 60 frames are less than 2 s
    // after it, 68 more than 2 s.
    world.Frames(60);
    EXPECT_TRUE(blow->activeSelf()) << "the effect stays on for 2 s";
    world.Frames(8);
    EXPECT_FALSE(blow->activeSelf()) << "the scene's effect object is switched off";
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->activeInHierarchy()) << "the copy stays";
    for (const LogEntry& line : world.log.entries) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

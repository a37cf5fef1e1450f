// Props that reshape the level during the drive: trap doors opened by the
// car or the line (sliding leaves fall, others vanish) and the rain trigger
// that drops dynamic, solid copies once.

#include <gtest/gtest.h>

#include "engine/physics2d/Collider2D.h"
#include "src/props/RainTrigger.h"
#include "tests/game/props/PropsTestSupport.h"

using namespace engine;
using props_test::GameWorld;

namespace {

// Both helpers dereference what they look up, so a child or body missing from the scene crashes
// the test instead of failing a check.
class LevelProps : public props_test::PropsTest {
protected:
    static GameObject& Child(GameObject& parent, const char* name) {
        return parent.transform().Find(name)->gameObject();
    }
    static RigidbodyType2D BodyType(GameObject& go) { return go.GetComponent<Rigidbody2D>()->bodyType(); }
};

}  // namespace

TEST_F(LevelProps, ASlidingDoorHangsUntilTheDrivingCarReachesItThenItsLeavesFall) {
    GameObject& door = Setup("SlideDoor");
    GameObject& left = Child(door, "Left");
    world.Frames(1);
    EXPECT_EQ(BodyType(left), RigidbodyType2D::Static) << "held before the first frame";

    // From here the two gates are tried one at a time: first in motion without a line, then with
    // the line finished but out of game. The car is put back in front of the door for the second
    // try because the first one drove it onwards.
    PlaceCar(-1.2f);
    car().AMEnable();  // through the trigger before any line
    world.Seconds(1.0f);
    EXPECT_EQ(BodyType(left), RigidbodyType2D::Static) << "gate: the drive phase";

    PlaceCar(-1.2f);
    StartDrive();
    // Only one frame has run since the line was finished, so the car enters the trigger while this
    // gate is closed.
    game().SetInGameOff();  // the settings panel opens
    world.Seconds(0.5f);
    EXPECT_EQ(BodyType(left), RigidbodyType2D::Static) << "gate: in game";

    game().SetInGameOn();
    // A single frame is enough only if the door also reacts to a contact that began earlier; the
    // car does not enter again.
    world.Frames(1);
    EXPECT_EQ(BodyType(left), RigidbodyType2D::Dynamic) << "the staying contact opens it";
    EXPECT_EQ(BodyType(Child(door, "Right")), RigidbodyType2D::Dynamic);
    world.Seconds(0.5f);
    EXPECT_LT(left.transform().position().y, 1.5f) << "the leaves fall";
    EXPECT_TRUE(left.activeSelf());
}

TEST_F(LevelProps, AVanishingDoorIsOpenedByTheLineAndItsLeavesGo) {
    GameObject& door = Setup("VanishDoor");
    // With the car parked, the falling line is the only thing that can open the door.
    car().movementSpeed = 0.0f;
    game().SetInGameOn();
    world.Stroke({{-0.3f, 1.0f}, {0.3f, 1.0f}});  // falls into the trigger
    ASSERT_TRUE(RunUntil([&] { return !Child(door, "Leaf").activeSelf(); }, 1.0f)) << "the line counts";
}

TEST_F(LevelProps, TheRainDropsOneSolidDynamicCopyAtEachSpawnPointOnce) {
    GameObject& rain = Setup("Rain");
    PlaceCar(-1.2f);
    StartDrive();
    ASSERT_TRUE(RunUntil([&] { return rain.GetComponent<RainTrigger>()->called; }, 1.0f));
    EXPECT_FALSE(Child(rain, "Hanging").activeSelf());
    const auto rocks = AllNamed("Rock(Clone)");
    ASSERT_EQ(rocks.size(), 3u);
    for (size_t i = 0; i < rocks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(BodyType(*rocks[i]), RigidbodyType2D::Dynamic);
        EXPECT_FALSE(rocks[i]->GetComponent<Collider2D>()->isTrigger()) << "solid";
        EXPECT_EQ(rocks[i]->transform().rotation(), QuaternionIdentity()) << "unrotated, whatever the point";
        // The points lie at x 1, 2 and 3, so copy 0 is expected at 1. Only x is compared, since
        // the rocks are already free to fall.
        EXPECT_NEAR(rocks[i]->transform().position().x, static_cast<float>(i + 1), 0.01f);
    }
    world.Seconds(1.0f);
    // The car has driven on for another second; a second firing would have raised the count to 6.
    EXPECT_EQ(AllNamed("Rock(Clone)").size(), 3u) << "once";
    // The two bounds work together: below 0.5 the rock has fallen, and above -0.3 it lies on the
    // ground, whose top is at -0.5. A copy left as a trigger would sink past the lower bound.
    EXPECT_LT(rocks[2]->transform().position().y, 0.5f) << "they fell and rest on the ground";
    EXPECT_GT(rocks[2]->transform().position().y, -0.3f) << "solid: the ground holds them";
}

// Contact callbacks: who receives them, what they carry, triggers, and
// destroying things from inside them.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Rigidbody.h"
#include "tests/engine/physics3d/Recorder.h"

using namespace engine;
using physics3d_test::Count;
using physics3d_test::Journal;
using physics3d_test::Options;
using physics3d_test::Recorder;

namespace {
// 50 steps make one second, so the runs of 100 steps below last 2 s and those of 150 last 3 s.
constexpr float kStep = 0.02f;
}  // namespace

TEST(Physics3DContact, CollisionEnterReachesBothSidesAndTheBodysObjectOnce) {
    Runtime rt(Options());
    rt.LoadSceneNow("scenes/body_parts.json");
    GameObject* body = GameObject::Find("Body");
    GameObject* part = GameObject::Find("Body/Part");
    ASSERT_TRUE(body && part);
    // Two seconds cover the landing and leave steps in resting contact, which the CollisionStay
    // check below depends on.
    rt.Run(100, kStep);

    // Count compares whole journal lines, so 1 means this receiver was told once about this other
    // object; a repeated delivery would give 2.
    EXPECT_EQ(Count("Floor CollisionEnter Body"), 1) << "the other side is the body's object";
    EXPECT_EQ(Count("Part CollisionEnter Floor"), 1) << "the collider's object";
    EXPECT_EQ(Count("Body CollisionEnter Floor"), 1) << "and the body's object";
    EXPECT_EQ(Count("Floor CollisionExit Body"), 0);
    EXPECT_GT(Count("Floor CollisionStay Body"), 0);

    // at(0) throws if no enter was recorded, so a missing callback fails here and is not read out
    // of range.
    const Collision& onBody = body->GetComponent<Recorder>()->collisionEnters.at(0);
    EXPECT_FALSE(onBody.rigidbody) << "the floor is static";
    EXPECT_EQ(onBody.gameObject.get(), GameObject::Find("Floor"));
    ASSERT_FALSE(onBody.contacts.empty());
    EXPECT_NEAR(onBody.contacts[0].normal.y, 1.0f, 1e-3f) << "from the floor towards the body";
    // The receiver is the body's object, yet thisCollider names the child that actually touched.
    EXPECT_EQ(onBody.contacts[0].thisCollider.get(), part->GetComponent<BoxCollider>());
    // Fell from 2.5 m above the floor's top onto it: approach speed sqrt(2 g h).
    EXPECT_NEAR(onBody.relativeVelocity.y, std::sqrt(2 * 9.81f * 2.0f), 0.6f);
    // The impulse points the same way as the normal, up from the floor into the body.
    EXPECT_GT(onBody.impulse.y, 0.0f);

    // The same contact seen from the floor: the normal and the relative velocity change sign, and
    // rigidbody is now set because the other side has one.
    const Collision& onFloor = GameObject::Find("Floor")->GetComponent<Recorder>()->collisionEnters.at(0);
    EXPECT_EQ(onFloor.rigidbody.get(), body->GetComponent<Rigidbody>());
    EXPECT_EQ(onFloor.collider.get(), part->GetComponent<BoxCollider>());
    EXPECT_NEAR(onFloor.contacts.at(0).normal.y, -1.0f, 1e-3f);
    EXPECT_LT(onFloor.relativeVelocity.y, 0.0f);
}

// Runs the same scene twice, once falling under gravity and once driven by code, and expects one
// enter and one exit per object either way.
TEST(Physics3DContact, TriggerEnterAndExitReachBothObjectsWithTheOtherName) {
    for (const bool kinematic : {false, true}) {
        Runtime rt(Options());
        rt.LoadSceneNow("scenes/trigger.json");
        GameObject* player = GameObject::Find("Player");
        if (kinematic) {
            // A kinematic player moved by game code meets triggers too.
            player->GetComponent<Rigidbody>()->isKinematic = true;
            auto* mover = player->AddComponent<physics3d_test::Mover>();
            // 5 m/s over 0.02 s is 0.1 m a step, about 10 m down in the whole run, through the
            // Transform since useMovePosition stays false.
            mover->velocity = {0, -5, 0};
        }
        rt.Run(100, kStep);
        EXPECT_LT(player->transform().position().y, 0.0f) << "passed through; kinematic: " << kinematic;
        EXPECT_EQ(Count("Player TriggerEnter Flag Finish"), 1) << kinematic;
        EXPECT_EQ(Count("Player TriggerExit Flag Finish"), 1) << kinematic;
        EXPECT_EQ(Count("Flag Finish TriggerEnter Player"), 1) << kinematic;
        EXPECT_EQ(Count("Flag Finish TriggerExit Player"), 1) << kinematic;
        EXPECT_GT(Count("Player TriggerStay Flag Finish"), 0) << kinematic;
        for (const std::string& line : Journal())
            EXPECT_EQ(line.find("Collision"), std::string::npos) << "a trigger pushes nothing: " << line;
        // The exit is the last word on the pair.
        EXPECT_EQ(Journal().back().find("TriggerExit"), Journal().back().find(' ') + 1) << Journal().back();
    }
}

TEST(Physics3DContact, ATriggerFlagSwitchedWhileTouchingEndsTheCollisionBeforeTheTriggerBegins) {
    Runtime rt(Options());
    rt.LoadSceneNow("scenes/body_parts.json");
    rt.Run(100, kStep);
    // Both checks are ASSERTs because the switch below only means something while the pair is
    // touching and its collision is still open.
    ASSERT_EQ(Count("Floor CollisionEnter Body"), 1);
    ASSERT_EQ(Count("Floor CollisionExit Body"), 0) << "resting on the floor";

    // Switched between two runs, so an open collision has to be closed and the pair carried on as
    // a trigger.
    GameObject::Find("Floor")->GetComponent<BoxCollider>()->isTrigger = true;
    rt.Run(100, kStep);
    EXPECT_EQ(Count("Floor CollisionExit Body"), 1) << "the collision's enter gets its exit";
    EXPECT_EQ(Count("Part CollisionExit Floor"), 1);
    EXPECT_EQ(Count("Floor CollisionEnter Body"), 1);
    // Compared with each other, so each enter needs its exit however often the pair met. The other
    // name is Part, not Body, as a trigger callback carries the collider and the journal writes
    // that collider's object.
    EXPECT_EQ(Count("Floor TriggerEnter Part"), Count("Floor TriggerExit Part")) << "the body fell through";
    EXPECT_LT(GameObject::Find("Body")->transform().position().y, -1.0f);
}

// Each row lets one Recorder destroy something at its first CollisionEnter, then checks what is
// gone, whether the body still has support, and that the remaining objects hear the exit once.
TEST(Physics3DContact, DestroyingInsideACallbackIsSafeAndEndsThePairWithAnExit) {
    struct Case {
        const char* receiver;  // whose Recorder destroys
        const char* what;      // "self", "other" or "collider"
        bool immediate;
        const char* gone;                // the object that must be gone
        bool bodyFalls;                  // the body lost its support or its shape
        std::vector<std::string> exits;  // each delivered exactly once
    };
    // What the body's side hears when the floor goes: the same two receivers that got the enter,
    // the body's object and the collider's.
    const std::vector<std::string> bodySideExits{"Body CollisionExit Floor", "Part CollisionExit Floor"};
    // The exits listed are those of objects that outlive the destruction. With Body/Part gone, for
    // example, Floor and Body each get one, and the body falls because it has lost its only shape.
    const Case cases[] = {
        {"Floor", "self", true, "Floor", true, bodySideExits},
        {"Floor", "self", false, "Floor", true, bodySideExits},
        {"Floor", "other", true, "Body", false, {"Floor CollisionExit Body"}},
        {"Part", "self", true, "Body/Part", true, {"Floor CollisionExit Body", "Body CollisionExit Floor"}},
        {"Body", "collider", false, "Body/Part", true, {"Floor CollisionExit Body", "Body CollisionExit Floor"}},
        {"Body", "other", true, "Floor", true, bodySideExits},
    };
    // A fresh runtime and scene for each row, since the row before has destroyed part of its own;
    // Options() also empties the journal.
    for (const Case& c : cases) {
        const std::string label = std::string(c.receiver) + " destroys " + c.what + (c.immediate ? " at once" : "");
        Runtime rt(Options());
        rt.LoadSceneNow("scenes/body_parts.json");
        // Set up before the run, as the enter comes when the body lands. The pointer must not be
        // used after the run, because the Recorder may have destroyed its own object.
        auto* recorder = GameObject::Find(c.receiver)->GetComponent<Recorder>();
        recorder->destroyOn = "CollisionEnter";
        recorder->destroyWhat = c.what;
        recorder->immediate = c.immediate;
        rt.Run(150, kStep);
        EXPECT_EQ(GameObject::Find(c.gone), nullptr) << label;
        // In the row where the floor destroys the other side there is no body left, so its height
        // is checked only if it is found.
        if (GameObject* body = GameObject::Find("Body")) {
            const float y = body->transform().position().y;
            if (c.bodyFalls) EXPECT_LT(y, -1.0f) << label;
            else EXPECT_NEAR(y, 1.0f, 0.05f) << label;
        }
        // Counted over the whole run, so 1 shows that the exit was neither lost nor sent again in
        // a later step.
        for (const std::string& exit : c.exits) EXPECT_EQ(Count(exit), 1) << exit << " when " << label;
    }
}

TEST(Physics3DContact, DisablingAColliderEndsItsPairsAtOnceAndSilentlyOnSceneLoad) {
    Runtime rt(Options());
    rt.LoadSceneNow("scenes/drop.json");
    // Switches off the behaviour, not the floor's collider, so the box still lands while the
    // floor's side of the journal stays empty.
    GameObject::Find("Floor")->GetComponent<Recorder>()->SetEnabled(false);
    rt.Run(100, kStep);
    ASSERT_EQ(Count("Box CollisionEnter Floor"), 1);
    EXPECT_EQ(Count("Floor CollisionEnter Box"), 0) << "disabled behaviours get no callbacks";
    // No step runs between this call and the next check, so the exit has to come from within
    // SetEnabled.
    GameObject::Find("Box")->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(Count("Box CollisionExit Floor"), 1) << "delivered during SetEnabled, to the still active object";
    EXPECT_EQ(Count("Floor CollisionExit Box"), 0);

    rt.Run(100, kStep);  // the box falls through; the floor is not touched again
    EXPECT_EQ(Count("Box CollisionEnter Floor"), 1);
    GameObject::Find("Box")->GetComponent<BoxCollider>()->SetEnabled(true);
    // Puts the box back at its resting height, where it touches within a few steps. The earlier
    // exit closed the old pair, so this contact is a new enter and the count goes from 1 to 2.
    GameObject::Find("Box")->transform().SetPosition({0, 1, 0});
    rt.Run(5, kStep);
    EXPECT_EQ(Count("Box CollisionEnter Floor"), 2);

    // The exit from disabling the collider is still in the journal and would trip the search
    // below, so it is cleared before the load.
    Journal().clear();
    rt.LoadSceneNow("scenes/drop.json");
    for (const std::string& line : Journal())
        EXPECT_EQ(line.find("Exit"), std::string::npos) << "scene loads end pairs silently: " << line;
}

TEST(Physics3DContact, CopiesOfABodyCollideLikeTheOriginal) {
    Runtime rt(Options());
    rt.LoadSceneNow("scenes/drop.json");
    GameObject* box = GameObject::Find("Box");
    // Placed 3 m to the side, so that the copy lands on the floor and not on the original.
    GameObject* copy = Instantiate(*box, Vector3{3, 5, 0}, QuaternionIdentity());
    // The journal reads names when a callback arrives, so the copy needs its own name before it
    // lands.
    copy->name = "Copy";
    rt.Run(150, kStep);
    EXPECT_NEAR(copy->transform().position().y, 1.0f, 0.02f);
    EXPECT_EQ(Count("Floor CollisionEnter Copy"), 1);
    EXPECT_EQ(Count("Floor CollisionEnter Box"), 1);
}

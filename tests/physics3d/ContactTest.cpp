// Contact callbacks: who receives them, what they carry, triggers, and
// destroying things from inside them.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Rigidbody.h"
#include "tests/physics3d/Recorder.h"

using namespace engine;
using physics3d_test::Count;
using physics3d_test::Journal;
using physics3d_test::Options;
using physics3d_test::Recorder;

namespace {
// Every test here advances in 0.02 s frames, so Run(100) simulates 2 s and Run(150) simulates 3 s.
constexpr float kStep = 0.02f;
}  // namespace

// In this scene the collider sits on the child Part and the Rigidbody on its parent Body. A
// journal line reads receiver, message, other object, so one landing must give one line each for
// Floor, Part and Body, and Floor must name Body rather than Part.
TEST(Physics3DContact, CollisionEnterReachesBothSidesAndTheBodysObjectOnce) {
    Runtime rt(Options());
    rt.LoadSceneNow("scenes/body_parts.json");
    GameObject* body = GameObject::Find("Body");
    GameObject* part = GameObject::Find("Body/Part");
    ASSERT_TRUE(body && part);
    // A 2 m fall takes about 0.64 s, so most of these 2 s are spent resting on the floor. That
    // rest yields the Stay messages, and a missing Exit shows the contact held without a break.
    rt.Run(100, kStep);

    EXPECT_EQ(Count("Floor CollisionEnter Body"), 1) << "the other side is the body's object";
    EXPECT_EQ(Count("Part CollisionEnter Floor"), 1) << "the collider's object";
    EXPECT_EQ(Count("Body CollisionEnter Floor"), 1) << "and the body's object";
    EXPECT_EQ(Count("Floor CollisionExit Body"), 0);
    EXPECT_GT(Count("Floor CollisionStay Body"), 0);

    // The reference points into the recorder's own list, so no frame may run while it is in use.
    // Reading it with at(0) makes a missing callback fail the test instead of reading past the
    // end.
    const Collision& onBody = body->GetComponent<Recorder>()->collisionEnters.at(0);
    EXPECT_FALSE(onBody.rigidbody) << "the floor is static";
    EXPECT_EQ(onBody.gameObject.get(), GameObject::Find("Floor"));
    ASSERT_FALSE(onBody.contacts.empty());
    EXPECT_NEAR(onBody.contacts[0].normal.y, 1.0f, 1e-3f) << "from the floor towards the body";
    // The receiver is Body, yet the contact still names the child's collider, which is how a body
    // with several shapes can tell which one touched.
    EXPECT_EQ(onBody.contacts[0].thisCollider.get(), part->GetComponent<BoxCollider>());
    // Fell from 2.5 m above the floor's top onto it: approach speed sqrt(2 g h).
    EXPECT_NEAR(onBody.relativeVelocity.y, std::sqrt(2 * 9.81f * 2.0f), 0.6f);
    EXPECT_GT(onBody.impulse.y, 0.0f);

    // This is the same landing seen from the floor, so the normal and the velocity change sign.
    // Relative velocity is the other side's minus the receiver's own: 0 - (-6.26) is about +6.26
    // for Body and -6.26 for Floor.
    const Collision& onFloor = GameObject::Find("Floor")->GetComponent<Recorder>()->collisionEnters.at(0);
    EXPECT_EQ(onFloor.rigidbody.get(), body->GetComponent<Rigidbody>());
    EXPECT_EQ(onFloor.collider.get(), part->GetComponent<BoxCollider>());
    EXPECT_NEAR(onFloor.contacts.at(0).normal.y, -1.0f, 1e-3f);
    EXPECT_LT(onFloor.relativeVelocity.y, 0.0f);
}

TEST(Physics3DContact, TriggerEnterAndExitReachBothObjectsWithTheOtherName) {
    // The exact counts of one hold in both passes only if the journal starts empty for each new
    // Runtime.
    for (const bool kinematic : {false, true}) {
        Runtime rt(Options());
        rt.LoadSceneNow("scenes/trigger.json");
        GameObject* player = GameObject::Find("Player");
        if (kinematic) {
            // A kinematic player moved by game code meets triggers too.
            player->GetComponent<Rigidbody>()->isKinematic = true;
            // Gravity does not move a kinematic body, so without the mover the player would never
            // reach the trigger.
            auto* mover = player->AddComponent<physics3d_test::Mover>();
            mover->velocity = {0, -5, 0};
        }
        rt.Run(100, kStep);
        // Ending below zero proves that the player went through the trigger, without which the
        // Exit checks would mean nothing.
        EXPECT_LT(player->transform().position().y, 0.0f) << "passed through; kinematic: " << kinematic;
        EXPECT_EQ(Count("Player TriggerEnter Flag Finish"), 1) << kinematic;
        EXPECT_EQ(Count("Player TriggerExit Flag Finish"), 1) << kinematic;
        EXPECT_EQ(Count("Flag Finish TriggerEnter Player"), 1) << kinematic;
        EXPECT_EQ(Count("Flag Finish TriggerExit Player"), 1) << kinematic;
        EXPECT_GT(Count("Player TriggerStay Flag Finish"), 0) << kinematic;
        // The check after this loop compares the position of TriggerExit with the first space, so
        // it also fixes the receiver. "Player TriggerExit Flag Finish" matches at 7, while a line
        // starting with "Flag Finish" has its first space at 4 and the message at 12.
        for (const std::string& line : Journal())
            EXPECT_EQ(line.find("Collision"), std::string::npos) << "a trigger pushes nothing: " << line;
        // The exit is the last word on the pair.
        EXPECT_EQ(Journal().back().find("TriggerExit"), Journal().back().find(' ') + 1) << Journal().back();
    }
}

TEST(Physics3DContact, DestroyingInsideACallbackIsSafe) {
    struct Case {
        const char* receiver;  // whose Recorder destroys
        const char* what;      // "self", "other" or "collider"
        bool immediate;
        const char* gone;      // the object that must be gone
        bool bodyFalls;        // the body loses its support or its shape
    };
    // Body stops falling only if both the floor and its own child collider remain. Losing either
    // one is enough, which is why destroying Part and destroying Floor both expect a fall.
    const Case cases[] = {
        {"Floor", "self", true, "Floor", true},
        {"Floor", "self", false, "Floor", true},
        {"Floor", "other", true, "Body", false},
        {"Part", "self", true, "Body/Part", true},
        {"Body", "collider", false, "Body/Part", true},
        {"Body", "other", true, "Floor", true},
    };
    // Each case breaks the scene in its own way, so each gets a new Runtime and a newly loaded
    // scene.
    for (const Case& c : cases) {
        const std::string label = std::string(c.receiver) + " destroys " + c.what + (c.immediate ? " at once" : "");
        Runtime rt(Options());
        rt.LoadSceneNow("scenes/body_parts.json");
        auto* recorder = GameObject::Find(c.receiver)->GetComponent<Recorder>();
        // The recorder is armed before the first frame, so the very first landing sets off the
        // destruction.
        recorder->destroyOn = "CollisionEnter";
        recorder->destroyWhat = c.what;
        recorder->immediate = c.immediate;
        // Landing comes after about 0.64 s, which leaves over 2 s for an unsupported body to drop
        // well below -1.
        rt.Run(150, kStep);
        EXPECT_EQ(GameObject::Find(c.gone), nullptr) << label;
        // When the case removes Body itself there is no height to check, and the block is skipped.
        if (GameObject* body = GameObject::Find("Body")) {
            const float y = body->transform().position().y;
            if (c.bodyFalls) EXPECT_LT(y, -1.0f) << label;
            else EXPECT_NEAR(y, 1.0f, 0.05f) << label;
        }
        EXPECT_EQ(Count("Floor CollisionExit Body"), 0) << "a pair whose side is gone ends silently: " << label;
    }
}

TEST(Physics3DContact, CopiesOfABodyCollideLikeTheOriginal) {
    Runtime rt(Options());
    rt.LoadSceneNow("scenes/drop.json");
    GameObject* box = GameObject::Find("Box");
    // The copy starts at x = 3, beside the original, so that each lands on the floor by itself.
    GameObject* copy = Instantiate(*box, Vector3{3, 5, 0}, QuaternionIdentity());
    // The journal is searched by name, so the copy needs its own name before its first contact, or
    // its lines could not be told from Box's.
    copy->name = "Copy";
    rt.Run(150, kStep);
    EXPECT_NEAR(copy->transform().position().y, 1.0f, 0.02f);
    EXPECT_EQ(Count("Floor CollisionEnter Copy"), 1);
    EXPECT_EQ(Count("Floor CollisionEnter Box"), 1);
}

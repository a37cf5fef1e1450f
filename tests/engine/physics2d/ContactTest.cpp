// Contact callbacks: triggers, compound bodies, changes made from inside
// callbacks, and the filters that keep pairs apart.

#include <gtest/gtest.h>

#include "ContactRecorder.h"
#include "PhysicsScene.h"
#include "engine/core/Instantiate.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"

using engine::Vector3;
using physics2d_test::ContactRecorder;
using physics2d_test::PhysicsScene;

// Moves a visitor with two colliders into a trigger zone and out again, checking the counts on
// both sides at each stage.
TEST(Contacts2D, TriggerEnterFiresOncePerPairAndStayOncePerStep) {
    PhysicsScene s("trigger_zone.json");
    auto& zone = s.Get<ContactRecorder>("Zone");
    auto& visitor = s.Get<ContactRecorder>("Visitor");
    s.Steps(3);
    ASSERT_EQ(zone.triggerEnter, 0);

    visitor.transform().SetPosition({0, 0, 0});
    s.Steps(1);
    // The visitor's box and circle are two pairs with the zone.
    EXPECT_EQ(zone.triggerEnter, 2);
    EXPECT_EQ(visitor.triggerEnter, 2);
    EXPECT_EQ(zone.triggerStay, 0) << "no stay in the step of the enter";

    // Each of the five steps brings one stay for each of the two pairs, 10 in all; the step of the
    // enter added none.
    s.Steps(5);
    EXPECT_EQ(zone.triggerEnter, 2) << "enter fires once per pair";
    EXPECT_EQ(zone.triggerStay, 2 * 5) << "stay fires once per step per pair";
    EXPECT_EQ(visitor.triggerStay, 2 * 5);
    EXPECT_EQ(zone.collisionEnter + visitor.collisionEnter, 0) << "trigger pairs are not collisions";

    visitor.transform().SetPosition({-10, 0, 0});
    s.Steps(3);
    EXPECT_EQ(zone.triggerExit, 2);
    EXPECT_EQ(visitor.triggerExit, 2);
    // The count from inside the zone is unchanged: neither the step of the exit nor those after it
    // add a stay.
    EXPECT_EQ(zone.triggerStay, 2 * 5);
}

namespace {

// On the first trigger exit it hears, destroys the incoming collider's
// object at once, while the step's other exits are still queued.
class DestroyOnFirstExit final : public engine::Behaviour {
public:
    int exits = 0;
    void OnTriggerExit2D(engine::Collider2D& other) override {
        // The object must be gone before this callback returns, so that the next queued exit finds
        // its collider freed. The count limits this to the first exit.
        if (++exits == 1) engine::DestroyImmediate(&other.gameObject());
    }
};

}  // namespace

TEST(Contacts2D, AnExitQueuedForACollidersObjectDestroyedByAnEarlierExitIsDropped) {
    PhysicsScene s("trigger_zone.json");
    auto& zone = s.Get<ContactRecorder>("Zone");
    // Added after the zone's recorder, which therefore hears the first exit before this component
    // destroys the visitor. That is why both counts below are 1 and not 0 and 1.
    auto* destroyer = s.Get("Zone").AddComponent<DestroyOnFirstExit>();
    s.Get("Visitor").transform().SetPosition({0, 0, 0});
    s.Steps(2);
    ASSERT_EQ(zone.triggerEnter, 2);

    // Both visitor colliders leave in one step: two exits are queued, and
    // the first one's callback frees the second one's collider.
    s.Get("Visitor").transform().SetPosition({-10, 0, 0});
    s.Steps(1);
    EXPECT_EQ(engine::GameObject::Find("Visitor"), nullptr);
    EXPECT_EQ(destroyer->exits, 1) << "no exit may name a freed collider";
    EXPECT_EQ(zone.triggerExit, 1) << "the receiver told first, before the visitor went, heard its exit";
    // Later steps must not bring the dropped exit back.
    s.Steps(3);
    EXPECT_EQ(zone.triggerExit, 1);
}

TEST(Contacts2D, CollisionEnterReachesTheColliderObjectAndTheParentBodyObject) {
    PhysicsScene s("compound_body.json");
    auto& ground = s.Get<ContactRecorder>("Ground");
    auto& car = s.Get<ContactRecorder>("Car");
    auto& wheel = s.Get<ContactRecorder>("Wheel");
    auto& wheelCollider = s.Get<engine::CircleCollider2D>("Wheel");
    auto& groundCollider = s.Get<engine::BoxCollider2D>("Ground");
    auto& carBody = s.Get<engine::Rigidbody2D>("Car");
    s.Steps(100);

    EXPECT_EQ(wheel.collisionEnter, 1) << "the collider's own object";
    EXPECT_EQ(car.collisionEnter, 1) << "the object of the body it belongs to";
    EXPECT_EQ(ground.collisionEnter, 1);
    EXPECT_GT(car.collisionStay, 0);
    // The same contact is reported to the wheel and to the body's object, so the two counts rise
    // together.
    EXPECT_EQ(car.collisionStay, wheel.collisionStay);

    // Each side is told about the incoming side.
    EXPECT_EQ(ground.lastEnter.collider, &wheelCollider);
    EXPECT_EQ(ground.lastEnter.rigidbody, &carBody);
    EXPECT_EQ(ground.lastEnter.gameObject, &wheelCollider.gameObject());
    EXPECT_EQ(ground.lastEnter.otherCollider, &groundCollider);
    EXPECT_EQ(ground.lastEnter.otherRigidbody, nullptr);
    EXPECT_EQ(car.lastEnter.collider, &groundCollider);
    EXPECT_EQ(car.lastEnter.rigidbody, nullptr);
    EXPECT_EQ(car.lastEnter.otherCollider, &wheelCollider);
    EXPECT_EQ(car.lastEnter.otherRigidbody, &carBody);
    EXPECT_NEAR(car.firstContact.normal.y, 1.0f, 1e-3f) << "the normal points at the receiver";
    EXPECT_NEAR(ground.firstContact.normal.y, -1.0f, 1e-3f);
    // The velocity is the incoming side's relative to the receiver: the ground is still and the
    // car moves down, so the car sees a positive y.
    EXPECT_GT(car.lastEnter.relativeVelocity.y, 4.0f) << "the impact speed, before the step stopped it";
}

// One case: the object whose recorder reacts, and the reaction it is given. Both strings are also
// joined into the test's name.
struct CallbackChange {
    const char* reactor;
    const char* reaction;
};

class ChangesFromCallbacks : public ::testing::TestWithParam<CallbackChange> {};

// Runs the same drop for each reaction and counts from the ground, which survives all of them and
// so can show whether its enter was matched by exactly one exit.
TEST_P(ChangesFromCallbacks, LeaveTheWorldConsistentAndPairsBalanced) {
    const CallbackChange change = GetParam();
    PhysicsScene s("compound_body.json");
    auto& ground = s.Get<ContactRecorder>("Ground");
    auto& carBody = s.Get<engine::Rigidbody2D>("Car");
    // Set before the first step, so it is in place when the enter arrives.
    s.Get<ContactRecorder>(change.reactor).reaction = change.reaction;
    s.Steps(100);
    EXPECT_EQ(ground.collisionEnter, 1);
    // This includes MakeStatic: the frozen car still lies on the ground, but its pair with the
    // bodiless ground ends all the same.
    EXPECT_EQ(ground.collisionExit, 1) << "the other side's enter gets its exit";

    const std::string reaction = change.reaction;
    // A prefix test that covers both Destroy and DestroyImmediate.
    if (reaction.rfind("Destroy", 0) == 0) {
        EXPECT_EQ(engine::GameObject::Find(change.reactor), nullptr);
        // When the car is the reactor, carBody refers to a component destroyed with it, so it may
        // be read only in the wheel's case.
        if (std::string(change.reactor) == "Wheel") {
            EXPECT_LT(carBody.position().y, -2.0f) << "the body fell on without its collider";
        }
    } else if (reaction == "MakeStatic") {
        EXPECT_EQ(carBody.bodyType(), engine::RigidbodyType2D::Static);
        const float y = carBody.position().y;
        s.Steps(20);
        EXPECT_EQ(carBody.position().y, y);
    } else if (reaction == "DisableColliders") {
        EXPECT_EQ(s.Get<ContactRecorder>("Wheel").collisionExit, 1)
            << "a disabled collider's own object hears the exit";
        EXPECT_LT(carBody.position().y, -2.0f);
    }
    // Extra steps to catch an enter or exit delivered late or twice.
    s.Steps(20);
    EXPECT_EQ(ground.collisionEnter, 1);
    EXPECT_EQ(ground.collisionExit, 1);
}

// Names come out like WheelDestroyImmediate: letters only and distinct for each case, as
// googletest requires.
INSTANTIATE_TEST_SUITE_P(Contacts2D, ChangesFromCallbacks,
                         ::testing::Values(CallbackChange{"Wheel", "Destroy"},
                                           CallbackChange{"Wheel", "DestroyImmediate"},
                                           CallbackChange{"Car", "Destroy"}, CallbackChange{"Car", "DestroyImmediate"},
                                           CallbackChange{"Car", "MakeStatic"},
                                           CallbackChange{"Wheel", "DisableColliders"}),
                         [](const auto& info) { return std::string(info.param.reactor) + info.param.reaction; });

struct FilterCase {
    const char* name;
    bool ignoreBefore;        // IgnoreCollision(prop, ground) before the drop
    bool ignoreWhileResting;  // ... once it rests there
    bool ignoreLayer;         // IgnoreLayerCollision(Props, Default) once it rests there
};

class CollisionFilters : public ::testing::TestWithParam<FilterCase> {};

// Drops a prop and a ghost on the ground. The ghost is kept off by the matrix in every case, while
// the flags choose whether and when the prop loses its contact with the ground.
TEST_P(CollisionFilters, PreventContacts) {
    const FilterCase f = GetParam();
    PhysicsScene s("layers.json", {{"collisionMatrix", {{"Ghosts", {{"Default", false}}}}}});
    auto& ground = s.Get<ContactRecorder>("Ground");
    auto& groundCollider = s.Get<engine::BoxCollider2D>("Ground");
    auto& propCollider = s.Get<engine::BoxCollider2D>("Prop");
    auto& prop = s.Get<engine::Rigidbody2D>("Prop");
    auto& ghost = s.Get<engine::Rigidbody2D>("Ghost");
    // Must come before the first step, so that the pair is ignored before it could ever touch.
    if (f.ignoreBefore) engine::Physics2D::IgnoreCollision(&propCollider, &groundCollider);
    s.Steps(100);
    EXPECT_LT(ghost.position().y, -5.0f) << "the matrix keeps Ghosts off Default";
    if (f.ignoreBefore) {
        // Asked with the arguments the other way round: ignoring holds for the pair, not for an
        // order.
        EXPECT_TRUE(engine::Physics2D::GetIgnoreCollision(&groundCollider, &propCollider));
        EXPECT_LT(prop.position().y, -5.0f);
        EXPECT_EQ(ground.collisionEnter, 0);
        return;
    }
    // The later filters need a prop that really rests on the ground; otherwise dropping through it
    // would prove nothing.
    ASSERT_NEAR(prop.position().y, 1.0f, 0.05f) << "Props and Default collide";
    EXPECT_EQ(ground.collisionEnter, 1) << "only the prop touched the ground";
    // The MatrixOnly case ends here, with the prop still resting.
    if (!f.ignoreWhileResting && !f.ignoreLayer) return;
    if (f.ignoreWhileResting) engine::Physics2D::IgnoreCollision(&propCollider, &groundCollider);
    // Layer 0 is Default, the ground's layer.
    if (f.ignoreLayer) engine::Physics2D::IgnoreLayerCollision(engine::LayerMask::NameToLayer("Props"), 0);
    // One second of free fall from y = 1 reaches about -3.9, well below the -1 limit.
    s.Steps(50);
    EXPECT_LT(prop.position().y, -1.0f) << "the resting prop drops through";
    EXPECT_EQ(ground.collisionExit, 1) << "the touching pair ends with an exit";
}

// Only one flag at most is set in each case, so a failure points to a single filter.
INSTANTIATE_TEST_SUITE_P(Contacts2D, CollisionFilters,
                         ::testing::Values(FilterCase{"MatrixOnly", false, false, false},
                                           FilterCase{"IgnoreBeforeTouching", true, false, false},
                                           FilterCase{"IgnoreWhileTouching", false, true, false},
                                           FilterCase{"IgnoreLayerWhileTouching", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

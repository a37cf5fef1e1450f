// Rigid bodies: falling and resting, body type switches, transform writes,
// constant forces; pieces too far out for floats, enumeration numbers.

#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/core/Debug.h"
#include "engine/core/FileError.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics2d/ConstantForce2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

using engine::RigidbodyType2D;
using engine::Vector2;
using physics2d_test::PhysicsScene;

namespace {

// Moves its object to the right by writing the position every physics step,
// as the car motor does.
class PositionWriter final : public engine::Behaviour {
public:
    // At 0.02 s a step this is 4 units per second.
    float step = 0.08f;
    void FixedUpdate() override { transform().Translate({step, 0, 0}, true); }
};

constexpr float kRestingY = 1.0f;  // ground top 0.5 plus half the box

}  // namespace

// No fields are registered, so step keeps its default.
LD_COMPONENT_NAMED(PositionWriter, "PositionWriter") {}

TEST(Rigidbody2D, DynamicBoxFallsAndRestsOnStaticGround) {
    PhysicsScene s("falling_box.json");
    auto& box = s.Get<engine::Rigidbody2D>("Box");
    // Ten steps are 0.2 s, in which free fall from y = 5 covers about 0.2, enough to pass below
    // 4.9.
    s.Steps(10);
    EXPECT_LT(box.position().y, 4.9f) << "gravity pulls the box down";
    // Makes 4 s in all. The drop of 4 units takes about 0.9 s, and the rest is time to settle.
    s.Steps(190);
    EXPECT_NEAR(box.position().y, kRestingY, 0.03f) << "the box rests on the ground, not in or through it";
    // The remainder is the signed distance to the nearest multiple of 90, so 89.5 degrees gives
    // -0.5 and any face of the box may be the one it lands on.
    EXPECT_NEAR(std::remainder(box.rotation(), 90.0f), 0.0f, 1.0f) << "it settles on a face";
    EXPECT_LT(glm::length(box.velocity()), 0.05f);
    EXPECT_NEAR(box.transform().position().y, box.position().y, 1e-5f) << "the pose is written back to the transform";
    EXPECT_FLOAT_EQ(box.mass(), 2.0f);
}

TEST(Rigidbody2D, SwitchingStaticDynamicStaticKeepsPosition) {
    PhysicsScene s("falling_box.json");
    auto& box = s.Get<engine::Rigidbody2D>("Box");
    box.SetBodyType(RigidbodyType2D::Static);
    s.Steps(20);
    EXPECT_EQ(box.position(), Vector2(0, 5)) << "a static body does not fall";

    // No step runs between the two switches, so the box must not pick up any motion from having
    // been dynamic.
    box.SetBodyType(RigidbodyType2D::Dynamic);
    box.SetBodyType(RigidbodyType2D::Static);
    s.Steps(5);
    EXPECT_EQ(box.position(), Vector2(0, 5)) << "a round trip within one frame moves nothing";

    box.SetBodyType(RigidbodyType2D::Dynamic);
    // 0.3 s of falling covers over 0.4 units, so the pose to be frozen clearly differs from the
    // starting one.
    s.Steps(15);
    const Vector2 fallen = box.position();
    const float angle = box.rotation();
    ASSERT_LT(fallen.y, 4.8f);
    box.SetBodyType(RigidbodyType2D::Static);
    EXPECT_EQ(box.velocity(), Vector2(0, 0)) << "a static body stops";
    s.Steps(20);
    EXPECT_EQ(box.position(), fallen) << "freezing keeps the pose it fell to";
    EXPECT_FLOAT_EQ(box.rotation(), angle);
    EXPECT_NEAR(box.transform().position().y, fallen.y, 1e-5f);

    box.SetBodyType(RigidbodyType2D::Dynamic);
    // One step from rest falls about 9.81 * 0.02 * 0.02 = 0.004, inside the 0.01 limit below. Had
    // the speed from the first fall come back, nearly 3 units per second, the step would cover
    // about 0.06 and fail.
    s.Steps(1);
    EXPECT_NEAR(box.position().x, fallen.x, 1e-4f) << "it resumes from there, not from where it started";
    EXPECT_LT(box.position().y, fallen.y);
    EXPECT_GT(box.position().y, fallen.y - 0.01f);
}

TEST(Rigidbody2D, PositionWritesCarryADynamicBodyWhileGravityActs) {
    PhysicsScene s("falling_box.json");
    auto& box = s.Get<engine::Rigidbody2D>("Box");
    // The component type is local to this test, so it is defined in the registry before an
    // instance is added.
    engine::DefineTypes<PositionWriter>(engine::TypeRegistry::Instance());
    box.gameObject().AddComponent<PositionWriter>();
    s.Steps(25);
    EXPECT_NEAR(box.position().x, 25 * 0.08f, 1e-3f) << "each write moves the body at once";
    // 25 steps are 0.5 s, so the speed should be about -4.9. A write that reset the velocity would
    // leave only the last step's share, about -0.2.
    EXPECT_NEAR(box.velocity().y, -9.81f * 0.5f, 0.05f) << "the fall keeps its speed across the writes";
    EXPECT_NEAR(box.velocity().x, 0.0f, 1e-3f) << "a teleport adds no velocity";
    EXPECT_LT(box.position().y, 4.0f);

    // The writer goes on moving the box sideways through the landing and while it rests.
    s.Steps(60);
    EXPECT_NEAR(box.position().y, kRestingY, 0.05f) << "a carried body still lands on the ground";
}

TEST(Rigidbody2D, AMoveAskedForBeforeTheObjectIsActiveHappensInItsFirstStep) {
    PhysicsScene s("falling_box.json");
    engine::GameObject* go = engine::GameObject::Create("Late");
    // Deactivated before the body component is added, so the requests below are made while the
    // object is inactive.
    go->SetActive(false);
    auto* rb = go->AddComponent<engine::Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->MovePosition({1, 0.5f});
    rb->MoveRotation(30);
    go->SetActive(true);
    s.Steps(1);
    EXPECT_NEAR(rb->position().x, 1.0f, 1e-4f) << "the request waits for the body";
    EXPECT_NEAR(rb->position().y, 0.5f, 1e-4f);
    EXPECT_NEAR(rb->rotation(), 30.0f, 1e-3f);
    // No new request is made for this step; motion left over from the first would carry the body
    // past x = 1.
    s.Steps(1);
    EXPECT_NEAR(rb->position().x, 1.0f, 1e-4f) << "and is used once";
}

TEST(ConstantForce2D, DisabledAppliesNothing) {
    PhysicsScene s("constant_force.json");
    auto& rb = s.Get<engine::Rigidbody2D>("Pushed");
    auto& cf = s.Get<engine::ConstantForce2D>("Pushed");
    // The fixture has the force disabled. The zero position also shows that nothing else, gravity
    // included, moves this body.
    s.Steps(50);
    EXPECT_EQ(rb.velocity(), Vector2(0, 0));
    EXPECT_EQ(rb.angularVelocity(), 0.0f);
    EXPECT_EQ(rb.position(), Vector2(0, 0));

    cf.SetEnabled(true);
    s.Steps(50);
    EXPECT_NEAR(rb.velocity().x, 4.0f / 2.0f * 1.0f, 1e-3f) << "force / mass for one second";
    EXPECT_GT(rb.angularVelocity(), 0.0f) << "the torque turns it counter-clockwise";

    cf.SetEnabled(false);
    // Read after disabling and before the next step; the exact comparison below leaves no room for
    // even one more step of force.
    const Vector2 v = rb.velocity();
    s.Steps(10);
    EXPECT_EQ(rb.velocity(), v) << "disabling stops the push at once";
}

TEST(Colliders2D, PiecesFloatsFlattenFarFromTheOriginAreLeftOutWithAWarning) {
    // Created before the scene so that warnings logged while it loads are captured too.
    engine::CaptureSink log;
    PhysicsScene s("far_shapes.json");
    s.Steps(3);  // builds the shapes and the dynamic bodies' mass
    for (const char* name : {"FarLine", "FarEdge", "FarBox", "FarPolygon", "FarCircle", "ShortFarLine"}) {
        EXPECT_EQ(s.Get(name).GetComponent<engine::Collider2D>()->shapeCount(), 0) << name;
        // The quotes are part of the search: without them the warning for ShortFarLine would also
        // count as one for FarLine.
        EXPECT_TRUE(log.ContainsSubstring(std::string("\"") + name + "\"")) << name << ": no warning";
    }
    EXPECT_TRUE(log.ContainsSubstring("degenerate piece(s) of its outline left out"));
    EXPECT_EQ(s.Get<engine::EdgeCollider2D>("NearLine").shapeCount(), 1) << "a long line 1 km out keeps its shape";
    EXPECT_GT(s.Get<engine::Rigidbody2D>("NearLine").mass(), 0.0f);
}

TEST(Rigidbody2D, NumbersForEnumerationsMustNameAValue) {
    PhysicsScene s("falling_box.json");
    // Splices the given fields into a scene with one object that has a Rigidbody2D and no name.
    const auto scene = [](const char* fields) {
        return nlohmann::json::parse(std::string(R"({"objects": [{"components": [{"type": "Rigidbody2D", "fields": )") +
                                     fields + "}]}]}");
    };
    // Caught by hand because the whole message is compared, including the path to the bad field;
    // ADD_FAILURE covers the case where nothing is thrown.
    try {
        s.runtime->LoadSceneFromJson(scene(R"({"bodyType": 1234})"), "bad.json");
        ADD_FAILURE() << "a body type of 1234 was accepted";
    } catch (const engine::FileError& e) {
        EXPECT_STREQ(e.what(),
                     "bad.json: /objects/0/components/0/fields/bodyType: expected one of: Dynamic, "
                     "Kinematic, Static (or its number); 1234 is none of them");
    }
    // Constraints are flags: a number may combine them.
    s.runtime->LoadSceneFromJson(scene(R"({"bodyType": 1, "constraints": 5})"), "flags.json");
    // The scene gives its object no name, so it is found under the default one.
    auto* body = engine::GameObject::Find("GameObject")->GetComponent<engine::Rigidbody2D>();
    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(static_cast<int>(body->constraints()), 5);
    // 5 is the bits 4 and 1 together and is accepted; 8 is a bit outside the known flags, so it is
    // refused.
    EXPECT_THROW(s.runtime->LoadSceneFromJson(scene(R"({"constraints": 8})"), "bad.json"), engine::FileError);
}

// Bodies: falling and resting, compounds of child colliders, kinematic
// bodies moved by game code, gravity and layers from project data, mesh
// colliders and ray queries, shapes Bullet cannot hold.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/MeshCollider.h"
#include "engine/physics3d/PhysicMaterial.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/Rigidbody.h"
#include "tests/engine/physics3d/Recorder.h"

using namespace engine;
using physics3d_test::Mover;
using physics3d_test::Options;

namespace {

constexpr float kStep = 0.02f;

GameObject* AddBox(const std::string& name, const Vector3& position, const Vector3& size, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform().SetParent(parent, false);
    go->transform().SetLocalPosition(position);
    go->AddComponent<BoxCollider>()->size = size;
    return go;
}

}  // namespace

TEST(Physics3DBody, BoxFallsUnderGravityAndRestsOnTheFloor) {
    Runtime rt(Options());
    rt.LoadSceneNow("scenes/drop.json");
    GameObject* box = GameObject::Find("Box");
    rt.Run(25, kStep);
    // Half a second of free fall: 5 - g t^2 / 2, give or take Bullet's integrator.
    EXPECT_NEAR(box->transform().position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.15f) << "the transform follows the body";
    rt.Run(150, kStep);
    EXPECT_NEAR(box->transform().position().y, 1.0f, 0.02f) << "rests on the floor's top at 0.5";
    EXPECT_NEAR(glm::length(box->GetComponent<Rigidbody>()->velocity()), 0.0f, 0.05f);
    EXPECT_NEAR(box->transform().position().x, 0.0f, 0.01f);
}

TEST(Physics3DBody, GravityAndIgnoredLayersComeFromProjectData) {
    struct Case {
        const char* section;
        Vector3 gravity;
        bool error;
    };
    const Case cases[] = {
        {R"({"gravity": [0, -2, 0]})", {0, -2, 0}, false},
        {R"({"gravity": "down"})", {0, -9.81f, 0}, true},
        {R"({"gravity": [0, -2], "ignoreLayerCollisions": [["Ground", "Nowhere"]]})", {0, -9.81f, 0}, true},
    };
    for (const Case& c : cases) {
        RuntimeOptions o = Options();
        o.loadProjectFile = false;
        o.settings.raw = nlohmann::json::object({{"physics3d", nlohmann::json::parse(c.section)}});
        CaptureSink log;
        Runtime rt(std::move(o));
        EXPECT_EQ(Physics::gravity(), c.gravity) << c.section;
        EXPECT_EQ(!log.entries.empty(), c.error) << c.section;
    }

    // The fixture project says the "Ghost" layer passes through "Ground".
    Runtime rt(Options());
    rt.LoadSceneNow("scenes/drop.json");
    GameObject* box = GameObject::Find("Box");
    box->layer = LayerMask::NameToLayer("Ghost");
    rt.Run(100, kStep);
    EXPECT_LT(box->transform().position().y, -1.0f) << "fell through the floor";
}

TEST(Physics3DBody, ChildBoxesFormOneBodyAroundTheirCentreOfMass) {
    Runtime rt(Options());
    AddBox("Floor", {0, 0, 0}, {20, 1, 20});
    // The children sit to one side of the parent's origin: with the body
    // turning about that origin instead of the boxes' centre of mass it
    // would tip off its own support.
    GameObject* plank = GameObject::Create("Plank");
    plank->transform().SetPosition({0, 3, 0});
    GameObject* left = AddBox("Left", {1, 0, 0}, {1, 1, 1}, &plank->transform());
    GameObject* right = AddBox("Right", {3, 0, 0}, {1, 1, 1}, &plank->transform());
    // The body comes after its colliders, as the mesh kit builds it.
    auto* rb = plank->AddComponent<Rigidbody>();
    rt.Run(1, kStep);
    EXPECT_EQ(left->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
    EXPECT_EQ(right->GetComponent<BoxCollider>()->attachedRigidbody(), rb);

    rt.Run(200, kStep);
    EXPECT_NEAR(left->transform().position().y, 1.0f, 0.02f);
    EXPECT_NEAR(right->transform().position().y, 1.0f, 0.02f);
    EXPECT_NEAR(std::abs(glm::dot(plank->transform().rotation(), QuaternionIdentity())), 1.0f, 1e-4f) << "landed flat";
    EXPECT_NEAR(right->transform().position().x - left->transform().position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(rb->worldCenterOfMass().x, plank->transform().position().x + 2.0f, 1e-3f);

    // A third box added at run time joins the same body.
    GameObject* top = AddBox("Top", {2, 1, 0}, {1, 1, 1}, &plank->transform());
    rt.Run(50, kStep);
    EXPECT_EQ(top->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
    EXPECT_NEAR(top->transform().position().y, 2.0f, 0.02f) << "carried by the body, not fallen through it";
}

TEST(Physics3DBody, KinematicBodyMovedByGameCodeCarriesWhatRestsOnIt) {
    for (const bool useMovePosition : {false, true}) {
        Runtime rt(Options());
        GameObject* platform = AddBox("Platform", {0, 0, 0}, {4, 0.5f, 4});
        platform->AddComponent<Rigidbody>()->isKinematic = true;
        GameObject* crate = AddBox("Crate", {0, 0.76f, 0}, {1, 1, 1});
        crate->AddComponent<Rigidbody>();
        rt.Run(25, kStep);
        const float restY = crate->transform().position().y;
        EXPECT_NEAR(restY, 0.75f, 0.02f);

        auto* mover = platform->AddComponent<Mover>();
        mover->velocity = {1, 0, 0};
        mover->useMovePosition = useMovePosition;
        rt.Run(51, kStep);  // the mover starts in the first of these frames
        EXPECT_NEAR(platform->transform().position().x, 1.0f, 0.03f) << "MovePosition: " << useMovePosition;
        // Friction drags the crate up to the platform's speed within a few
        // centimetres; a platform that only teleported would slide beneath it.
        EXPECT_GT(crate->transform().position().x, 0.85f) << "MovePosition: " << useMovePosition;
        EXPECT_NEAR(crate->transform().position().y, restY, 0.02f);

        // Made dynamic, as the glide demo releases its player, it falls.
        platform->GetComponent<Rigidbody>()->isKinematic = false;
        platform->GetComponent<Rigidbody>()->collisionDetectionMode = CollisionDetectionMode::ContinuousDynamic;
        mover->SetEnabled(false);
        rt.Run(25, kStep);
        EXPECT_LT(platform->transform().position().y, -0.5f);
    }
}

TEST(Physics3DBody, ContinuousDetectionStopsAFastBodyAThinFloorWouldMiss) {
    for (const auto mode : {CollisionDetectionMode::Discrete, CollisionDetectionMode::ContinuousDynamic}) {
        Runtime rt(Options());
        AddBox("Floor", {0, 0, 0}, {20, 0.1f, 20});
        GameObject* bullet = AddBox("Bullet", {0, 4.4f, 0}, {0.2f, 0.2f, 0.2f});
        auto* rb = bullet->AddComponent<Rigidbody>();
        rb->collisionDetectionMode = mode;
        // 3 m per step: from 1.4 m above the floor straight to 1.6 m below it.
        rb->SetVelocity({0, -150, 0});
        rt.Run(3, kStep);
        if (mode == CollisionDetectionMode::Discrete) EXPECT_LT(bullet->transform().position().y, -1.0f);
        else EXPECT_GT(bullet->transform().position().y, 0.0f);
    }
}

TEST(Physics3DBody, MeshColliderHoldsBodiesAndAnswersRaysByLayer) {
    Runtime rt(Options());
    GameObject* ground = GameObject::Create("Ground");
    ground->layer = LayerMask::NameToLayer("Ground");
    auto* mesh = ground->AddComponent<MeshCollider>();
    {
        CaptureSink log;
        EXPECT_FALSE(mesh->SetTriangles({{0, 0, 0}, {1, 0, 0}}, std::vector<int>{0, 1, 2}));
        EXPECT_TRUE(log.ContainsSubstring("outside the 2 vertices"));
    }
    ASSERT_TRUE(
        mesh->SetTriangles({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, std::vector<int>{0, 2, 1, 0, 3, 2}));
    GameObject* box = AddBox("Box", {0, 3, 0}, {1, 1, 1});
    box->AddComponent<Rigidbody>();
    rt.Run(150, kStep);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider.get(), mesh);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_FALSE(hit.rigidbody);

    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.transform.get(), &box->transform()) << "the box is above the ground";
    EXPECT_FALSE(Physics::Raycast({2, 5, 0}, {0, -1, 0}, Physics::kInfinity, LayerMask::GetMask({"Default"})));

    const std::vector<Collider*> near = Physics::OverlapSphere({0, 0.5f, 0}, 0.6f);
    EXPECT_EQ(near.size(), 2u);
}

TEST(Physics3DBody, MaterialAssetsMakeSurfacesBounce) {
    for (const bool bouncy : {false, true}) {
        Runtime rt(Options());
        rt.LoadSceneNow("scenes/drop.json");
        GameObject* box = GameObject::Find("Box");
        if (bouncy) {
            auto* material = rt.assets().Load<PhysicMaterial>("materials/bouncy.json");
            ASSERT_NE(material, nullptr);
            EXPECT_EQ(material->bounceCombine, PhysicMaterialCombine::Maximum);
            box->GetComponent<BoxCollider>()->material = material;
        }
        // Fall for a second (the box lands after about 0.9 s), then watch
        // how high it gets again.
        rt.Run(50, kStep);
        float highest = 0;
        for (int i = 0; i < 50; ++i) {
            rt.Step(kStep);
            highest = std::max(highest, box->transform().position().y);
        }
        if (bouncy) EXPECT_GT(highest, 3.0f) << "the floor's default surface gives way to the bouncier rule";
        else EXPECT_LT(highest, 1.1f);
    }
}

TEST(Physics3DBody, ShapesBeyondWhatBulletHoldsAreLeftOutWithAWarning) {
    Runtime rt(Options());
    CaptureSink log;
    GameObject* huge = AddBox("Huge", {20, 5, 0}, {1e30f, 1, 1});
    huge->AddComponent<Rigidbody>();
    GameObject* far = GameObject::Create("FarMesh");
    ASSERT_TRUE(far->AddComponent<MeshCollider>()->SetTriangles({{0, 0, 0}, {1e30f, 0, 0}, {0, 0, 1}},
                                                                std::vector<int>{0, 1, 2}));
    // A floor with one triangle folded to a point: the rest of it still holds.
    GameObject* ground = GameObject::Create("Ground");
    ASSERT_TRUE(ground->AddComponent<MeshCollider>()->SetTriangles(
        {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {1, 0, 1}}, std::vector<int>{0, 2, 1, 0, 3, 2, 4, 4, 4}));
    GameObject* box = AddBox("Box", {0, 3, 0}, {1, 1, 1});
    box->AddComponent<Rigidbody>();
    rt.Run(150, kStep);

    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
    EXPECT_TRUE(std::isfinite(huge->transform().position().y)) << "an unshaped body still moves soundly";
    EXPECT_TRUE(
        log.ContainsSubstring("BoxCollider on \"Huge\": the box's size or centre is not finite or beyond 1e5 m"));
    EXPECT_TRUE(log.ContainsSubstring("MeshCollider on \"FarMesh\": vertex 1 is not finite or beyond 1e5 m"));
    EXPECT_TRUE(log.ContainsSubstring("MeshCollider on \"Ground\": 1 triangle(s) without area left out"));
}

// Scene-level behaviour of the render components: sprites from SVG assets
// and the errors of bad ones, animator states, particles in game time, and
// the checked operations of meshes and lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/FileError.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/RenderTestUtil.h"

using namespace engine;

TEST(SceneComponents, SpritesLoadFromSvgAssetsWithTheirWorldSize) {
    Runtime rt(render_test::Options());
    render_test::LoadFixture(rt, "components.json");
    auto* r = GameObject::Find("Girl")->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(r->sprite);
    EXPECT_EQ(r->sprite->pixelWidth(), 100);
    // The pixel size over the 100 pixels per unit gives the world size, so 200 x 100 becomes 2 x
    // 1. The second Load below compares pointers, so it must return the same object, not an equal
    // copy.
    Sprite* car = rt.assets().Load<Sprite>("sprites/car.svg");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->pixelWidth(), 200);
    EXPECT_EQ(car->pixelHeight(), 100);
    EXPECT_EQ(car->worldSize(), Vector2(2, 1)) << "100 pixels per unit";
    EXPECT_EQ(rt.assets().Load<Sprite>("sprites/car.svg"), car) << "loaded once";
}

TEST(SceneComponents, MissingAndCorruptImagesAreClearErrors) {
    Runtime rt(render_test::Options());
    // In nlohmann/json a brace list made only of string-and-value pairs becomes an object; the
    // extra brace level around each object makes the one-element arrays.
    const nlohmann::json scene = {
        {"objects",
         {{{"name", "A"},
           {"components", {{{"type", "SpriteRenderer"}, {"fields", {{"sprite", "sprites/none.svg"}}}}}}}}}};
    try {
        rt.LoadSceneFromJson(scene, "missing");
        ADD_FAILURE() << "expected a file error";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("sprites/none.svg"), std::string::npos) << e.what();
    }
    const auto file = std::filesystem::temp_directory_path() / "ld-render-corrupt.png";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // FromFile opens it.
    std::ofstream(file) << "not an image";
    std::string error;
    // Unlike the scene load above, which throws, this path reports failure through a null result
    // and the error string.
    EXPECT_EQ(Sprite::FromFile(file, 100, &error), nullptr);
    EXPECT_NE(error.find("could not be read"), std::string::npos) << error;
    std::filesystem::remove(file);
}

TEST(SceneComponents, AnimatorBoolsApplyTheirStatesInOrder) {
    Runtime rt(render_test::Options());
    render_test::LoadFixture(rt, "components.json");
    GameObject* girl = GameObject::Find("Girl");
    auto* anim = girl->GetComponent<Animator>();
    auto* r = girl->GetComponent<SpriteRenderer>();

    // No Step runs between SetBool and the checks, so each change must show on the renderer within
    // the call. The bools add up: Happy and Sad stay true while KO is switched on and off.
    anim->SetBool("Happy", true);
    EXPECT_TRUE(anim->GetBool("Happy"));
    EXPECT_EQ(r->sprite->name, "car");
    anim->SetBool("Sad", true);
    EXPECT_EQ(r->color, Color::Blue()) << "tint state";
    EXPECT_EQ(r->sprite->name, "car") << "a colour-only state keeps the sprite";
    anim->SetBool("KO", true);
    EXPECT_EQ(r->sprite->name, "crate") << "the later state wins";
    EXPECT_NEAR(r->color.r, 0.502f, 0.01f);
    anim->SetBool("KO", false);
    EXPECT_EQ(r->sprite->name, "car") << "the earlier state that still holds comes back";
    EXPECT_EQ(r->color, Color::Blue());

    // Both calls use the same unknown name, yet only one entry may be logged, so the warning is
    // remembered per name.
    CaptureSink log;
    anim->SetBool("Dance", true);
    anim->SetBool("Dance", false);
    EXPECT_EQ(log.entries.size(), 1u) << "one warning per unknown name";
    EXPECT_FALSE(anim->GetBool("Dance"));
}

TEST(SceneComponents, ParticlesLiveFallAndEndInGameTime) {
    Runtime rt(render_test::Options());
    render_test::LoadFixture(rt, "components.json");
    auto* burst = GameObject::Find("Burst")->GetComponent<ParticleSystem>();
    EXPECT_TRUE(burst->isPlaying()) << "plays on awake";
    rt.Step(0.1f);
    ASSERT_EQ(burst->particleCount(), 5);
    rt.Step(0.1f);
    // The first step emits without moving. The second adds gravity to the velocity before moving:
    // -0.981 times 0.1 s takes y from 3 to 2.9019; moving first would leave it at 3.
    const auto& p = burst->particles().front();
    EXPECT_NEAR(p.position.y, 3 - 9.81f * 0.1f * 0.1f, 1e-4f) << "gravity";
    EXPECT_EQ(p.position.x, 0);
    // Five more steps bring the game time to 0.7 s, past the particles' lifetime but within the
    // cycle; the four after that reach 1.1 s and end it.
    rt.Run(5, 0.1f);
    EXPECT_EQ(burst->particleCount(), 0) << "lifetime 0.5 s";
    EXPECT_TRUE(burst->isPlaying()) << "the one-shot cycle lasts 1 s";
    rt.Run(4, 0.1f);
    EXPECT_FALSE(burst->isPlaying());

    auto* fountain = GameObject::Find("Fountain")->GetComponent<ParticleSystem>();
    EXPECT_FALSE(fountain->isPlaying());
    rt.Step(0.1f);
    EXPECT_EQ(fountain->particleCount(), 0);
    fountain->Play();
    // Two steps of 0.1 s at 50 per second emit 10 particles.
    rt.Run(2, 0.1f);
    EXPECT_EQ(fountain->particleCount(), 10) << "50 per second";
    fountain->Stop();
    rt.Run(2, 0.1f);
    EXPECT_EQ(fountain->particleCount(), 10) << "stopped: no new ones, the live ones stay";
}

TEST(SceneComponents, ParticleRunsRepeatWithTheSameScene) {
    std::vector<Vector3> first;
    for (int run = 0; run < 2; ++run) {
        // A new Runtime for each run means that nothing random in the emission may carry over from
        // the run before.
        Runtime rt(render_test::Options());
        render_test::LoadFixture(rt, "components.json");
        auto* f = GameObject::Find("Fountain")->GetComponent<ParticleSystem>();
        f->Play();
        rt.Run(5, 0.1f);
        std::vector<Vector3> pos;
        for (const auto& p : f->particles()) pos.push_back(p.position);
        if (run == 0) first = pos;
        else EXPECT_EQ(pos, first);
    }
    // Two empty lists would also compare equal, so this makes sure that particles were really
    // compared.
    EXPECT_FALSE(first.empty());
}

TEST(SceneComponents, MeshChecksTrianglesAndRecalculates) {
    Runtime rt(render_test::Options());
    Mesh* m = rt.assets().Create<Mesh>("quad");
    m->SetVertices({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}});
    ASSERT_TRUE(m->SetTriangles({0, 1, 2, 0, 2, 3}));
    CaptureSink log;
    EXPECT_FALSE(m->SetTriangles({0, 1, 4})) << "vertex 4 does not exist";
    EXPECT_FALSE(m->SetTriangles({0, 1})) << "not whole triangles";
    EXPECT_EQ(m->triangles.size(), 6u) << "the old triangles stay";
    EXPECT_EQ(log.entries.size(), 2u);

    m->RecalculateNormals();
    // The first triangle's edges (2, 0, 0) and (2, 1, 0) have the cross product (0, 0, 2), which
    // normalises to +z.
    for (const auto& n : m->normals) EXPECT_EQ(n, Vector3(0, 0, 1));
    m->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    m->RecalculateTangents();
    // U grows along x, giving the tangent (1, 0, 0). Normal cross tangent is +y, the way v grows,
    // hence w = 1.
    EXPECT_EQ(m->tangents[0], Vector4(1, 0, 0, 1));
    m->RecalculateBounds();
    EXPECT_EQ(m->bounds.center, Vector3(1, 0.5f, 0));
    EXPECT_EQ(m->bounds.size(), Vector3(2, 1, 0));
}

TEST(SceneComponents, LinePositionsAreChecked) {
    Runtime rt(render_test::Options());
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(1, {3, 4, 0});
    EXPECT_EQ(line->GetPosition(1), Vector3(3, 4, 0));
    CaptureSink log;
    // With two points the valid indices are 0 and 1. This write is dropped and the read at -1
    // gives zero, each logging one entry.
    line->SetPosition(2, {9, 9, 9});
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(-1), Vector3(0));
    EXPECT_EQ(log.entries.size(), 2u);
    line->SetPositionCount(3);
    EXPECT_EQ(line->GetPosition(2), Vector3(3, 4, 0)) << "new points copy the last";
}

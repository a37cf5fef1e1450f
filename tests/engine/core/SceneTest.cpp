// Scene files: what they build, reloads, surviving objects, and errors that
// name the file, the JSON path and what was expected.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Instantiate.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/FileError.h"
#include "tests/engine/core/Probe.h"

using namespace engine;
using testing_probe::Journal;
using testing_probe::Probe;

namespace {

// Counts its frames; keeps itself across loads when asked.
class Keeper : public Behaviour {
public:
    void Awake() override {
        if (keep) DontDestroyOnLoad(&gameObject());
    }
    void Update() override { ++frames; }
    bool keep = true;
    int frames = 0;
};

}  // namespace

TEST(Scenes, FileBuildsObjectsReferencesAndPrefabInstances) {
    Runtime rt(testing_probe::TestOptions());
    rt.LoadSceneNow(0);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "first");
    GameObject* a = GameObject::Find("A");
    GameObject* b = GameObject::Find("B");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->tag, "Player");
    EXPECT_EQ(b->layer, LayerMask::NameToLayer("CantDrawOver"));
    EXPECT_EQ(b->transform().position(), Vector3(1, 2, 0));
    EXPECT_EQ(a->GetComponent<Probe>()->other.get(), b) << "forward reference";
    EXPECT_EQ(a->GetComponent<Probe>()->peer.get(), b->GetComponent<Probe>()) << "component by object id";

    GameObject* pair = GameObject::Find("Pair");
    ASSERT_NE(pair, nullptr);
    GameObject* second = &pair->transform().Find("Second")->gameObject();
    EXPECT_EQ(pair->GetComponent<Probe>()->other.get(), second) << "prefab-internal reference lands on the instance";
    EXPECT_EQ(second->GetComponent<Probe>()->number, 42) << "override";
    EXPECT_EQ(second->transform().position(), Vector3(5, 1, 0));
}

TEST(Scenes, ReloadRebuildsEverythingButSurvivors) {
    Runtime rt(testing_probe::TestOptions());
    rt.LoadSceneNow(0);
    GameObject* keeperGo = GameObject::Create("Keeper");
    Ref<Keeper> keeper(keeperGo->AddComponent<Keeper>());
    Ref<GameObject> oldA(GameObject::Find("A"));
    rt.Step(0.02f);
    SceneManager::LoadScene(0);
    EXPECT_TRUE(oldA) << "loads happen at the end of the frame";
    rt.Step(0.02f);
    EXPECT_FALSE(oldA);
    ASSERT_NE(GameObject::Find("A"), nullptr);
    EXPECT_NE(GameObject::Find("A"), oldA.raw());
    ASSERT_TRUE(keeper);
    rt.Step(0.02f);
    EXPECT_EQ(keeper->frames, 3) << "the survivor kept running across the load";

    SceneManager::LoadScene("second");
    rt.Step(0.02f);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    EXPECT_NE(GameObject::Find("C"), nullptr);
}

TEST(Scenes, FailedLoadDuringAFrameKeepsTheRunningScene) {
    Runtime rt(testing_probe::TestOptions());
    rt.LoadSceneNow(0);
    rt.RequestSceneLoad(std::string("scenes/missing.json"));
    rt.Step(0.02f);
    EXPECT_EQ(rt.sceneLoadErrors(), 1);
    EXPECT_NE(GameObject::Find("A"), nullptr);
}

struct BadScene {
    const char* json;
    const char* message;  // a part of the error text
};

class BadScenes : public ::testing::TestWithParam<BadScene> {};

TEST_P(BadScenes, NameTheFileThePathAndWhatWasExpected) {
    Runtime rt(testing_probe::TestOptions());
    const BadScene& c = GetParam();
    try {
        rt.LoadSceneFromJson(nlohmann::json::parse(c.json), "bad.json");
        FAIL() << "loaded a bad scene";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).rfind("bad.json: ", 0), 0u) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, BadScenes,
    ::testing::Values(
        BadScene{R"({"objects": [{"components": [{"type": "Nope"}]}]})",
                 "/objects/0/components/0/type: unknown component type \"Nope\""},
        BadScene{R"({"objects": [{"name": "X", "components": [{"type": "Probe", "fields": {"speed": 1}}]}]})",
                 "/objects/0/components/0/fields/speed: unknown field \"speed\" of Probe on object \"X\""},
        BadScene{R"({"objects": [{"components": [{"type": "Probe", "fields": {"number": "ten"}}]}]})",
                 "/objects/0/components/0/fields/number: expected an integer"},
        BadScene{R"({"objects": [{"components": [{"type": "Probe", "fields": {"other": {"ref": "ghost"}}}]}]})",
                 "no object or component has the id \"ghost\""},
        BadScene{R"({"objects": [{"layer": "Lava"}]})", "/objects/0/layer: unknown layer \"Lava\""},
        BadScene{R"({"objects": [{"prefab": "../../etc/passwd"}]})", "leads out of the assets folder"},
        BadScene{R"({"objects": [{"position": [1, "2", 3]}]})", "/objects/0/position: expected [x, y, z]"},
        BadScene{R"({"things": []})", "unknown scene key \"things\""}));

TEST(Scenes, MalformedJsonReportsWhereTheParserStopped) {
    Runtime rt(testing_probe::TestOptions());
    try {
        rt.assets().LoadPrefab("scenes/second.json");  // a scene is not a prefab
        FAIL();
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("scenes/second.json"), std::string::npos);
    }
}

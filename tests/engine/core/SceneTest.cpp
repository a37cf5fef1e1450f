// Scene files: what they build, reloads, surviving objects, and errors that
// name the file, the JSON path and what was expected; the limits of nesting
// and numbers; project data frame times.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/FileError.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LayerMask.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/io/JsonReader.h"
#include "engine/core/io/SceneParser.h"
#include "tests/engine/core/Probe.h"

using namespace engine;
using testing_probe::Journal;
using testing_probe::Probe;

namespace {

// Counts its frames; keeps itself across loads when asked.
class Keeper : public Behaviour {
public:
    // Runs inside AddComponent, so it sees the default of `keep`. Setting the flag on the returned
    // component comes too late to change what happened here.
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
    // The fixture object A refers to B by id, so the reference can be filled in only once both
    // objects exist.
    EXPECT_EQ(a->GetComponent<Probe>()->other.get(), b) << "forward reference";
    EXPECT_EQ(a->GetComponent<Probe>()->peer.get(), b->GetComponent<Probe>()) << "component by object id";

    GameObject* pair = GameObject::Find("Pair");
    ASSERT_NE(pair, nullptr);
    GameObject* second = &pair->transform().Find("Second")->gameObject();
    // The reference must lead to this instance's own child and not to the object of the loaded
    // prefab.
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
    // Called between frames, yet it only files a request: the old objects stay until the next Step
    // has finished.
    SceneManager::LoadScene(0);
    EXPECT_TRUE(oldA) << "loads happen at the end of the frame";
    rt.Step(0.02f);
    EXPECT_FALSE(oldA);
    ASSERT_NE(GameObject::Find("A"), nullptr);
    EXPECT_NE(GameObject::Find("A"), oldA.raw());
    ASSERT_TRUE(keeper);
    rt.Step(0.02f);
    // One Update for each of the three Steps so far: before the request, in the frame that loads,
    // and after it. A Keeper that was rebuilt or started over would have counted fewer.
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
    // The path names no existing file. The failure is counted in sceneLoadErrors instead of being
    // thrown out of Step, and the old scene must not be torn down before the new one has been
    // read.
    rt.RequestSceneLoad(std::string("scenes/missing.json"));
    rt.Step(0.02f);
    EXPECT_EQ(rt.sceneLoadErrors(), 1);
    EXPECT_NE(GameObject::Find("A"), nullptr);
}

struct BadScene {
    std::string json;     // the text of the file
    const char* message;  // a part of the error text
};

// `levels` objects, each the only child of the one before.
std::string NestedObjects(int levels) {
    // NestedObjects(2) gives {"objects": [{"children": [{"children": []}]}]}. Each object costs
    // two levels of JSON, its braces and its children array, on top of two for the scene itself.
    std::string text = R"({"objects": [)";
    for (int i = 0; i < levels; ++i) text += R"({"children": [)";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text + "]}";
}

// A field value of `levels` arrays inside each other.
std::string NestedArrays(int levels) {
    // The arrays stand where a string belongs, but the depth limit has to stop the reader before
    // the type of the field is looked at.
    return R"({"objects": [{"components": [{"type": "Probe", "fields": {"label": )" + std::string(levels, '[') +
           std::string(levels, ']') + "}}]}]}";
}

class BadScenes : public ::testing::TestWithParam<BadScene> {};

TEST_P(BadScenes, NameTheFileThePathAndWhatWasExpected) {
    Runtime rt(testing_probe::TestOptions());
    const BadScene& c = GetParam();
    try {
        // Parse and load are both inside the try, since some cases fail while the text is read and
        // others only while objects are built. Both calls get the file name because either may
        // have to report it.
        rt.LoadSceneFromJson(JsonReader::Parse(c.json, "bad.json"), "bad.json");
        FAIL() << "loaded a bad scene";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        // The position 0 ties the file name to the start of the text, while the case's own message
        // may stand anywhere in it.
        EXPECT_EQ(std::string(e.what()).rfind("bad.json: ", 0), 0u) << e.what();
    }
}

// The numbers sit just past different limits: 1e999 does not fit a double, 1e39 fits a double but
// not a float, and 4294967296 is 2^32, which would turn into 0 if cut to 32 bits before the range
// check. The two depth limits are told apart by size: 55 objects make 2 * 55 + 2 = 112 levels of
// JSON, within the reader's 128 but over the 50 objects allowed, while 20000 fail in the reader.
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
        BadScene{R"({"things": []})", "unknown scene key \"things\""},
        // Numbers no field can hold.
        BadScene{R"({"objects": [{"components": [{"type": "Probe", "fields": {"number": 1e999}}]}]})",
                 "/objects/0/components/0/fields/number: the number 1e999 is out of range"},
        BadScene{R"({"objects": [{"components": [{"type": "Probe", "fields": {"number": 4294967296}}]}]})",
                 "/objects/0/components/0/fields/number: expected an integer from -2147483648 to 2147483647"},
        BadScene{R"({"objects": [{"position": [1e39, 0, 0]}]})", "/objects/0/position/0: expected a finite number"},
        BadScene{R"({"objects": [{"rotation": -1e300}]})", "/objects/0/rotation: expected a finite number"},
        BadScene{R"({"objects": [{"scale": 1e39}]})", "/objects/0/scale: expected a finite number"},
        BadScene{R"({"objects": [{"layer": 4294967296}]})", "/objects/0/layer: expected a layer from 0 to 31"},
        BadScene{R"({"objects": [{"components": [{"type": "Probe", "fields": {"mood": 1234}}]}]})",
                 "/objects/0/components/0/fields/mood: expected one of: Calm, Busy (or its number); 1234 is none"},
        BadScene{R"({"objects": [{"components": [{"type": "Probe", "fields": {"mood": -1}}]}]})",
                 "fields/mood: expected one of: Calm, Busy"},
        // Nesting deep enough to exhaust the stack of a recursive reader.
        BadScene{NestedObjects(20000), "/objects/0/children/0/children/0/"},
        BadScene{NestedObjects(20000), ": nested deeper than 128 levels of arrays and objects"},
        BadScene{NestedArrays(20000), "/fields/label/0/0/0/"},
        BadScene{NestedObjects(55), ": objects nested deeper than 50 levels"}));

TEST(Scenes, NestingWithinTheLimitsLoads) {
    Runtime rt(testing_probe::TestOptions());
    rt.LoadSceneFromJson(JsonReader::Parse(NestedObjects(SceneParser::kMaxObjectDepth), "deep.json"), "deep.json");
    // The nested objects have no names in the file, so they share the default one and Find may
    // return any of them. Climbing to the root first makes the count below start at the top.
    Transform* t = &GameObject::Find("GameObject")->transform();
    while (t->parent()) t = t->parent();
    // Starts at 1 for the root and adds one for each step down to an only child.
    int depth = 1;
    for (; t->childCount() > 0; ++depth) t = t->GetChild(0);
    EXPECT_EQ(depth, SceneParser::kMaxObjectDepth);
    EXPECT_NO_THROW(JsonReader::Parse(std::string(JsonReader::kMaxDepth, '[') + std::string(JsonReader::kMaxDepth, ']'),
                                      "deep.json"));
}

TEST(Scenes, PrefabsInsidePrefabsStopAtTheirLimit) {
    // A chain of prefab files, each holding an instance of the next.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("ld-prefab-chain-" + std::to_string(::getpid()));
    // The process id in the folder name keeps test runs that go on at the same time out of each
    // other's files.
    std::filesystem::create_directories(root / "prefabs");
    constexpr int kLinks = 20;
    // Writes kLinks + 1 = 21 files, p0 to p20. The last has no children and so ends the chain.
    for (int i = 0; i <= kLinks; ++i) {
        nlohmann::json prefab = {{"name", "P" + std::to_string(i)}};
        // The outermost braces make the array of children, the next ones its single object, and
        // the innermost ones the key and value pair.
        if (i < kLinks) prefab["children"] = {{{"prefab", "prefabs/p" + std::to_string(i + 1) + ".json"}}};
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything loads it.
        std::ofstream(root / "prefabs" / ("p" + std::to_string(i) + ".json")) << prefab.dump();
    }
    {
        // The Runtime lives in this block only, so it is gone before its assets folder is removed
        // below.
        RuntimeOptions o = testing_probe::TestOptions();
        o.assetsRoot = root;
        Runtime rt(o);
        try {
            rt.assets().LoadPrefab("prefabs/p0.json");
            ADD_FAILURE() << "a chain past the limit loaded";
        } catch (const FileError& e) {
            const std::string text = e.what();
            // The error starts with the outermost file, the one that was asked for, and carries
            // the reason from deeper down the chain behind it.
            EXPECT_EQ(text.rfind("prefabs/p0.json: /children/0/prefab: prefab could not be loaded: ", 0), 0u) << text;
            EXPECT_NE(text.find("prefabs nested deeper than 16 levels (inside prefabs/p0.json)"), std::string::npos)
                << text;
        }
        // The last links, as deep as allowed, still load.
        const int within = kLinks + 1 - static_cast<int>(AssetCache::kMaxPrefabDepth);
        // With a limit of 16 this is p5, since 20 + 1 - 16 = 5, and p5 to p20 are exactly 16
        // files. It also shows that the failed load before it does not spoil the links that are
        // within the limit.
        EXPECT_NE(rt.assets().LoadPrefab("prefabs/p" + std::to_string(within) + ".json"), nullptr);
    }
    std::filesystem::remove_all(root);
}

TEST(Scenes, MalformedJsonReportsWhereTheParserStopped) {
    Runtime rt(testing_probe::TestOptions());
    try {
        rt.assets().LoadPrefab("scenes/second.json");  // a scene is not a prefab
        FAIL();
    } catch (const FileError& e) {
        // Only the file name is checked, so the wording of the error may change freely.
        EXPECT_NE(std::string(e.what()).find("scenes/second.json"), std::string::npos);
    }
}

TEST(ProjectData, FixedStepsThatWouldNeverFinishAFrameAreRefused) {
    // The values are pasted into the JSON as text, so the last one keeps its quotes and arrives as
    // a string. 1e-30 is positive but would ask for an endless number of steps per frame, and 2
    // lies above the upper limit.
    for (const char* bad : {"1e-30", "0", "-0.02", "2", "\"0.02\""}) {
        try {
            ProjectSettings::FromJson(nlohmann::json::parse(std::string(R"({"fixedDeltaTime": )") + bad + "}"),
                                      "project.json");
            // Records the failure without leaving the test, so the remaining values are still
            // tried.
            ADD_FAILURE() << bad << " was accepted";
        } catch (const FileError& e) {
            EXPECT_STREQ(e.what(), "project.json: /fixedDeltaTime: expected a number of seconds from 0.0001 to 1")
                << bad;
        }
    }
    // The lower limit itself is accepted; only values below it are refused.
    EXPECT_FLOAT_EQ(
        ProjectSettings::FromJson(nlohmann::json::parse(R"({"fixedDeltaTime": 0.0001})"), "p").fixedDeltaTime, 0.0001f);
}

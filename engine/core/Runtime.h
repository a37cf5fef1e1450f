#pragma once
// The running engine: the live objects of the scene, the behaviour lists in
// update order, time, the scheduler of delayed calls and timed sequences, the
// asset cache, the subsystems and scene loading. One runtime is current at a
// time (the app's, or a test's); the static facades (Time, SceneManager,
// Instantiate, ...) act on it.
//
// Changes made from callbacks while a list is being walked (objects created
// or destroyed, components enabled) are applied so that the walk stays valid:
// new behaviours join the next pass, destroyed ones are skipped.
//
// Each per-frame callback (FixedUpdate, Update, LateUpdate, OnGUI) walks a
// list of its own, holding only the behaviours whose type overrides it (see
// BehaviourHook), in the same update order as the list of all behaviours.
//
// The current runtime is the thread's own: a runtime and everything it runs
// stay on the thread that made it, and runtimes on other threads run beside
// it untouched.

#include <array>
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/AssetCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Scene.h"
#include "engine/core/Subsystem.h"

namespace engine {

class Scheduler;

struct RuntimeOptions {
    std::filesystem::path assetsRoot;  // empty: $LD_ASSETS or <source>/assets
    std::filesystem::path dataDir;     // empty: no persistent data folder set
    ProjectSettings settings;          // used when no project file is read
    bool loadProjectFile = true;       // read <assetsRoot>/project.json if present
    uint64_t seed = 0;                 // 0: seeded from the clock (non-repeatable)
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    // One frame of `dt` seconds of unscaled time.
    void Step(float dt);
    // Runs frames of dt until `frames` have passed.
    void Run(int frames, float dt);

    // Loads a scene at once (outside a frame), replacing the running one.
    // Throws FileError on bad files.
    void LoadSceneNow(int buildIndex);
    void LoadSceneNow(const std::string& path);
    void LoadSceneFromJson(const nlohmann::json& data, const std::string& name = "inline");
    // Requests a load at the end of the current frame.
    void RequestSceneLoad(int buildIndex);
    void RequestSceneLoad(const std::string& path);
    const Scene& activeScene() const { return activeScene_; }
    // Scene loads requested during frames that failed (bad file); the running
    // scene stayed as it was and the error was logged.
    int sceneLoadErrors() const { return sceneLoadErrors_; }

    AssetCache& assets() { return *assets_; }
    const ProjectSettings& settings() const { return settings_; }
    Scheduler& scheduler() { return *scheduler_; }

    template <class T>
    T& GetSubsystem() {
        auto it = subsystems_.find(typeid(T));
        if (it != subsystems_.end()) return static_cast<T&>(*it->second);
        auto s = std::make_unique<T>(*this);
        T& ref = *s;
        AddSubsystem(typeid(T), std::move(s));
        return ref;
    }
    template <class T>
    T* FindSubsystem() {
        auto it = subsystems_.find(typeid(T));
        return it == subsystems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Application events, delivered to every live behaviour.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // Object management (used by the facades).
    GameObject* CreateGameObject(std::string name);
    GameObject* InstantiateObject(const GameObject& original, Transform* parent, bool worldPositionStays,
                                  const Vector3* position, const Quaternion* rotation);
    void Destroy(Object* object, float delaySeconds);
    void DestroyImmediate(Object* object);
    void MarkDontDestroyOnLoad(GameObject* object);
    std::vector<GameObject*> Objects(bool includeInactive) const;
    // The components of type T on the objects Objects(false) lists, object
    // by object, as GetComponents<T>() on each gives them. The objects that
    // hold a T are remembered per type until objects or components come or
    // go, so asking every frame walks only those objects.
    template <class T>
    std::vector<T*> ActiveComponents();

    // Lifecycle hooks from GameObject / Behaviour.
    void OnComponentAdded(Component& component);
    void OnBehaviourEnabledChanged(Behaviour& behaviour);
    void RefreshActive(GameObject& object);

    // Time state (read through Time).
    struct TimeState {
        double time = 0, unscaledTime = 0, fixedTime = 0, realtime = 0;
        float deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = 0.02f, timeScale = 1;
        float maximumDeltaTime = 1.0f / 3.0f;
        uint64_t frameCount = 0;
        bool inFixedStep = false;
        double fixedAccumulator = 0;
    } timeState;

private:
    template <class F>
    void ForEachSubsystem(F&& f);
    template <class F>
    void Walk(std::vector<Behaviour*>& list, F&& f);
    void MergeNewBehaviours();
    void AddSubsystem(std::type_index type, std::unique_ptr<Subsystem> s);
    void InstantiateScene(const SceneTemplate& scene);
    void UnloadScene();
    void ActivateBehaviour(Behaviour& b);
    void DeactivateBehaviour(Behaviour& b);
    void SetHierarchyActive(GameObject& go, bool parentActive);
    void RunStarts();
    void ProcessDestroys();
    void DestroyObjectNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void CompactLists();
    void FinishPendingLoad();

    static thread_local Runtime* current_;
    Runtime* previous_ = nullptr;
    std::vector<std::unique_ptr<SceneTemplate>> inlineScenes_;
    int sceneLoadErrors_ = 0;

    std::unique_ptr<AssetCache> assets_;
    ProjectSettings settings_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unordered_map<std::type_index, std::unique_ptr<Subsystem>> subsystems_;
    std::vector<Subsystem*> subsystemOrder_;

    std::vector<std::unique_ptr<GameObject>> objects_;    // live scene objects, creation order
    std::vector<std::unique_ptr<GameObject>> graveyard_;  // destroyed, freed at the end of the frame
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::vector<Behaviour*> behaviours_;  // update order (execution order, then sequence)
    enum HookList { FixedUpdateList, UpdateList, LateUpdateList, OnGUIList, HookListCount };
    std::array<std::vector<Behaviour*>, HookListCount> hookLists_;  // subsets of behaviours_, same order
    std::vector<Behaviour*> newBehaviours_;                         // joined at the next pass
    std::vector<Behaviour*> pendingStart_;
    std::vector<Object*> destroyQueue_;
    struct DelayedDestroy {
        Ref<Object> target;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    // Objects holding a component of one type, in creation order (see
    // ActiveComponents). A list is made again when a component of its type
    // comes or goes, or when a scene is loaded (`version` behind
    // `structureVersion_`); other components coming and going leave it be.
    using AnswersFn = bool (*)(Component&);
    struct Holders {
        uint64_t version = 0;
        bool stale = true;
        AnswersFn answers = nullptr;
        std::vector<GameObject*> objects;
    };
    const std::vector<GameObject*>& HoldersOf(std::type_index type, AnswersFn answers);
    // The lists of the types `c` is an instance of are out of date.
    void ComponentCameOrWent(Component& c);
    std::unordered_map<std::type_index, Holders> holders_;
    uint64_t structureVersion_ = 1;  // counts scene loads, which may bring any type
    bool behavioursDirty_ = false;
    bool objectsDirty_ = false;
    uint64_t nextSequence_ = 1;
    int walking_ = 0;

    Scene activeScene_;
    int pendingLoadIndex_ = -1;
    std::string pendingLoadPath_;
    bool loading_ = false;
};

template <class T>
std::vector<T*> Runtime::ActiveComponents() {
    std::vector<T*> out;
    for (GameObject* go : HoldersOf(typeid(T), [](Component& c) { return detail::As<T>(&c) != nullptr; }))
        if (go->IsAlive() && !go->destroyQueued_ && go->activeInHierarchy_)
            for (T* c : go->GetComponents<T>()) out.push_back(c);
    return out;
}

}  // namespace engine

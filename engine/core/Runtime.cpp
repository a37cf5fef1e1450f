/*
 * Owns the live objects and drives them through frames, activation, destruction and scene changes.
 * Step advances time and runs the callbacks in a fixed order; destroys and scene loads requested
 * along the way are queued and carried out at its end. Dead objects move to graveyards instead of
 * being freed, because lists and running loops still hold raw pointers to them. CompactLists
 * purges those pointers and then frees the memory. The walking_ counter keeps newly awoken
 * behaviours out of the sorted lists while callbacks run.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FileError.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scheduler.h"

namespace engine {

thread_local Runtime* Runtime::current_ = nullptr;

namespace {

// The first source that applies wins: a non-empty environment variable, then the source root set
// at build time, then a folder relative to the working directory.
std::filesystem::path DefaultAssetsRoot() {
    if (const char* env = std::getenv("LD_ASSETS"); env && *env) return env;
#ifdef LD_SOURCE_ROOT
    return std::filesystem::path(LD_SOURCE_ROOT) / "assets";
#else
    return "assets";
#endif
}

}  // namespace

Runtime::Runtime(RuntimeOptions options) {
    const std::filesystem::path root = options.assetsRoot.empty() ? DefaultAssetsRoot() : options.assetsRoot;
    settings_ = std::move(options.settings);
    // A project file replaces the settings passed in the options as a whole; the two are not
    // merged.
    if (options.loadProjectFile && std::filesystem::exists(root / "project.json"))
        settings_ = ProjectSettings::FromFile(root / "project.json");
    timeState.fixedDeltaTime = settings_.fixedDeltaTime;
    assets_ = std::make_unique<AssetCache>(root);
    scheduler_ = std::make_unique<Scheduler>();
    if (!options.dataDir.empty()) Application::SetPersistentDataPath(options.dataDir);
    // Seed 0 means "pick one from the clock", so a repeatable run needs a non-zero seed.
    Random::InitState(options.seed != 0
                          ? options.seed
                          : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // Runtimes nest on a thread: the destructor puts the previous one back, so they must be
    // destroyed in reverse order of creation.
    previous_ = current_;
    current_ = this;
}

Runtime::~Runtime() {
    // Objects go first (their components may talk to subsystems), then the
    // subsystems, then the templates and assets. Subsystems hear of it first,
    // as at a scene load, so contacts end without callbacks.
    ForEachSubsystem([](Subsystem& s) { s.BeforeSceneUnload(); });
    ++walking_;
    // Only roots are destroyed directly, since each takes its subtree along. Dead objects leave
    // empty slots in the list, hence the null test.
    for (auto& go : objects_)
        if (go && go->IsAlive() && !go->transform().parent()) DestroyObjectNow(*go);
    ProcessDestroys();
    --walking_;
    behaviours_.clear();
    for (auto& list : hookLists_) list.clear();
    newBehaviours_.clear();
    pendingStart_.clear();
    objects_.clear();
    graveyard_.clear();
    componentGraveyard_.clear();
    scheduler_.reset();
    subsystemOrder_.clear();
    subsystems_.clear();
    assets_.reset();
    current_ = previous_;
}

Runtime& Runtime::Current() {
    assert(current_ && "no engine runtime is running");
    return *current_;
}

bool Runtime::HasCurrent() { return current_ != nullptr; }

void Runtime::AddSubsystem(std::type_index type, std::unique_ptr<Subsystem> s) {
    Subsystem* raw = s.get();
    subsystems_[type] = std::move(s);
    // Inserting at the upper bound keeps subsystems of equal Order in the order they were added.
    auto pos = std::upper_bound(subsystemOrder_.begin(), subsystemOrder_.end(), raw,
                                [](const Subsystem* a, const Subsystem* b) { return a->Order() < b->Order(); });
    subsystemOrder_.insert(pos, raw);
}

// ---- the frame ------------------------------------------------------------

template <class F>
void Runtime::ForEachSubsystem(F&& f) {
    // A subsystem may create another while running; walk a copy.
    const auto order = subsystemOrder_;
    for (Subsystem* s : order) f(*s);
}

template <class F>
void Runtime::Walk(std::vector<Behaviour*>& list, F&& f) {
    // A nested walk merges nothing, because merging would shift the list under the outer loop.
    MergeNewBehaviours();
    ++walking_;
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        // Dead entries stay in the list until CompactLists, so they are skipped here. Testing
        // started_ guarantees that no callback walked here reaches a behaviour before its Start.
        if (!b || !b->IsAlive() || !b->started_ || !b->enabled_ || !b->gameObject().activeInHierarchy_) continue;
        f(*b);
    }
    --walking_;
}

void Runtime::MergeNewBehaviours() {
    if (walking_ > 0 || newBehaviours_.empty()) return;
    // Sequences are unique, so the order is total: sorting the newcomers and
    // merging them in gives what sorting everything would.
    auto before = [](const Behaviour* a, const Behaviour* b) {
        if (!a || !b) return a != nullptr && b == nullptr;
        if (a->executionOrder_ != b->executionOrder_) return a->executionOrder_ < b->executionOrder_;
        return a->sequence_ < b->sequence_;
    };
    // A behaviour can be destroyed between its Awake and this merge.
    std::erase_if(newBehaviours_, [](const Behaviour* b) { return !b->IsAlive(); });
    std::sort(newBehaviours_.begin(), newBehaviours_.end(), before);
    // Each list is already sorted, so appending the sorted newcomers and merging the two runs is
    // enough: orders 0 and 5 plus a newcomer of 3 become 0, 5, 3 and then 0, 3, 5. Hook 0 takes
    // every newcomer.
    auto mergeInto = [&](std::vector<Behaviour*>& list, uint8_t hook) {
        const size_t old = list.size();
        for (Behaviour* b : newBehaviours_)
            if (hook == 0 || (b->hooks_ & hook)) list.push_back(b);
        if (list.size() == old) return;
        std::inplace_merge(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(old), list.end(), before);
    };
    mergeInto(behaviours_, 0);
    mergeInto(hookLists_[FixedUpdateList], HookFixedUpdate);
    mergeInto(hookLists_[UpdateList], HookUpdate);
    mergeInto(hookLists_[LateUpdateList], HookLateUpdate);
    mergeInto(hookLists_[OnGUIList], HookOnGUI);
    newBehaviours_.clear();
}

void Runtime::Step(float dt) {
    TimeState& ts = timeState;
    ts.frameCount++;
    ts.unscaledDeltaTime = dt;
    ts.unscaledTime += dt;
    ts.realtime += dt;
    // Only game time is clamped and scaled. With dt 0.5, a maximum of 0.1 and a scale of 2,
    // deltaTime is 0.2 while unscaledDeltaTime stays 0.5.
    const float clamped = std::min(dt, ts.maximumDeltaTime);
    ts.deltaTime = clamped * ts.timeScale;
    ts.time += ts.deltaTime;

    ForEachSubsystem([](Subsystem& s) { s.PreFrame(); });
    RunStarts();

    // Fixed steps catch physics time up with game time.
    const double step = ts.fixedDeltaTime;
    // With a step of 0.02, fixedTime 0 and time 0.05, this runs twice and leaves 0.01 for later
    // frames. The small tolerance keeps rounding from delaying a step that is due, and a step of
    // zero must not enter the loop, as it would never end.
    while (step > 0 && ts.fixedTime + step <= ts.time + 1e-7) {
        ts.fixedTime += step;
        ts.inFixedStep = true;
        const float savedDelta = ts.deltaTime;
        // Code that reads deltaTime during a fixed step sees the step length; the frame's value is
        // put back afterwards.
        ts.deltaTime = static_cast<float>(step);
        RunStarts();
        Walk(hookLists_[FixedUpdateList], [](Behaviour& b) { b.FixedUpdate(); });
        ForEachSubsystem([](Subsystem& s) { s.FixedStep(); });
        scheduler_->RunSequences(WaitKind::FixedUpdate);
        ts.deltaTime = savedDelta;
        ts.inFixedStep = false;
    }

    ForEachSubsystem([](Subsystem& s) { s.PreUpdate(); });
    // Runs again so that behaviours enabled during the fixed steps or PreUpdate get their Start
    // before this frame's Update.
    RunStarts();
    Walk(hookLists_[UpdateList], [](Behaviour& b) { b.Update(); });
    scheduler_->RunInvokes(ts.time);
    scheduler_->RunSequences(WaitKind::NextFrame);
    ForEachSubsystem([](Subsystem& s) { s.PostUpdate(); });
    // Step runs no starts after Update, so a behaviour first enabled there waits for a later frame
    // before LateUpdate and OnGUI reach it.
    Walk(hookLists_[LateUpdateList], [](Behaviour& b) { b.LateUpdate(); });
    Walk(hookLists_[OnGUIList], [](Behaviour& b) { b.OnGUI(); });
    ForEachSubsystem([](Subsystem& s) { s.PostLateUpdate(); });
    scheduler_->RunSequences(WaitKind::EndOfFrame);

    // Timed destroys that are due.
    for (auto& d : delayedDestroys_)
        if (d.target && d.at <= ts.time) {
            // Without a delay this only queues objects and components, and ProcessDestroys below
            // handles them in this same frame.
            Destroy(d.target.get(), 0.0f);
            d.target.Reset();
        }
    // Drops the entries just handled as well as those whose target died earlier for another
    // reason.
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target; });

    ProcessDestroys();
    ForEachSubsystem([](Subsystem& s) { s.EndOfFrame(); });
    // Loading waits until the frame's walks are over, so a request made in a callback doesn't tear
    // down objects still being walked.
    FinishPendingLoad();
    CompactLists();
}

void Runtime::Run(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void Runtime::RunStarts() {
    if (pendingStart_.empty()) return;
    // Taking the list first means that behaviours enabled from within a Start go into a fresh
    // queue and start at the next call.
    auto list = std::move(pendingStart_);
    pendingStart_.clear();
    std::stable_sort(list.begin(), list.end(), [](const Behaviour* a, const Behaviour* b) {
        if (a->executionOrder_ != b->executionOrder_) return a->executionOrder_ < b->executionOrder_;
        return a->sequence_ < b->sequence_;
    });
    ++walking_;
    for (Behaviour* b : list) {
        b->queuedForStart_ = false;
        // A behaviour that is disabled by now just leaves the queue; ActivateBehaviour queues it
        // again when it is next enabled.
        if (!b->IsAlive() || b->started_ || !b->enabled_ || !b->gameObject().activeInHierarchy_) continue;
        // Set before the call, so a Start that disables and re-enables its own behaviour can't
        // queue a second Start.
        b->started_ = true;
        b->Start();
    }
    --walking_;
}

// ---- lifecycle --------------------------------------------------------------

void Runtime::ActivateBehaviour(Behaviour& b) {
    // May be called repeatedly: awoken_ limits Awake to one call, and enableCalled_ pairs each
    // OnEnable with an OnDisable. Both flags are set before their callback, so a callback that
    // leads back here doesn't repeat it.
    if (!b.IsAlive() || b.destroyQueued_) return;
    if (!b.awoken_) {
        b.awoken_ = true;
        // Numbers behaviours in the order they wake, which settles ties between equal execution
        // orders.
        b.sequence_ = nextSequence_++;
        const TypeInfo* type = b.registeredType();
        b.executionOrder_ = type ? type->executionOrder : 0;
        // An unregistered type gets every hook, because nothing tells which ones it overrides.
        b.hooks_ = type ? type->hooks : uint8_t{AllBehaviourHooks};
        newBehaviours_.push_back(&b);
        b.Awake();
        if (!b.IsAlive() || b.destroyQueued_) return;
    }
    // Awake may have disabled the behaviour or deactivated its object, so the conditions are read
    // after it returns.
    if (b.enabled_ && !b.enableCalled_ && b.gameObject().activeInHierarchy_) {
        b.enableCalled_ = true;
        b.OnEnable();
        if (b.IsAlive() && !b.started_ && !b.queuedForStart_) {
            b.queuedForStart_ = true;
            pendingStart_.push_back(&b);
        }
    }
}

void Runtime::DeactivateBehaviour(Behaviour& b) {
    // Without an OnEnable there is no OnDisable. started_ is left alone, so enabling the behaviour
    // again brings no second Start.
    if (!b.enableCalled_) return;
    b.enableCalled_ = false;
    b.OnDisable();
}

void Runtime::OnComponentAdded(Component& c) {
    // Comes before activation, so lookups made in the new component's Awake already find it.
    ComponentCameOrWent(c);
    if (!c.IsBehaviour()) return;
    if (c.gameObject().activeInHierarchy_) ActivateBehaviour(static_cast<Behaviour&>(c));
}

void Runtime::OnBehaviourEnabledChanged(Behaviour& b) {
    // A behaviour that hasn't woken yet needs nothing here: its own activation will read enabled_
    // when it comes.
    if (!b.awoken_ || !b.gameObject().activeInHierarchy_) return;
    if (b.enabled_) ActivateBehaviour(b);
    else DeactivateBehaviour(b);
}

void Runtime::RefreshActive(GameObject& go) {
    if (!go.IsAlive()) return;
    const Transform* parent = go.transform().parent();
    // A root counts as having an active parent, so its own flag decides.
    SetHierarchyActive(go, parent ? parent->gameObject().activeInHierarchy_ : true);
}

void Runtime::SetHierarchyActive(GameObject& go, bool parentActive) {
    const bool now = go.activeSelf_ && parentActive && !go.destroyQueued_;
    // When this object's state doesn't change, neither does that of its descendants, so the whole
    // subtree can be skipped.
    if (now == go.activeInHierarchy_) return;
    go.activeInHierarchy_ = now;
    // Index loops: callbacks may add components or children.
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component* c = go.components_[i].get();
        if (!c->IsBehaviour()) continue;
        auto& b = static_cast<Behaviour&>(*c);
        if (now) {
            ActivateBehaviour(b);
        } else {
            // Scheduled work stops when the object goes inactive. Disabling only the behaviour
            // goes through OnBehaviourEnabledChanged, which doesn't stop it.
            scheduler_->StopAll(b);
            DeactivateBehaviour(b);
        }
        if (!go.IsAlive()) return;
        if (go.activeInHierarchy_ != now) return;  // a callback flipped it back; that call did the rest
    }
    // A copy, since callbacks may move children around. A child that died meanwhile can still be
    // asked whether it is alive, because its memory is kept until CompactLists.
    const auto children = go.transform().children();
    for (Transform* child : children)
        if (child->IsAlive()) SetHierarchyActive(child->gameObject(), now);
}

// ---- objects ------------------------------------------------------------------

GameObject* Runtime::CreateGameObject(std::string name) {
    auto go = ObjectCloner::NewObject(std::move(name), false);
    GameObject* raw = go.get();
    raw->activeInHierarchy_ = true;
    objects_.push_back(std::move(go));
    for (auto& c : raw->components_) ComponentCameOrWent(*c);
    return raw;
}

GameObject* Runtime::InstantiateObject(const GameObject& original, Transform* parent, bool worldPositionStays,
                                       const Vector3* position, const Quaternion* rotation) {
    // The copies arrive inactive and silent. Everything up to RefreshActive prepares them, so
    // their Awake sees the final name, parent and pose.
    std::vector<GameObject*> made = ObjectCloner::Clone(
        {&original}, false, [this](std::unique_ptr<GameObject> go) { objects_.push_back(std::move(go)); });
    GameObject* root = made.front();
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        for (auto& c : g->components_) ComponentCameOrWent(*c);
        for (Transform* child : g->transform().children()) stack.push_back(&child->gameObject());
    }
    root->name += "(Clone)";
    if (parent) {
        // A template has no place in the world to keep, so its copy takes its local values over
        // under the parent.
        if (worldPositionStays && !original.isTemplate()) {
            const Vector3 p = original.transform().position();
            const Quaternion q = original.transform().rotation();
            ObjectCloner::LinkParent(*root, &parent->gameObject());
            root->transform().SetPositionAndRotation(p, q);
        } else {
            ObjectCloner::LinkParent(*root, &parent->gameObject());
        }
    }
    // Applied after parenting, so an explicit position or rotation overrides whatever the parent
    // gave.
    if (position) root->transform().SetPosition(*position);
    if (rotation) root->transform().SetRotation(*rotation);
    RefreshActive(*root);
    return root;
}

void Runtime::Destroy(Object* object, float delaySeconds) {
    if (!object || !object->IsAlive()) return;
    if (delaySeconds > 0.0f) {
        // The due time is in scaled game time: at time 10 a delay of 2.5 is due at 12.5, and it
        // doesn't come closer while timeScale is 0. The Ref lets the target die earlier without
        // harm.
        delayedDestroys_.push_back({Ref<Object>(object), timeState.time + delaySeconds});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->isTemplate_) {
            Debug::LogError("Destroying assets is not permitted to avoid data loss (\"" + go->name + "\")");
            return;
        }
        if (go->destroyQueued_) return;
        // The object stays alive until ProcessDestroys, but Objects already leaves it out and
        // SetHierarchyActive treats it as inactive. The flag also keeps a second call from
        // queueing it twice.
        go->destroyQueued_ = true;
        destroyQueue_.push_back(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        // Tested before the general component case because a Transform is a Component too; it goes
        // only together with its object.
        if (dynamic_cast<Transform*>(c)) {
            Debug::LogError("Destroying the Transform of \"" + c->gameObject().name + "\" is not allowed");
            return;
        }
        if (c->gameObject().isTemplate_ || c->destroyQueued_) return;
        c->destroyQueued_ = true;
        destroyQueue_.push_back(c);
    } else if (auto* a = dynamic_cast<Asset*>(object)) {
        assets_->DestroyAsset(a);
    }
}

// Skips the queue, so callbacks run before this returns. Templates and transforms are refused
// without a message. The memory of an object or component still lasts until CompactLists.
void Runtime::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->isTemplate_) return;
        DestroyObjectNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c) || c->gameObject().isTemplate_) return;
        DestroyComponentNow(*c);
    } else if (auto* a = dynamic_cast<Asset*>(object)) {
        assets_->DestroyAsset(a);
    }
}

void Runtime::ProcessDestroys() {
    while (!destroyQueue_.empty()) {
        // OnDestroy callbacks may queue more destroys, so each batch is taken out and the loop
        // goes on until none are left.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (Object* o : queue) {
            // A queued child may have died with its parent earlier in the batch.
            if (!o->IsAlive()) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) DestroyObjectNow(*go);
            else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(*c);
        }
    }
}

void Runtime::DestroyObjectNow(GameObject& root) {
    if (!root.IsAlive()) return;
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        tree.push_back(g);
        for (auto& c : g->components_) ComponentCameOrWent(*c);
        for (Transform* c : g->transform().children()) stack.push_back(&c->gameObject());
    }
    ++walking_;
    for (GameObject* g : tree) {
        // Keeps SetHierarchyActive from waking any part of the tree again while the callbacks run.
        // All OnDisable calls in the tree come before the first OnDestroy.
        g->destroyQueued_ = true;
        if (!g->activeInHierarchy_) continue;
        g->activeInHierarchy_ = false;
        for (size_t i = 0; i < g->components_.size(); ++i)
            if (g->components_[i]->IsBehaviour()) DeactivateBehaviour(static_cast<Behaviour&>(*g->components_[i]));
    }
    for (GameObject* g : tree)
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            // A behaviour that never woke gets no OnDestroy. Clearing awoken_ first prevents a
            // second call if the callback destroys the same object again.
            if (c->IsBehaviour() && static_cast<Behaviour*>(c)->awoken_ && c->IsAlive()) {
                static_cast<Behaviour*>(c)->awoken_ = false;
                static_cast<Behaviour*>(c)->OnDestroy();
            }
        }
    --walking_;
    // Children may have been moved out during callbacks; destroy what is still here.
    ObjectCloner::LinkParent(root, nullptr);
    for (GameObject* g : tree) {
        for (auto& c : g->components_) c->MarkDestroyed();
        g->MarkDestroyed();
        objectsDirty_ = true;
    }
    // Ownership moves to the graveyard and leaves an empty slot, so the list isn't shortened under
    // a loop that may be running over it. CompactLists removes the slots later.
    for (auto& slot : objects_) {
        if (slot && !slot->IsAlive()) graveyard_.push_back(std::move(slot));
    }
}

void Runtime::DestroyComponentNow(Component& c) {
    if (!c.IsAlive()) return;
    ComponentCameOrWent(c);
    GameObject& go = c.gameObject();
    if (c.IsBehaviour()) {
        auto& b = static_cast<Behaviour&>(c);
        ++walking_;
        DeactivateBehaviour(b);
        if (b.awoken_) {
            b.awoken_ = false;
            b.OnDestroy();
        }
        --walking_;
    }
    c.MarkDestroyed();
    auto& list = go.components_;
    for (auto& slot : list)
        if (slot.get() == &c) {
            // Kept in memory because the behaviour lists, the start queue or a running walk may
            // still point to it.
            componentGraveyard_.push_back(std::move(slot));
            break;
        }
    std::erase_if(list, [](const std::unique_ptr<Component>& p) { return !p; });
}

void Runtime::CompactLists() {
    // Pointers to the dead must go before the graveyards are emptied, as the tests below still
    // read the dead objects. This must not run inside a Walk, whose fixed count assumes that the
    // list doesn't shrink.
    scheduler_->DropDead();
    // A behaviour only dies with its object or on its own, and either way
    // lands in a graveyard: on frames without a death the lists stay as they
    // are, and walking them all would cost more than the frame's own work.
    if (!graveyard_.empty() || !componentGraveyard_.empty()) {
        auto dead = [](const Behaviour* b) { return !b || !b->IsAlive(); };
        std::erase_if(behaviours_, dead);
        for (auto& list : hookLists_) std::erase_if(list, dead);
        std::erase_if(newBehaviours_, dead);
        std::erase_if(pendingStart_, dead);
    }
    if (objectsDirty_) {
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& g) { return !g; });
        objectsDirty_ = false;
    }
    graveyard_.clear();
    componentGraveyard_.clear();
}

void Runtime::MarkDontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // UnloadScene looks at the flag on roots only, so marking a child keeps its whole tree.
    Transform* t = &object->transform();
    while (t->parent()) t = t->parent();
    t->gameObject().dontDestroyOnLoad_ = true;
}

const std::vector<GameObject*>& Runtime::HoldersOf(std::type_index type, AnswersFn answers) {
    Holders& h = holders_[type];
    // The result is cached per type and rebuilt when a matching component came or went, or when a
    // scene was instantiated. The reference returned shows later rebuilds, so a caller that
    // triggers changes while looping should copy it.
    if (h.stale || h.version != structureVersion_) {
        h.version = structureVersion_;
        h.stale = false;
        h.answers = answers;
        h.objects.clear();
        for (const auto& g : objects_)
            if (g && g->IsAlive() &&
                std::any_of(g->components_.begin(), g->components_.end(),
                            [answers](const std::unique_ptr<Component>& c) { return answers(*c); }))
                h.objects.push_back(g.get());
    }
    return h.objects;
}

void Runtime::ComponentCameOrWent(Component& c) {
    // Only caches that this component answers to go stale; the others stay valid and save a scan
    // of all objects.
    for (auto& [type, h] : holders_)
        if (!h.stale && h.answers(c)) h.stale = true;
}

// Leaves out objects already queued for destruction, although they are still alive until the frame
// ends.
std::vector<GameObject*> Runtime::Objects(bool includeInactive) const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (const auto& g : objects_)
        if (g && g->IsAlive() && !g->destroyQueued_ && (includeInactive || g->activeInHierarchy_))
            out.push_back(g.get());
    return out;
}

// ---- scenes -------------------------------------------------------------------

void Runtime::InstantiateScene(const SceneTemplate& scene) {
    std::vector<const GameObject*> roots(scene.roots.begin(), scene.roots.end());
    std::vector<GameObject*> made = ObjectCloner::Clone(
        roots, false, [this](std::unique_ptr<GameObject> go) { objects_.push_back(std::move(go)); });
    // Makes every holder cache out of date at once, instead of reporting each copied component. It
    // has to come before the callbacks, which may look objects up.
    ++structureVersion_;
    // Activity first, then every Awake/OnEnable in execution order, file order
    // within an order.
    std::vector<Behaviour*> wake;
    std::vector<std::pair<GameObject*, bool>> stack;
    // The stack is last in, first out, so roots and children are pushed in reverse: for roots A
    // and B, A and everything under it comes out before B.
    for (auto it = made.rbegin(); it != made.rend(); ++it) stack.emplace_back(*it, true);
    while (!stack.empty()) {
        auto [g, parentActive] = stack.back();
        stack.pop_back();
        g->activeInHierarchy_ = g->activeSelf_ && parentActive;
        if (g->activeInHierarchy_)
            for (auto& c : g->components_)
                if (c->IsBehaviour()) wake.push_back(static_cast<Behaviour*>(c.get()));
        const auto& children = g->transform().children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.emplace_back(&(*it)->gameObject(), g->activeInHierarchy_);
    }
    // Reads the order from the type because executionOrder_ is only filled in by
    // ActivateBehaviour.
    auto orderOf = [](const Behaviour* b) {
        const TypeInfo* t = b->registeredType();
        return t ? t->executionOrder : 0;
    };
    std::stable_sort(wake.begin(), wake.end(),
                     [&](const Behaviour* a, const Behaviour* b) { return orderOf(a) < orderOf(b); });
    ++walking_;
    // An earlier Awake may have destroyed or deactivated a later entry, so each is checked at its
    // turn. One that was already activated is not woken twice.
    for (Behaviour* b : wake)
        if (b->IsAlive() && b->gameObject().activeInHierarchy_) ActivateBehaviour(*b);
    --walking_;
}

void Runtime::UnloadScene() {
    ForEachSubsystem([](Subsystem& s) { s.BeforeSceneUnload(); });
    // Gathers the roots first, since the callbacks during destruction may add objects to the list.
    std::vector<GameObject*> roots;
    for (auto& g : objects_)
        if (g && g->IsAlive() && !g->transform().parent() && !g->dontDestroyOnLoad_) roots.push_back(g.get());
    for (GameObject* g : roots) DestroyObjectNow(*g);
    // Also carries out destroys that were queued on objects that survive the unload.
    ProcessDestroys();
}

void Runtime::LoadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(settings_.scenes.size()))
        throw FileError("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded: the build list has " + std::to_string(settings_.scenes.size()) +
                        " scenes");
    const std::string path = settings_.scenes[static_cast<size_t>(buildIndex)];
    // Loaded before the old scene is touched, so an error thrown here leaves the running scene in
    // place.
    const SceneTemplate& scene = assets_->LoadScene(path);
    UnloadScene();
    CompactLists();
    activeScene_ = {buildIndex, std::filesystem::path(path).stem().string(), path};
    InstantiateScene(scene);
    // Awake and OnEnable have run by now, but Start hasn't: it waits for the next RunStarts.
    ForEachSubsystem([](Subsystem& s) { s.AfterSceneLoad(); });
}

void Runtime::LoadSceneNow(const std::string& path) {
    int index = -1;
    // Accepts the full path or the bare file name: "game" finds "scenes/game.json". If several
    // entries match, the last one is used.
    for (size_t i = 0; i < settings_.scenes.size(); ++i)
        if (settings_.scenes[i] == path || std::filesystem::path(settings_.scenes[i]).stem() == path)
            index = static_cast<int>(i);
    if (index >= 0) return LoadSceneNow(index);
    const SceneTemplate& scene = assets_->LoadScene(path);
    UnloadScene();
    CompactLists();
    // Index -1 marks a scene that isn't in the build list.
    activeScene_ = {-1, std::filesystem::path(path).stem().string(), path};
    InstantiateScene(scene);
    ForEachSubsystem([](Subsystem& s) { s.AfterSceneLoad(); });
}

void Runtime::LoadSceneFromJson(const nlohmann::json& data, const std::string& name) {
    std::unique_ptr<SceneTemplate> scene = assets_->ParseScene(data, name);
    UnloadScene();
    CompactLists();
    activeScene_ = {-1, name, name};
    InstantiateScene(*scene);
    // Keeps the template after the load, so pointers into it stay valid.
    inlineScenes_.push_back(std::move(scene));
    ForEachSubsystem([](Subsystem& s) { s.AfterSceneLoad(); });
}

void Runtime::RequestSceneLoad(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(settings_.scenes.size())) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded because it is not in the build list");
        return;
    }
    // Each request clears the other kind, so the latest one wins. A bad index is refused here,
    // while a bad path only shows when the load is tried.
    pendingLoadIndex_ = buildIndex;
    pendingLoadPath_.clear();
}

void Runtime::RequestSceneLoad(const std::string& path) {
    pendingLoadIndex_ = -1;
    pendingLoadPath_ = path;
}

void Runtime::FinishPendingLoad() {
    if (pendingLoadIndex_ < 0 && pendingLoadPath_.empty()) return;
    const int index = pendingLoadIndex_;
    const std::string path = pendingLoadPath_;
    // Cleared before loading, so callbacks of the new scene can request another load and a failed
    // one isn't tried again every frame.
    pendingLoadIndex_ = -1;
    pendingLoadPath_.clear();
    try {
        if (index >= 0) LoadSceneNow(index);
        else LoadSceneNow(path);
    } catch (const FileError& e) {
        // The running scene stays as it was.
        ++sceneLoadErrors_;
        Debug::LogError(e.what());
    }
}

void Runtime::SendApplicationPause(bool paused) {
    // Uses the list of all behaviours rather than a hook list, as these callbacks have no hook
    // bit. Walk still skips those not started or not enabled.
    Walk(behaviours_, [&](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Runtime::SendApplicationFocus(bool focused) {
    Walk(behaviours_, [&](Behaviour& b) { b.OnApplicationFocus(focused); });
}

void Runtime::SendApplicationQuit() {
    Walk(behaviours_, [](Behaviour& b) { b.OnApplicationQuit(); });
}

}  // namespace engine

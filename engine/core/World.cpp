#include "engine/core/World.h"

#include <algorithm>

#include "engine/time/Routine.h"
#include "engine/time/Time.h"

namespace quill {

World& World::Instance() {
    static World world;
    return world;
}

World::World() : routines_(std::make_unique<RoutineScheduler>()) {}
World::~World() = default;

void World::Register(std::unique_ptr<GameObject> go) { objects_.push_back(std::move(go)); }

void World::AddRoot(GameObject* go) {
    if (std::find(roots_.begin(), roots_.end(), go) == roots_.end()) roots_.push_back(go);
}

void World::RemoveRoot(GameObject* go) { std::erase(roots_, go); }

std::vector<GameObject*> World::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_)
        if (o && o->alive_) out.push_back(o.get());
    return out;
}

void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild() {
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    auto pending = std::move(buildPending_);
    buildPending_.clear();
    for (auto& [c, alive] : pending)
        if (!alive.expired()) Activate(c);
}

void World::Activate(Component* c) {
    if (buildDepth_ > 0) {
        buildPending_.emplace_back(c, c->alive_);
        return;
    }
    GameObject* go = c->gameObject();
    if (!go || !go->activeInHierarchy() || c->IsDestroyRequested()) return;
    std::weak_ptr<int> alive = c->alive_;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->behaviourIndex_ = static_cast<int>(behaviours_.size());
        behaviours_.push_back(c);
        c->Awake();
        if (alive.expired() || c->IsDestroyRequested() || !go->activeInHierarchy()) return;
    }
    if (c->enabled_ && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        c->OnEnable();
    }
    // Enabling again before the first Start must not queue it twice.
    if (!c->started_ && std::find(pendingStart_.begin(), pendingStart_.end(), c) == pendingStart_.end())
        pendingStart_.push_back(c);
}

void World::Deactivate(Component* c) {
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    routines_->StopAll(c);
}

void World::RunStarts() {
    if (pendingStart_.empty()) return;
    // Components waiting to be activated pass through here every frame: the lists keep their
    // room, so waiting costs no allocation.
    startBatch_.swap(pendingStart_);
    startLater_.clear();
    for (Component* c : startBatch_) {
        if (!c->alive_ || c->started_) continue;
        if (!c->isActiveAndEnabled()) {
            startLater_.push_back(c);
            continue;
        }
        c->started_ = true;
        active_ = true;  // something new on screen, or about to be
        c->Start();
    }
    startBatch_.clear();
    for (Component* c : startLater_)
        if (c->alive_) pendingStart_.push_back(c);
    startLater_.clear();
}

void World::Step(float unscaledDt) {
    Time::Advance(unscaledDt);
    inPasses_ = true;
    RunStarts();
    RunPass(&Component::Update, &Component::wantsUpdate_);
    if (routines_->Tick()) active_ = true;
    // A service installing itself from inside another's tick must not re-sort the list being run.
    inSystems_ = true;
    for (size_t i = 0; i < systems_.size(); ++i)
        if (!systems_[i].removed) systems_[i].fn(Time::deltaTime(), Time::unscaledDeltaTime());
    inSystems_ = false;
    std::erase_if(systems_, [](const System& s) { return s.removed; });
    if (!systemsAdded_.empty()) {
        for (auto& s : systemsAdded_) systems_.push_back(std::move(s));
        systemsAdded_.clear();
        SortSystems();
    }
    RunPass(&Component::LateUpdate, &Component::wantsLateUpdate_);
    inPasses_ = false;
    FlushDestroys();
    while (!endOfFrame_.empty()) {
        active_ = true;
        auto calls = std::move(endOfFrame_);
        endOfFrame_.clear();
        for (auto& f : calls) f();
        FlushDestroys();
    }
    lastActive_ = active_;
    active_ = false;
}

double World::SecondsToNextDue() const {
    double next = routines_->SecondsToNextDue();
    const double rate = static_cast<double>(Time::timeScale()) * static_cast<double>(Time::playbackRate());
    if (rate > 0)
        for (const Delayed& d : delayedDestroys_)
            if (d.obj && !d.alive.expired()) next = std::min(next, std::max(0.0, (d.at - Time::timeAsDouble()) / rate));
    return next;
}

void World::RunPass(void (Component::*call)(), bool Component::*wants) {
    // Components woken during the pass wait for the next frame; the size check is for a Reset
    // from inside one of them.
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n && i < behaviours_.size(); ++i) {
        Component* c = behaviours_[i];
        if (!c || !(c->*wants) || !c->started_ || !c->isActiveAndEnabled()) continue;
        (c->*call)();
        // One with neither pass of its own leaves the list (its slot goes at the compaction),
        // so the passes walk only what updates.
        if (i < behaviours_.size() && behaviours_[i] == c && !c->wantsUpdate_ && !c->wantsLateUpdate_) {
            behaviours_[i] = nullptr;
            c->behaviourIndex_ = -1;
            freedSinceCompact_ = true;
        }
    }
}

void World::SortSystems() {
    std::stable_sort(systems_.begin(), systems_.end(), [](const System& a, const System& b) { return a.order < b.order; });
}

int World::AddSystem(int order, SystemFn fn) {
    int id = nextSystemId_++;
    if (inSystems_) {
        systemsAdded_.push_back({id, order, std::move(fn), false});
        return id;
    }
    systems_.push_back({id, order, std::move(fn), false});
    SortSystems();
    return id;
}

void World::RemoveSystem(int id) {
    std::erase_if(systemsAdded_, [id](const System& s) { return s.id == id; });
    if (inSystems_) {  // skipped from now on, dropped after the pass (it may be the one running)
        for (auto& s : systems_)
            if (s.id == id) s.removed = true;
        return;
    }
    std::erase_if(systems_, [id](const System& s) { return s.id == id; });
}

int World::AddDestroyHook(DestroyHook fn) {
    int id = nextSystemId_++;
    destroyHooks_.emplace_back(id, std::move(fn));
    return id;
}

void World::AddResetHook(std::function<void()> fn) { resetHooks_.push_back(std::move(fn)); }

void World::AtEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }

void World::RequestDestroy(Object* obj, float delay) {
    if (!obj->alive_ || obj->destroyRequested_) return;
    if (dynamic_cast<Transform*>(obj)) return;  // a transform goes only with its object
    if (delay > 0) {
        delayedDestroys_.push_back({obj, obj->alive_, Time::timeAsDouble() + delay});
        return;
    }
    obj->destroyRequested_ = true;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        // Its components read as going too, so lookups skip them for the rest of the frame.
        for (auto& c : go->components_) c->destroyRequested_ = true;
    }
    destroyQueue_.emplace_back(obj, obj->alive_);
}

void World::FlushDestroys() {
    for (auto& d : delayedDestroys_) {
        if (d.obj && !d.alive.expired() && Time::Reached(d.at)) {
            Object* o = d.obj;
            d.obj = nullptr;
            RequestDestroy(o, 0);
        }
    }
    std::erase_if(delayedDestroys_, [](const Delayed& d) { return !d.obj || d.alive.expired(); });
    if (!destroyQueue_.empty()) active_ = true;
    while (!destroyQueue_.empty()) {
        auto q = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& [obj, alive] : q) {
            if (alive.expired()) continue;
            if (auto* go = dynamic_cast<GameObject*>(obj)) FreeGameObject(go);
            else if (auto* c = dynamic_cast<Component*>(obj)) FreeComponent(c);
        }
    }
    Compact();
}

namespace {
// Counts the frees in progress: while one runs, its callbacks may free more at once, and the
// memory must stay until the outermost one is done with the pointers it is walking.
struct FreeScope {
    explicit FreeScope(int& depth) : depth_(depth) { ++depth_; }
    ~FreeScope() { --depth_; }
    int& depth_;
};
}  // namespace

void World::Forget(Component* c) {
    if (c->behaviourIndex_ >= 0 && c->behaviourIndex_ < static_cast<int>(behaviours_.size()))
        behaviours_[c->behaviourIndex_] = nullptr;
    c->behaviourIndex_ = -1;
    c->alive_.reset();
    c->destroyRequested_ = true;
    freedSinceCompact_ = true;
}

void World::FreeComponent(Component* c) {
    if (!c->alive_) return;
    FreeScope scope(freeDepth_);
    Deactivate(c);  // OnDisable, and its routines and delayed calls end
    if (c->awoken_) c->OnDestroy();
    for (auto& [id, hook] : destroyHooks_) hook(c);
    Forget(c);
    // Its memory goes at the next compaction, so a caller walking the object's components
    // still holds a valid pointer. An object being freed whole drops its components itself.
    if (GameObject* go = c->gameObject(); go && go->alive_) componentOwners_.push_back(go);
}

void World::FreeGameObject(GameObject* go) {
    if (!go->alive_) return;
    FreeScope scope(freeDepth_);
    go->destroyRequested_ = true;
    // Children first, so a parent's OnDestroy still finds its own components intact.
    auto children = go->transform_->children();
    for (Transform* child : children) FreeGameObject(child->gameObject());
    for (size_t i = go->components_.size(); i-- > 0;) {
        Component* c = go->components_[i].get();
        if (!c->alive_) continue;
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    }
    // A callback may free a sibling at once (FreeComponent then does its whole teardown), so
    // each step asks again whether the component still lives.
    std::vector<Component*> comps;
    for (auto& c : go->components_)
        if (c->alive_) comps.push_back(c.get());
    for (Component* c : comps) {
        if (!c->alive_) continue;
        routines_->StopAll(c);
        if (c->awoken_) c->OnDestroy();
    }
    for (auto& [id, hook] : destroyHooks_) {
        hook(go);
        for (Component* c : comps)
            if (c->alive_) hook(c);
    }
    for (auto& c : go->components_)
        if (c->alive_) Forget(c.get());
    Transform* t = go->transform_;
    if (t->parent_) t->DetachFromParent();
    else RemoveRoot(go);
    go->alive_.reset();
    freedSinceCompact_ = true;
}

void World::Compact() {
    // Objects and components freed during the passes (DestroyImmediate, a scene loaded at once)
    // stay allocated, their slots null, until the frame's end: the update lists are being walked
    // by index. Likewise until the outermost free returns.
    if (!freedSinceCompact_ || inPasses_ || freeDepth_ > 0) return;
    freedSinceCompact_ = false;
    // The lists of pointers first, then the memory they point to.
    std::erase_if(pendingStart_, [](Component* c) { return !c->alive_; });
    std::erase(behaviours_, nullptr);
    for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->behaviourIndex_ = static_cast<int>(i);
    for (GameObject* go : componentOwners_)
        if (go->alive_) std::erase_if(go->components_, [](const std::unique_ptr<Component>& c) { return !c->alive_; });
    componentOwners_.clear();
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& g) { return !g->alive_; });
}

void World::DestroyNow(Object* obj) {
    if (!obj->alive_) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) FreeGameObject(go);
    else if (auto* c = dynamic_cast<Component*>(obj); c && !dynamic_cast<Transform*>(c)) FreeComponent(c);
    Compact();
}

void World::DestroyForSceneLoad() {
    auto roots = roots_;
    for (GameObject* g : roots)
        if (!g->survivesLoad_) FreeGameObject(g);
    Compact();
}

void World::Reset() {
    inPasses_ = false;
    routines_->Clear();
    auto roots = roots_;
    for (GameObject* g : roots) FreeGameObject(g);
    Compact();
    objects_.clear();
    componentOwners_.clear();
    roots_.clear();
    behaviours_.clear();
    pendingStart_.clear();
    destroyQueue_.clear();
    delayedDestroys_.clear();
    endOfFrame_.clear();
    buildPending_.clear();
    buildDepth_ = 0;
    active_ = false;
    lastActive_ = true;
    for (auto& h : resetHooks_) h();
    Time::Reset();
}

}  // namespace quill

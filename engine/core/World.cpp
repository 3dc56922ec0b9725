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
    if (!c->started_) pendingStart_.push_back(c);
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
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    std::vector<Component*> later;
    for (Component* c : pending) {
        if (!c->alive_ || c->started_) continue;
        if (!c->isActiveAndEnabled()) {
            later.push_back(c);
            continue;
        }
        c->started_ = true;
        c->Start();
    }
    for (Component* c : later)
        if (c->alive_) pendingStart_.push_back(c);
}

void World::Step(float unscaledDt) {
    Time::Advance(unscaledDt);
    inPasses_ = true;
    RunStarts();
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = behaviours_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->Update();
    }
    routines_->Tick(Time::deltaTime(), Time::unscaledDeltaTime());
    // A service installing itself from inside another's tick must not re-sort the list being run.
    inSystems_ = true;
    for (size_t i = 0; i < systems_.size(); ++i)
        if (!systems_[i].removed) systems_[i].fn(Time::deltaTime(), Time::unscaledDeltaTime());
    inSystems_ = false;
    std::erase_if(systems_, [](const System& s) { return s.removed; });
    if (!systemsAdded_.empty()) {
        for (auto& s : systemsAdded_) systems_.push_back(std::move(s));
        systemsAdded_.clear();
        std::stable_sort(systems_.begin(), systems_.end(), [](const System& a, const System& b) { return a.order < b.order; });
    }
    n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = behaviours_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
    }
    inPasses_ = false;
    FlushDestroys();
    while (!endOfFrame_.empty()) {
        auto calls = std::move(endOfFrame_);
        endOfFrame_.clear();
        for (auto& f : calls) f();
        FlushDestroys();
    }
}

int World::AddSystem(int order, SystemFn fn) {
    int id = nextSystemId_++;
    if (inSystems_) {
        systemsAdded_.push_back({id, order, std::move(fn), false});
        return id;
    }
    systems_.push_back({id, order, std::move(fn), false});
    std::stable_sort(systems_.begin(), systems_.end(), [](const System& a, const System& b) { return a.order < b.order; });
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
    if (delay > 0) {
        delayedDestroys_.push_back({obj, obj->alive_, Time::timeAsDouble() + delay});
        return;
    }
    obj->destroyRequested_ = true;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        // Its components read as going too, so lookups skip them for the rest of the frame.
        for (auto& c : go->components_) c->destroyRequested_ = true;
    } else if (dynamic_cast<Transform*>(obj)) {
        obj->destroyRequested_ = false;  // a transform goes only with its object
        return;
    }
    queue_.emplace_back(obj, obj->alive_);
}

void World::FlushDestroys() {
    for (auto& d : delayedDestroys_) {
        if (d.obj && !d.alive.expired() && Time::timeAsDouble() >= d.at - 1e-5) {
            Object* o = d.obj;
            d.obj = nullptr;
            RequestDestroy(o, 0);
        }
    }
    std::erase_if(delayedDestroys_, [](const Delayed& d) { return !d.obj || d.alive.expired(); });
    while (!queue_.empty()) {
        auto q = std::move(queue_);
        queue_.clear();
        for (auto& [obj, alive] : q) {
            if (alive.expired()) continue;
            if (auto* go = dynamic_cast<GameObject*>(obj)) FreeGameObject(go);
            else if (auto* c = dynamic_cast<Component*>(obj)) FreeComponent(c);
        }
    }
    Compact();
}

void World::FreeComponent(Component* c) {
    if (!c->alive_) return;
    GameObject* go = c->gameObject();
    Deactivate(c);
    routines_->StopAll(c);
    routines_->CancelInvokes(c);
    if (c->awoken_) c->OnDestroy();
    for (auto& [id, hook] : destroyHooks_) hook(c);
    if (c->behaviourIndex_ >= 0 && c->behaviourIndex_ < static_cast<int>(behaviours_.size()))
        behaviours_[c->behaviourIndex_] = nullptr;
    std::erase(pendingStart_, c);
    c->alive_.reset();
    freedSinceCompact_ = true;
    if (go && !go->alive_) return;  // the object is being freed whole; it drops its components
    if (go) {
        auto& comps = go->components_;
        for (auto it = comps.begin(); it != comps.end(); ++it)
            if (it->get() == c) {
                comps.erase(it);
                break;
            }
    }
}

void World::FreeGameObject(GameObject* go) {
    if (!go->alive_) return;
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
    std::vector<Component*> comps;
    for (auto& c : go->components_) comps.push_back(c.get());
    for (Component* c : comps) {
        routines_->StopAll(c);
        routines_->CancelInvokes(c);
        if (c->awoken_ && c->alive_) c->OnDestroy();
    }
    for (auto& [id, hook] : destroyHooks_) {
        hook(go);
        for (Component* c : comps) hook(c);
    }
    for (Component* c : comps) {
        if (c->behaviourIndex_ >= 0 && c->behaviourIndex_ < static_cast<int>(behaviours_.size()))
            behaviours_[c->behaviourIndex_] = nullptr;
        c->alive_.reset();
    }
    Transform* t = go->transform_;
    if (t->parent_) t->DetachFromParent();
    else RemoveRoot(go);
    go->alive_.reset();
    freedSinceCompact_ = true;
}

void World::Compact() {
    // Objects freed during the passes (DestroyImmediate, a scene loaded at once) stay allocated,
    // their slots null, until the frame's end: the update lists are being walked by index.
    if (!freedSinceCompact_ || inPasses_) return;
    freedSinceCompact_ = false;
    std::erase_if(pendingStart_, [](Component* c) { return !c->alive_; });
    std::erase(behaviours_, nullptr);
    for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->behaviourIndex_ = static_cast<int>(i);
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
    roots_.clear();
    behaviours_.clear();
    pendingStart_.clear();
    queue_.clear();
    delayedDestroys_.clear();
    endOfFrame_.clear();
    buildPending_.clear();
    buildDepth_ = 0;
    for (auto& h : resetHooks_) h();
    Time::Reset();
}

}  // namespace quill

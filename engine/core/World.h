#pragma once
// The frame loop: one clock, updates, routines, delayed calls, systems that tick each frame,
// and destruction at the end of the frame.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"

namespace quill {

class RoutineScheduler;

class World {
public:
    static World& Instance();

    /// Advances one frame of `unscaledDt` real seconds (scaled by Time's time scale).
    void Step(float unscaledDt);
    /// Destroys every object, routine and delayed call and resets the clock: a clean slate.
    void Reset();

    /// A per-frame service (tweens, animators); lower `order` runs first, after routines.
    using SystemFn = std::function<void(float dt, float unscaledDt)>;
    int AddSystem(int order, SystemFn fn);
    void RemoveSystem(int id);
    /// Called for each object that is about to be freed (tweens kill theirs here).
    using DestroyHook = std::function<void(Object*)>;
    int AddDestroyHook(DestroyHook fn);
    /// Runs once at the end of this frame, after destruction (scene loads go here).
    void AtEndOfFrame(std::function<void()> fn);
    /// Called by Reset, for services that keep state of their own (tweens, say).
    void AddResetHook(std::function<void()> fn);

    /// While building a batch (a scene or a template), Awake/OnEnable wait for EndBuild.
    void BeginBuild();
    void EndBuild();

    /// Something other than a looping animation moved or ran (a tween, a routine, a clip that
    /// plays once, a fade): a window keeps drawing at its full rate. Counts for the step under
    /// way, or the next one when called between steps.
    void NoteActivity() { active_ = true; }
    /// Whether the last Step noted any activity; a step in which only looping animations moved
    /// (water, idle poses) did not.
    bool LastStepActive() const { return lastActive_; }
    /// Real seconds until the next timed wait, delayed call or delayed destruction is due
    /// (infinity when none is): how long an idle window may sleep.
    double SecondsToNextDue() const;

    RoutineScheduler& Routines() { return *routines_; }
    const std::vector<GameObject*>& RootObjects() const { return roots_; }
    std::vector<GameObject*> AllObjects() const;
    size_t ObjectCount() const { return objects_.size(); }

    // Used by GameObject and Component.
    void Register(std::unique_ptr<GameObject> go);
    void AddRoot(GameObject* go);
    void RemoveRoot(GameObject* go);
    void Activate(Component* c);     // Awake + OnEnable as the object's state asks
    void Deactivate(Component* c);   // OnDisable + stop its routines
    void RequestDestroy(Object* obj, float delay);
    void DestroyNow(Object* obj);
    void DestroyForSceneLoad();      // everything not marked to survive

private:
    World();
    ~World();
    void RunStarts();
    void RunPass(void (Component::*call)(), bool Component::*wants);  // Update or LateUpdate of every started component
    void SortSystems();
    void FlushDestroys();
    void FreeGameObject(GameObject* go);
    void FreeComponent(Component* c);
    void Forget(Component* c);  // out of the update list and dead to every Ref
    void Compact();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> behaviours_;      // update order; null where destroyed
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startBatch_, startLater_;  // RunStarts' lists, kept between frames
    struct Delayed { Object* obj; std::weak_ptr<int> alive; double at; };
    std::vector<Delayed> delayedDestroys_;
    struct System { int id; int order; SystemFn fn; bool removed = false; };
    std::vector<System> systems_;
    std::vector<System> systemsAdded_;  // added while the systems run; they join after the pass
    bool inSystems_ = false;
    std::vector<std::pair<int, DestroyHook>> destroyHooks_;
    std::vector<std::function<void()>> endOfFrame_;
    std::vector<std::function<void()>> resetHooks_;
    std::vector<std::pair<Component*, std::weak_ptr<int>>> buildPending_;
    std::vector<std::pair<Object*, std::weak_ptr<int>>> destroyQueue_;
    std::vector<GameObject*> componentOwners_;  // objects that hold freed components
    bool freedSinceCompact_ = false;
    bool inPasses_ = false;  // the frame's passes are walking the lists; compaction waits for the frame's end
    int buildDepth_ = 0;
    int freeDepth_ = 0;  // frees in progress; compaction waits for the outermost
    int nextSystemId_ = 1;
    bool active_ = false, lastActive_ = true;
    std::unique_ptr<RoutineScheduler> routines_;
};

}  // namespace quill

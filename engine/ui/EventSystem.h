#pragma once
// Routes the pointer to the interface. The top-most raycast target under the pointer gets
// the event (or the nearest parent with a handler for it); when no widget is there, the ray
// goes on into the world through the raycaster the game sets (board cells, units), whose
// objects then get the same events.
//
// Per press: down, then (past the drag threshold) begin drag and drag, then up, then click
// (when released over what was pressed and no other object took the drag) or drop (on what
// lies under the pointer), then end drag.
#include <functional>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"

namespace quill {

class EventSystem {
public:
    static EventSystem& Current();

    /// Routes a batch of pointer events, in order (a frame's worth, or a test's).
    void Process(const std::vector<PointerEvent>& events);
    void ProcessEvent(const PointerEvent& e);

    /// What lies under a screen point, top-most first: widgets by canvas order, then the world hit.
    std::vector<RaycastResult> RaycastAll(Vector2 screen);
    RaycastResult RaycastTop(Vector2 screen);
    /// Whether the pointer is over a widget now (so the world should leave it alone).
    bool IsPointerOverUI(int pointerId = 0) const;
    /// The pointer's state; null before its first event.
    const PointerEventData* Pointer(int pointerId = 0) const;

    /// Screen pixels a pressed pointer must travel before a drag begins.
    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }
    /// Presses closer together than this count as one multi-click (seconds, unscaled).
    float multiClickTime = 0.3f;

    /// Finds the world object under a screen point when no widget is there; true when it hit.
    using WorldRaycaster = std::function<bool(Vector2 screen, RaycastResult& hit)>;
    void SetWorldRaycaster(WorldRaycaster fn) { worldRaycaster_ = std::move(fn); }
    bool HasWorldRaycaster() const { return static_cast<bool>(worldRaycaster_); }
    /// A world raycaster over the board: the main camera's ray through the pointer meets the
    /// plane y = `planeY`, and `pick` names the object standing at that point (a cell, a unit)
    /// or null. Off the plane, or with no camera, nothing is hit.
    static WorldRaycaster PlaneRaycaster(std::function<GameObject*(Vector3 point)> pick, float planeY = 0);

    /// Forgets every pointer (scene changes and tests).
    void Reset();

    /// The nearest object from `go` up through its parents with an enabled handler of type H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* go) {
        for (GameObject* g = go; g; g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr)
            if (HasHandler<H>(g)) return g;
        return nullptr;
    }
    template <class H>
    static bool HasHandler(GameObject* go) {
        if (!go || !IsAlive(go)) return false;
        for (const auto& c : go->components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
        return false;
    }
    /// Calls `fn` on every enabled handler of type H on `go`; false when there was none.
    template <class H, class F>
    static bool Execute(GameObject* go, F&& fn) {
        if (!go || !IsAlive(go)) return false;
        std::vector<Ref<Component>> handlers;
        for (const auto& c : go->components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) handlers.emplace_back(c.get());
        for (auto& h : handlers)
            if (Component* c = h.Get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<H*>(c));
        return !handlers.empty();
    }
    /// Execute on the nearest handler from `go` upwards; returns the object that took it.
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* go, F&& fn) {
        GameObject* target = GetEventHandler<H>(go);
        if (target) Execute<H>(target, std::forward<F>(fn));
        return target;
    }

private:
    EventSystem() = default;
    void UpdatePosition(PointerEventData& d, Vector2 p);
    void Hover(PointerEventData& d, GameObject* newEnter);
    void Press(PointerEventData& d);
    void Drag(PointerEventData& d);
    void Release(PointerEventData& d, bool cancelled);

    std::map<int, PointerEventData> pointers_;
    std::map<int, bool> known_;
    float dragThreshold_ = 10;
    WorldRaycaster worldRaycaster_;
};

}  // namespace quill

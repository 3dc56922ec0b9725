/*
 * Turns raw pointer events into handler calls, keeping one PointerEventData per pointer id from
 * event to event. A move, down or up first stores the position and casts for what lies there, then
 * updates hover, and only then presses, drags or releases, since the later steps read what the
 * earlier ones left in that record. Handlers are looked up on the object hit and then on its
 * parents.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"

namespace quill {

EventSystem& EventSystem::Current() {
    static EventSystem es;
    return es;
}

// No exit, up or end-drag calls go out; the records are just dropped. The world raycaster and the
// drag threshold stay set.
void EventSystem::Reset() {
    pointers_.clear();
    known_.clear();
}

const PointerEventData* EventSystem::Pointer(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second;
}

// Answers from the pointer's last cast, without casting again. An unknown pointer gives false, and
// so does a hit in the world.
bool EventSystem::IsPointerOverUI(int id) const {
    const PointerEventData* d = Pointer(id);
    return d && d->pointerCurrentRaycast.IsValid() && !d->pointerCurrentRaycast.isWorld;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) {
    std::vector<RaycastResult> out;
    auto canvases = Canvas::RootCanvases();
    // RootCanvases runs from lowest order to highest, so walking it backwards puts the top
    // canvas's hits first.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) (*it)->Raycast(screen, out);
    if (worldRaycaster_) {
        RaycastResult hit;
        if (worldRaycaster_(screen, hit) && hit.IsValid()) {
            hit.isWorld = true;
            hit.screenPosition = screen;
            out.push_back(hit);
        }
    }
    return out;
}

// Stops at the first canvas with a hit, so the canvases below it and the world are not asked.
RaycastResult EventSystem::RaycastTop(Vector2 screen) {
    auto canvases = Canvas::RootCanvases();
    std::vector<RaycastResult> hits;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        (*it)->Raycast(screen, hits);
        if (!hits.empty()) return hits.front();
    }
    RaycastResult hit;
    if (worldRaycaster_ && worldRaycaster_(screen, hit) && hit.IsValid()) {
        hit.isWorld = true;
        hit.screenPosition = screen;
        return hit;
    }
    return {};
}

EventSystem::WorldRaycaster EventSystem::PlaneRaycaster(std::function<GameObject*(Vector3)> pick, float planeY) {
    return [pick = std::move(pick), planeY](Vector2 screen, RaycastResult& hit) {
        // Looked up on each call, so the raycaster follows a change of main camera.
        Camera* cam = Camera::main();
        Vector3 point;
        if (!cam || !pick || !cam->ScreenPointToPlaneY(screen, planeY, point)) return false;
        GameObject* go = pick(point);
        if (!go) return false;
        hit.gameObject = go;
        hit.worldPosition = point;
        return true;
    };
}

void EventSystem::Process(const std::vector<PointerEvent>& events) {
    for (const PointerEvent& e : events) ProcessEvent(e);
}

void EventSystem::UpdatePosition(PointerEventData& d, Vector2 p) {
    // A pointer's first position has nothing to be measured from, so its delta is zero. After
    // that, going from (100, 50) to (103, 54) gives (3, 4).
    d.delta = known_[d.pointerId] ? p - d.position : Vector2{};
    known_[d.pointerId] = true;
    d.position = p;
    d.pointerCurrentRaycast = RaycastTop(p);
}

void EventSystem::ProcessEvent(const PointerEvent& e) {
    PointerEventData& d = pointers_[e.pointerId];
    d.pointerId = e.pointerId;
    d.used = false;
    switch (e.type) {
        case PointerEvent::Type::Move:
            UpdatePosition(d, e.position);
            Hover(d, d.pointerCurrentRaycast.gameObject);
            if (d.pressed) Drag(d);
            break;
        case PointerEvent::Type::Down:
            // A second down without an up between ends the old press as cancelled: its handlers
            // get up and, if dragging, end drag, but no click or drop.
            if (d.pressed) Release(d, true);
            UpdatePosition(d, e.position);
            // The jump from where a finger last was to where it lands now is not movement.
            d.delta = {};
            Hover(d, d.pointerCurrentRaycast.gameObject);
            Press(d);
            break;
        case PointerEvent::Type::Up:
            UpdatePosition(d, e.position);
            Hover(d, d.pointerCurrentRaycast.gameObject);
            // The last stretch of movement can arrive with the up itself, so it is dragged before
            // the release and may even begin the drag.
            if (d.pressed) Drag(d);
            Release(d, false);
            break;
        case PointerEvent::Type::Cancel:
            Release(d, true);
            Hover(d, nullptr);
            break;
        case PointerEvent::Type::Wheel: {
            // Cast again at the stored position, as what lies there may have changed since the
            // last event.
            d.pointerCurrentRaycast = RaycastTop(d.position);
            d.scrollDelta = {0, e.wheel};
            ExecuteHierarchy<IScrollHandler>(d.pointerCurrentRaycast.gameObject,
                                             [&](IScrollHandler& h) { h.OnScroll(d); });
            d.scrollDelta = {};
            break;
        }
    }
}

void EventSystem::Hover(PointerEventData& d, GameObject* newEnter) {
    // Drop the hovered objects that died since the last event.
    std::erase_if(d.hovered, [](const Ref<GameObject>& r) { return !r || !IsAlive(r.Get()); });
    // With nothing new under the pointer, or no previous object to compare with, everything still
    // hovered gets its exit. The list is copied and cleared first, so the loop does not depend on
    // d.hovered while handlers run.
    if (!newEnter || !d.pointerEnter) {
        auto leaving = d.hovered;
        d.hovered.clear();
        for (auto& h : leaving) Execute<IPointerExitHandler>(h, [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
        if (!newEnter) {
            d.pointerEnter = nullptr;
            return;
        }
    }
    // Moving between two buttons of one panel exits the first and enters the second, while the
    // panel hears nothing. If they share no ancestor, `common` stays null and both chains run to
    // the root.
    if (d.pointerEnter.Get() == newEnter) return;
    // Exit from the old object up to (not including) the first ancestor the two share.
    GameObject* common = nullptr;
    if (GameObject* old = d.pointerEnter) {
        for (Transform* a = old->transform(); a && !common; a = a->parent())
            if (newEnter->transform()->IsChildOf(a)) common = a->gameObject();
        for (Transform* t = old->transform(); t && t->gameObject() != common; t = t->parent()) {
            GameObject* g = t->gameObject();
            Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
            std::erase_if(d.hovered, [g](const Ref<GameObject>& r) { return r.Get() == g; });
        }
    }
    d.pointerEnter = newEnter;
    for (Transform* t = newEnter->transform(); t && t->gameObject() != common; t = t->parent()) {
        GameObject* g = t->gameObject();
        Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& x) { x.OnPointerEnter(d); });
        d.hovered.emplace_back(g);
    }
}

void EventSystem::Press(PointerEventData& d) {
    d.pressed = true;
    d.eligibleForClick = true;
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    GameObject* cur = d.pointerCurrentRaycast.gameObject;
    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(cur, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // When nothing takes the down, the press belongs to the nearest click handler, so a widget
    // that takes only clicks can still be clicked.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(cur);
    float now = Time::unscaledTime();
    // Time is measured from the previous press, not the first: presses on one object at 0, 0.2 and
    // 0.4 s count 1, 2, 3 with a limit of 0.3. A press on another object starts again at 1.
    if (pressed && pressed == d.lastPress.Get() && now - d.clickTime < multiClickTime) ++d.clickCount;
    else d.clickCount = 1;
    d.clickTime = now;
    d.lastPress = pressed;
    d.pointerPress = pressed;
    d.rawPointerPress = cur;
    // Chosen at the press and kept until the release, so the drag stays with this object wherever
    // the pointer goes.
    d.pointerDrag = GetEventHandler<IDragHandler>(cur);
    if (d.pointerDrag)
        Execute<IInitializePotentialDragHandler>(d.pointerDrag, [&](IInitializePotentialDragHandler& h) {
            h.OnInitializePotentialDrag(d);
        });
}

void EventSystem::Drag(PointerEventData& d) {
    if (!d.pointerDrag || !d.IsPointerMoving()) return;
    if (!d.dragging) {
        Vector2 off = d.position - d.pressPosition;
        // Compares squares: with a threshold of 10, an offset of (6, 8) gives 100 and begins the
        // drag, while (6, 7) gives 85 and does not.
        bool far = off.x * off.x + off.y * off.y >= dragThreshold_ * dragThreshold_;
        // Press sets useDragThreshold before it calls the handlers, so OnInitializePotentialDrag
        // can clear it to have the drag begin at the first movement.
        if (!d.useDragThreshold || far) {
            Execute<IBeginDragHandler>(d.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
            d.dragging = true;
        }
    }
    if (!d.dragging) return;
    // Another object took the drag: the pressed one is released and will not be clicked.
    if (d.pointerPress && d.pointerPress != d.pointerDrag) {
        Execute<IPointerUpHandler>(d.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    Execute<IDragHandler>(d.pointerDrag, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(PointerEventData& d, bool cancelled) {
    if (!d.pressed) return;
    d.pressed = false;
    Execute<IPointerUpHandler>(d.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* cur = d.pointerCurrentRaycast.gameObject;
    if (!cancelled) {
        // The click handler under the pointer now must be the object that was pressed, so sliding
        // off a button before letting go does not click it.
        GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(cur);
        if (d.pointerPress && d.pointerPress.Get() == clickHandler && d.eligibleForClick)
            Execute<IPointerClickHandler>(d.pointerPress, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
        if (d.pointerDrag && d.dragging)
            ExecuteHierarchy<IDropHandler>(cur, [&](IDropHandler& h) { h.OnDrop(d); });
    }
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    // Comes after the drop, and on a cancel too, so a drag that began also gets its end. The press
    // fields are already cleared here, but pointerDrag and dragging still hold.
    if (d.pointerDrag && d.dragging) Execute<IEndDragHandler>(d.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.pointerDrag = nullptr;
}

}  // namespace quill

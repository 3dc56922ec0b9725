#pragma once
// What a widget is told about the pointer: where it is (screen pixels, y down), what lies
// under it, what it pressed and what it drags. Touch and mouse are the same pointer.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace quill {

class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;  // what was hit: a widget, or a world object (cell, unit)
    Ref<Graphic> graphic;        // the widget's graphic; empty for world hits
    Vector2 screenPosition;      // pixels, y down
    Vector3 worldPosition;       // canvas space for widgets; the hit point for world hits
    int sortingOrder = 0;        // of the canvas
    int depth = 0;               // draw order within the canvas: higher is on top
    bool isWorld = false;
    bool IsValid() const { return gameObject.Get() != nullptr; }
};

class PointerEventData {
public:
    int pointerId = 0;
    Vector2 position;       // now
    Vector2 delta;          // since the last event of this pointer
    Vector2 pressPosition;  // where it went down
    Vector2 scrollDelta;    // wheel: y > 0 away from the user
    float clickTime = 0;    // unscaled time of the last press
    int clickCount = 0;     // presses in quick succession on the same object

    RaycastResult pointerCurrentRaycast;  // under the pointer now
    RaycastResult pointerPressRaycast;    // under the pointer when it went down
    Ref<GameObject> pointerEnter;         // the object the pointer is over
    Ref<GameObject> pointerPress;         // the object that took the press (and will get the click)
    Ref<GameObject> rawPointerPress;      // what was under the pointer at the press, handler or not
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;          // the object being dragged
    std::vector<Ref<GameObject>> hovered; // every object the pointer is inside, deepest first

    bool eligibleForClick = false;
    bool dragging = false;
    /// Cleared by an InitializePotentialDrag handler that wants the drag at once (no threshold).
    bool useDragThreshold = true;
    bool pressed = false;

    bool used = false;
    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

}  // namespace quill

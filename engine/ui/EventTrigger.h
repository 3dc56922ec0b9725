/*
 * Passes ten kinds of pointer event on to delegates that other code can subscribe to. The class
 * implements these interfaces whether or not anyone has subscribed, so the event system's search
 * upwards ends at an enabled trigger: one with only onPointerClick filled still keeps scrolls,
 * drops and drags from its parents.
 */
#pragma once
// Pointer events as delegates, for code that wires a widget without writing a component.
// Note that taking drags makes it the drag target, ahead of a scroll view further up.
#include "engine/core/Delegate.h"
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace quill {

// IInitializePotentialDragHandler is not among the bases, so the call made at the press on the
// drag target passes this component by.
class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler {
public:
    using Event = Delegate<void(PointerEventData&)>;
    // Subscribers get the event system's own record by reference, so a field one of them changes
    // is changed for the steps that follow.
    Event onPointerEnter, onPointerExit, onPointerDown, onPointerUp, onPointerClick;
    Event onBeginDrag, onDrag, onEndDrag, onDrop, onScroll;

    void OnPointerEnter(PointerEventData& e) override { onPointerEnter.Invoke(e); }
    void OnPointerExit(PointerEventData& e) override { onPointerExit.Invoke(e); }
    void OnPointerDown(PointerEventData& e) override { onPointerDown.Invoke(e); }
    void OnPointerUp(PointerEventData& e) override { onPointerUp.Invoke(e); }
    void OnPointerClick(PointerEventData& e) override { onPointerClick.Invoke(e); }
    void OnBeginDrag(PointerEventData& e) override { onBeginDrag.Invoke(e); }
    void OnDrag(PointerEventData& e) override { onDrag.Invoke(e); }
    void OnEndDrag(PointerEventData& e) override { onEndDrag.Invoke(e); }
    void OnDrop(PointerEventData& e) override { onDrop.Invoke(e); }
    void OnScroll(PointerEventData& e) override { onScroll.Invoke(e); }
    const char* TypeName() const override { return "EventTrigger"; }
};

}  // namespace quill

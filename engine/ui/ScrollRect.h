#pragma once
// A scroll view: the content moves inside the viewport with the pointer, glides on after a
// flick, springs back past its edges (or stops at them), and turns with the wheel. The
// viewport usually has a Mask so only the visible part is drawn and pressed.
//
// Snapping pagers hook in through `snap`: when a drag ends it may name the normalised position
// to come to rest at, and the view glides there instead of coasting.
#include <functional>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"

namespace quill {

class PointerEventData;

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    /// The moving rectangle; by default the first child of the viewport.
    RectTransform* content() const;
    void SetContent(RectTransform* rt) { content_ = rt; }
    /// The window onto the content; by default the child "Viewport", else this rectangle.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* rt) { viewport_ = rt; }

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;       // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 40;     // canvas units per wheel step

    /// 0 at the left / bottom end, 1 at the right / top end; 0 on an axis with nothing hidden.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);

    Vector2 velocity() const { return velocity_; }
    void StopMovement();
    bool isDragging() const { return dragging_; }
    /// Raised with the normalised position whenever the content moved this frame.
    Delegate<void(Vector2)> onValueChanged;

    using SnapFn = std::function<bool(ScrollRect& view, const PointerEventData& release, Vector2& restAt)>;
    SnapFn snap;
    float snapSmoothing = 10;  // the glide closes this share of the distance per second
    /// Glides to a normalised position (what a pager does on release or on a button).
    void GlideTo(Vector2 normalized);
    bool isGliding() const { return gliding_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    const char* TypeName() const override { return "ScrollRect"; }
    void Deserialize(const ContentReader& r) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    bool Ready() const;
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    void SetNormalized(int axis, float value);
    bool ViewportLocal(Vector2 screen, Vector2& local) const;
    Vector2 ViewToContentParent(Vector2 v) const;

    Ref<RectTransform> content_, viewport_;
    Bounds view_{}, content_bounds_{};
    Vector2 velocity_{}, prevPosition_{}, pointerStart_{}, contentStart_{};
    bool dragging_ = false, gliding_ = false, hasPrev_ = false;
    Vector2 glideTarget_{};
};

}  // namespace quill

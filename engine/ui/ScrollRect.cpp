/*
 * Moves a content rectangle inside a viewport by changing its anchored position. Pointer handlers
 * set the position while a drag lasts, and LateUpdate takes over afterwards, gliding to a target,
 * springing back or coasting. Limits and normalised positions come from view_ and content_bounds_,
 * both in the viewport's local space, so UpdateBounds has to run before they are read and again
 * after a move. LateUpdate also measures the drag velocity that coasting later uses, and raises
 * onValueChanged by comparing positions between frames.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/ContentReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace quill {

namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Turns a distance past the edge into a shorter, signed one that grows ever more slowly and stays
// below viewSize. With over = 100 and viewSize = 500, 1 - 1 / 1.11 is about 0.099, so the content
// shows about 49.5 past the edge.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// Moves current towards target like a critically damped spring, with e approximating exp(-x) so
// that long frames stay stable. The velocity is read and written through vel, so the caller must
// keep it between frames. The floor on smoothTime avoids a division by zero.
float SmoothDamp(float current, float target, float& vel, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime, x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (vel + omega * change) * dt;
    vel = (vel - omega * temp) * e;
    float out = target + (change + temp) * e;
    // A step that would pass the target lands on it and drops the velocity, so the spring does not
    // swing about the edge.
    if ((target - current > 0) == (out > target)) {
        out = target;
        vel = 0;
    }
    return out;
}
}  // namespace

// Tries the assigned rectangle, then a child named "Viewport", then this object's own rectangle.
// The fallback is looked up on each call, not stored.
RectTransform* ScrollRect::viewport() const {
    if (viewport_) return viewport_.Get();
    if (!gameObject()) return nullptr;
    if (Transform* v = transform()->Find("Viewport"))
        if (auto* rt = dynamic_cast<RectTransform*>(v)) return rt;
    return rectTransform();
}

// The fallback depends on viewport() and on child order: without an assigned content, the
// viewport's first child is taken, and the result is null if there is no child or it has no
// RectTransform.
RectTransform* ScrollRect::content() const {
    if (content_) return content_.Get();
    RectTransform* v = viewport();
    if (!v || v->childCount() == 0) return nullptr;
    return dynamic_cast<RectTransform*>(v->GetChild(0));
}

bool ScrollRect::Ready() const { return isActiveAndEnabled() && content() && viewport(); }

void ScrollRect::UpdateBounds() {
    RectTransform* v = viewport();
    RectTransform* c = content();
    if (!v || !c) return;
    Rect vr = v->rect();
    view_ = {{vr.x, vr.y}, {vr.x + vr.width, vr.y + vr.height}};
    Affine2D toView;
    v->LocalToWorld().Inverse(toView);
    toView = toView * c->LocalToWorld();
    Rect cr = c->rect();
    // All four corners are transformed because rotation or a negative scale can make a different
    // corner the smallest or largest in view space.
    Vector2 pts[4] = {toView.Apply({cr.x, cr.y}), toView.Apply({cr.x + cr.width, cr.y}),
                      toView.Apply({cr.x, cr.y + cr.height}), toView.Apply({cr.x + cr.width, cr.y + cr.height})};
    Bounds b{pts[0], pts[0]};
    for (Vector2 p : pts) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the view is treated as view-sized, anchored at its pivot's side.
    Vector2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float diff = At(view_.max, axis) - At(view_.min, axis) - (At(b.max, axis) - At(b.min, axis));
        // For a view 500 tall and content 300 tall, diff is 200: pivot 1 puts it all below the
        // content, pivot 0.5 puts 100 on each side. Afterwards the bounds are at least as large as
        // the view, which CalculateOffset relies on when it corrects one side only.
        if (diff > 0) {
            At(b.min, axis) -= diff * At(pivot, axis);
            At(b.max, axis) += diff * (1 - At(pivot, axis));
        }
    }
    content_bounds_ = b;
}

// Returns the correction that would close the gap at an edge if the content moved by delta. With
// the view at 0..500, content at -100..600 and a delta of 150, the lower end would land at 50, so
// the result is -50. Disabled axes and unrestricted movement give zero.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 off{};
    if (movementType == MovementType::Unrestricted) return off;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        float mn = At(content_bounds_.min, axis) + At(delta, axis);
        float mx = At(content_bounds_.max, axis) + At(delta, axis);
        if (mn > At(view_.min, axis) + 0.001f) At(off, axis) = At(view_.min, axis) - mn;
        else if (mx < At(view_.max, axis) - 0.001f) At(off, axis) = At(view_.max, axis) - mx;
    }
    return off;
}

// Anchored positions are in the units of the content's parent, pointer distances in those of the
// viewport. They differ only if another object sits between the two; ApplyVector is used because v
// is a distance, which translation must not change.
Vector2 ScrollRect::ViewToContentParent(Vector2 v) const {
    RectTransform* c = content();
    RectTransform* vp = viewport();
    if (!c || !vp || !c->parent()) return v;
    auto* parent = dynamic_cast<RectTransform*>(c->parent());
    if (!parent || parent == vp) return v;
    Affine2D toParent;
    parent->LocalToWorld().Inverse(toParent);
    return (toParent * vp->LocalToWorld()).ApplyVector(v);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    // An axis that is switched off keeps its present value, whatever the caller worked out for it.
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p == cur) return;
    c->SetAnchoredPosition(p);
    // Refreshed at once so that later offset or normalised position calculations do not use bounds
    // from before the move.
    UpdateBounds();
}

bool ScrollRect::ViewportLocal(Vector2 screen, Vector2& local) const {
    RectTransform* v = viewport();
    return v && v->ScreenPointToLocalPoint(screen, local);
}

// Pressing stops a coasting view even if the press never becomes a drag.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!Ready()) return;
    UpdateBounds();
    // From where the press was, so the content stays under the finger past the drag threshold.
    if (!ViewportLocal(e.pressPosition, pointerStart_)) return;
    contentStart_ = content()->anchoredPosition();
    dragging_ = true;
    gliding_ = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !Ready()) return;
    Vector2 local;
    if (!ViewportLocal(e.position, local)) return;
    UpdateBounds();
    // Measured from the start of the drag, not added up from event to event, so clamping or rubber
    // resistance in one event does not build up in the next.
    Vector2 position = contentStart_ + ViewToContentParent(local - pointerStart_);
    Vector2 offset = CalculateOffset(position - content()->anchoredPosition());
    // This puts the content back at the edge, which is all that clamped movement needs. Elastic
    // movement then gives part of the overshoot back: an offset of -100 in a view of 500 ends
    // about 49.5 past the edge.
    position += offset;
    if (movementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis)
            if (At(offset, axis) != 0)
                At(position, axis) -= RubberDelta(At(offset, axis), At(view_.size(), axis));
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (!dragging_) return;
    dragging_ = false;
    Vector2 rest;
    // Without a snap the velocity gathered during the drag is left in place, and LateUpdate coasts
    // on it. GlideTo clears it.
    if (snap && snap(*this, e, rest)) GlideTo(rest);
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!Ready()) return;
    UpdateBounds();
    Vector2 delta = e.scrollDelta;
    delta.y *= -1;  // the wheel turned away shows what lies above
    if (vertical && !horizontal) delta.x = 0;
    if (horizontal && !vertical) {
        // On a view that scrolls only sideways the stronger of the two wheel axes is used, so an
        // ordinary vertical wheel works there too.
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content()->anchoredPosition() + delta * scrollSensitivity;
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content()->anchoredPosition());
    gliding_ = false;
    SetContentAnchoredPosition(position);
}

void ScrollRect::StopMovement() {
    velocity_ = {};
    gliding_ = false;
}

// Only records the target; LateUpdate does the moving. The velocity is cleared so that no old
// flick resumes when the glide ends.
void ScrollRect::GlideTo(Vector2 normalized) {
    gliding_ = true;
    glideTarget_ = {Mathf::Clamp01(normalized.x), Mathf::Clamp01(normalized.y)};
    velocity_ = {};
}

Vector2 ScrollRect::normalizedPosition() const {
    const_cast<ScrollRect*>(this)->UpdateBounds();
    Vector2 out{};
    for (int axis = 0; axis < 2; ++axis) {
        // With content 1200 wide and a view of 400, hidden is 800; content starting 200 left of
        // the view gives 200 / 800 = 0.25. The result is not clamped, so it can leave 0..1 while
        // the content is past an edge.
        float hidden = At(content_bounds_.size(), axis) - At(view_.size(), axis);
        float off = At(view_.min, axis) - At(content_bounds_.min, axis);
        if (hidden > 0.001f) At(out, axis) = off / hidden;
        else At(out, axis) = off > 0.001f ? 1.0f : 0.0f;
    }
    return out;
}

void ScrollRect::SetNormalized(int axis, float value) {
    RectTransform* c = content();
    if (!c) return;
    UpdateBounds();
    float hidden = At(content_bounds_.size(), axis) - At(view_.size(), axis);
    // The inverse of normalizedPosition: 0.25 with 800 hidden places the content's lower end 200
    // before the view's.
    float wantMin = At(view_.min, axis) - value * hidden;
    Vector2 delta{};
    At(delta, axis) = wantMin - At(content_bounds_.min, axis);
    if (std::fabs(At(delta, axis)) < 1e-4f) return;
    Vector2 p = c->anchoredPosition() + ViewToContentParent(delta);
    c->SetAnchoredPosition(p);  // set directly: a pager may move an axis the pointer does not
    UpdateBounds();
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalized(0, p.x);
    SetNormalized(1, p.y);
}
void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalized(0, x); }
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalized(1, y); }

void ScrollRect::OnDisable() {
    // The drag state is dropped here so that a view disabled in mid-drag does not still count as
    // dragged when it is enabled again.
    dragging_ = false;
    gliding_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content();
    if (!c || !viewport()) return;
    float dt = Time::unscaledDeltaTime();
    UpdateBounds();
    if (gliding_ && !dragging_) {
        Vector2 cur = normalizedPosition();
        // The share of the remaining distance covered this frame, about 0.17 at 60 frames a second
        // with a smoothing of 10. The cap at 1 makes a long frame land on the target instead of
        // passing it.
        float k = std::min(1.0f, dt * snapSmoothing);
        Vector2 next = cur + (glideTarget_ - cur) * k;
        if (std::fabs(next.x - glideTarget_.x) < 0.001f && std::fabs(next.y - glideTarget_.y) < 0.001f) {
            next = glideTarget_;
            gliding_ = false;
        }
        if (horizontal) SetNormalized(0, next.x);
        if (vertical) SetNormalized(1, next.y);
    } else if (!dragging_ && dt > 0) {
        Vector2 offset = CalculateOffset({});
        if (offset != Vector2{} || velocity_ != Vector2{}) {
            Vector2 position = c->anchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                float& v = At(velocity_, axis);
                if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                    // The spring shares velocity_ with coasting, so a flick that crosses the edge
                    // carries on a little before it is pulled back.
                    At(position, axis) =
                        SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), v, elasticity, dt);
                    if (std::fabs(v) < 1) v = 0;
                } else if (inertia) {
                    // The power of dt makes the slowdown independent of frame rate: at 0.135,
                    // about 37% of the speed is left after half a second. Speeds below 1 unit per
                    // second are then cut to zero, since the decay alone would not reach it.
                    v *= std::pow(decelerationRate, dt);
                    if (std::fabs(v) < 1) v = 0;
                    At(position, axis) += v * dt;
                } else {
                    v = 0;
                }
            }
            if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
            SetContentAnchoredPosition(position);
        }
    }
    Vector2 now = c->anchoredPosition();
    // Velocity is taken from how far the content really moved and blended in over several frames.
    // One jerky frame therefore has limited effect, and holding the pointer still before release
    // lets the speed die away.
    if (dragging_ && inertia && dt > 0 && hasPrev_) {
        Vector2 fresh = (now - prevPosition_) / dt;
        float k = std::min(1.0f, dt * 10);
        velocity_ = velocity_ + (fresh - velocity_) * k;
    }
    // Comparing positions also catches moves made by the wheel, by a setter or from outside. The
    // first pass only stores the position and raises no event.
    if (!hasPrev_ || now != prevPosition_) {
        World::Instance().NoteActivity();  // gliding or drifting on
        bool moved = hasPrev_;
        prevPosition_ = now;
        hasPrev_ = true;
        if (moved) onValueChanged.Invoke(normalizedPosition());
    }
}

void ScrollRect::Deserialize(const ContentReader& r) {
    horizontal = r.GetBool("horizontal", horizontal);
    vertical = r.GetBool("vertical", vertical);
    movementType = static_cast<MovementType>(r.GetEnum("movementType", static_cast<int>(movementType),
                                                       {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}}));
    elasticity = r.GetFloat("elasticity", elasticity);
    inertia = r.GetBool("inertia", inertia);
    float dec = r.GetFloat("decelerationRate", decelerationRate);
    // A rate above 1 would make coasting speed up, and a negative one has no real fractional
    // power. A rejected value leaves the present rate unchanged.
    if (dec < 0 || dec > 1) r.Problem("decelerationRate", std::to_string(dec), "a number from 0 to 1");
    else decelerationRate = dec;
    scrollSensitivity = r.GetFloat("scrollSensitivity", scrollSensitivity);
    // The lookup answers through a callback, so the lambda holds a Ref and checks it in case this
    // component has been destroyed by then.
    auto setRect = [ref = Ref<ScrollRect>(this), r](const char* key, bool isContent) {
        r.GetObjectRef(key, [ref, r, key, isContent](GameObject* go) {
            if (!ref) return;
            auto* rt = dynamic_cast<RectTransform*>(go->transform());
            if (!rt) {
                r.Problem(key, "\"" + go->name() + "\"", "an object with a RectTransform");
                return;
            }
            if (isContent) ref->SetContent(rt);
            else ref->SetViewport(rt);
        });
    };
    if (r.Has("content")) setRect("content", true);
    if (r.Has("viewport")) setRect("viewport", false);
}

}  // namespace quill

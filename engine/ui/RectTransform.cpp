/*
 * Derives a rectangle from its parent's size and keeps two descriptions of its place in step: the
 * anchored position and the transform's local position. Setters change the anchor-side fields,
 * then SyncLocalPosition writes the local position and RectChanged carries the change down to the
 * children. A move made on the local position comes back through OnTransformChanged, which
 * recomputes the anchored position; syncing_ keeps the two directions from feeding each other.
 * Until the first sync or explicit placement, adoptLocalPosition_ makes the local position the one
 * that counts.
 */
#include "engine/ui/RectTransform.h"

#include <string>
#include <utility>

#include "engine/assets/ContentReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace quill {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

struct AnchorPreset {
    const char* name;
    Vector2 min, max;
};
// x runs from left to right and y from bottom to top, so {0, 1} is the upper-left corner. An axis
// whose min and max differ stretches with the parent.
constexpr AnchorPreset kPresets[] = {
    {"TopLeft", {0, 1}, {0, 1}},          {"Top", {0.5f, 1}, {0.5f, 1}},        {"TopRight", {1, 1}, {1, 1}},
    {"Left", {0, 0.5f}, {0, 0.5f}},       {"Center", {0.5f, 0.5f}, {0.5f, 0.5f}}, {"Right", {1, 0.5f}, {1, 0.5f}},
    {"BottomLeft", {0, 0}, {0, 0}},       {"Bottom", {0.5f, 0}, {0.5f, 0}},     {"BottomRight", {1, 0}, {1, 0}},
    {"StretchTop", {0, 1}, {1, 1}},       {"StretchMiddle", {0, 0.5f}, {1, 0.5f}}, {"StretchBottom", {0, 0}, {1, 0}},
    {"StretchLeft", {0, 0}, {0, 1}},      {"StretchCenter", {0.5f, 0}, {0.5f, 1}}, {"StretchRight", {1, 0}, {1, 1}},
    {"Stretch", {0, 0}, {1, 1}},
};
}  // namespace

// The columns are the scaled x and y axes after rotation, with their z parts dropped; the
// translation is the local x and y.
Affine2D RectTransform::LocalAffine(const Transform& t) {
    Quaternion q = t.localRotation();
    Vector3 s = t.localScale();
    Vector3 p = t.localPosition();
    Vector3 ax = q * Vector3{s.x, 0, 0};
    Vector3 ay = q * Vector3{0, s.y, 0};
    return {ax.x, ax.y, ay.x, ay.y, p.x, p.y};
}

Vector2 RectTransform::parentSize() const {
    if (const Transform* t = parent(); const RectTransform* p = t ? t->AsRect() : nullptr) return p->size();
    return {};
}

// The anchors claim a share of the parent and sizeDelta_ is added to it: in a parent 200 wide,
// anchors 0 to 1 with a delta of -20 give 180. Where the anchors coincide, the delta is the size.
Vector2 RectTransform::size() const { return Mul(parentSize(), anchorMax_ - anchorMin_) + sizeDelta_; }

Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// The point, in the parent's local space, that anchoredPosition_ is measured from: this pivot's
// place between the two anchors. With a parent 200 wide and centred on its pivot, anchors 0 to 1
// and a pivot of 0.25 give -100 + 50 = -50. Without a parent rectangle it is zero, and anchored
// and local positions are equal.
Vector2 RectTransform::AnchorReference() const {
    const Transform* t = parent();
    const RectTransform* p = t ? t->AsRect() : nullptr;
    if (!p) return {};
    Vector2 ps = p->size();
    Vector2 parentMin = Mul(p->pivot_, ps) * -1.0f;
    Vector2 anchor = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
    return parentMin + Mul(ps, anchor);
}

void RectTransform::SyncLocalPosition() {
    if (adoptLocalPosition_) {
        // Keep the pose taken over from the plain transform this one replaced.
        adoptLocalPosition_ = false;
        Vector3 lp = localPosition();
        anchoredPosition_ = Vector2{lp.x, lp.y} - AnchorReference();
        return;
    }
    Vector2 target = AnchorReference() + anchoredPosition_;
    Vector3 lp = localPosition();
    if (lp.x == target.x && lp.y == target.y) return;
    // Without the flag, OnTransformChanged would take this write for an outside move and recompute
    // the anchored position from it.
    syncing_ = true;
    SetLocalPosition({target.x, target.y, lp.z});
    syncing_ = false;
}

// Each child's reference point depends on this size and pivot, so each is synced. The walk goes
// deeper only through stretched children: one with coinciding anchors moves but keeps its size,
// which leaves its own children's local positions valid.
void RectTransform::RectChanged() {
    for (Transform* child : children()) {
        auto* rt = child->AsRect();
        if (!rt) continue;
        rt->SyncLocalPosition();
        if (rt->anchorMin_ != rt->anchorMax_) rt->RectChanged();  // a stretched child changes size too
    }
}

// An outside move wins over the stored anchored position and also settles a pending adoption.
void RectTransform::OnTransformChanged() {
    if (syncing_) return;
    adoptLocalPosition_ = false;
    Vector3 lp = localPosition();
    anchoredPosition_ = Vector2{lp.x, lp.y} - AnchorReference();
}

void RectTransform::OnHierarchyChanged() {
    SyncLocalPosition();
    RectChanged();
}

void RectTransform::Awake() {
    SyncLocalPosition();
    RectChanged();
}

void RectTransform::SetAnchorMin(Vector2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // A pending adoption must be settled against the old anchors; after the change the same local
    // position would yield a different anchored position. The other setters that start with a sync
    // do so for the same reason.
    SyncLocalPosition();
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    SyncLocalPosition();
    RectChanged();
}

void RectTransform::SetPivot(Vector2 v) {
    SyncLocalPosition();
    if (v == pivot_) return;
    pivot_ = v;
    SyncLocalPosition();
    // The size is unchanged, but the children's reference points are counted from this pivot.
    RectChanged();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    SyncLocalPosition();
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    // No second sync is needed: this object's reference point depends on the parent, the anchors
    // and the pivot, not on its own size.
    RectChanged();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    // The given position replaces the one that would have been adopted.
    adoptLocalPosition_ = false;
    anchoredPosition_ = v;
    SyncLocalPosition();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - Mul(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const { return anchoredPosition_ + Mul(sizeDelta_, Vector2{1, 1} - pivot_); }

// Moves the lower-left corner and leaves offsetMax as it was. With a delta of 100, a centred pivot
// and position 0, changing the offset from -50 to -30 gives a delta of 80 and position 10, so the
// other side stays at 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    SyncLocalPosition();
    Vector2 off = v - offsetMin();
    sizeDelta_ -= off;
    anchoredPosition_ += Mul(off, Vector2{1, 1} - pivot_);
    SyncLocalPosition();
    RectChanged();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    SyncLocalPosition();
    Vector2 off = v - offsetMax();
    sizeDelta_ += off;
    anchoredPosition_ += Mul(off, pivot_);
    SyncLocalPosition();
    RectChanged();
}

// Solves size() for the delta: for 150 in a parent 200 wide with anchors 0 to 0.5, it is 150 - 100
// = 50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float s) {
    int i = static_cast<int>(axis);
    Vector2 sd = sizeDelta_;
    At(sd, i) = s - At(parentSize(), i) * (At(anchorMax_, i) - At(anchorMin_, i));
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float s) {
    SyncLocalPosition();
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.0f : 0.0f;
    At(anchorMin_, axis) = anchor;
    At(anchorMax_, axis) = anchor;
    At(sizeDelta_, axis) = s;
    float piv = At(pivot_, axis);
    // The position is that of the pivot, so the part of the size between edge and pivot is added
    // to the inset. With inset 10, size 50 and a centred pivot, it is 35 from the left edge and
    // -35 from the right.
    At(anchoredPosition_, axis) = end ? -inset - s * (1 - piv) : inset + s * piv;
    SyncLocalPosition();
    RectChanged();
}

Affine2D RectTransform::LocalToWorld() const {
    Affine2D m = LocalAffine(*this);
    // Ancestors multiply on the left, so a point passes through its own local map first and the
    // root's last.
    for (const Transform* t = parent(); t; t = t->parent()) m = LocalAffine(*t) * m;
    return m;
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = rect();
    Affine2D m = LocalToWorld();
    Vector2 c[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    float z = position().z;
    for (int i = 0; i < 4; ++i) {
        Vector2 w = m.Apply(c[i]);
        out[i] = {w.x, w.y, z};
    }
}

// The search runs on to the root, so with nested canvases the outermost one is returned.
Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = this; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const {
    Affine2D inv;
    if (!LocalToWorld().Inverse(inv)) return false;
    local = inv.Apply(Canvas::ScreenToWorld(screen));
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    if (!ScreenPointToLocalPoint(screen, local)) return false;
    return rect().ContainsClosed(local);
}

// Order decides which key wins: later reads override earlier ones, so anchorMin and anchorMax
// refine a preset and sizeDelta beats size. Position comes after anchors and pivot because its
// conversion depends on them.
void RectTransform::Deserialize(const ContentReader& r) {
    Transform::Deserialize(r);
    // The content decides the placement from here on, so no sync below may adopt the local
    // position instead.
    adoptLocalPosition_ = false;
    bool hadPosition = r.Has("position");
    bool sizeGiven = r.Has("sizeDelta") || r.Has("size");
    if (r.Has("anchor")) {
        if (r.IsArray("anchor")) {
            Vector2 p = r.GetVector2("anchor", anchorMin_);
            anchorMin_ = anchorMax_ = p;
        } else {
            std::string name = r.GetString("anchor");
            bool known = false;
            for (const auto& preset : kPresets)
                if (name == preset.name) {
                    anchorMin_ = preset.min;
                    anchorMax_ = preset.max;
                    known = true;
                }
            if (!known) {
                std::string names;
                for (const auto& preset : kPresets) names += std::string(names.empty() ? "" : ", ") + preset.name;
                r.Problem("anchor", "\"" + name + "\"", "[x, y] or one of " + names);
            } else if (!sizeGiven) {
                // A stretched axis fills its parent unless a size says otherwise.
                if (anchorMin_.x != anchorMax_.x) sizeDelta_.x = 0;
                if (anchorMin_.y != anchorMax_.y) sizeDelta_.y = 0;
            }
        }
    }
    anchorMin_ = r.GetVector2("anchorMin", anchorMin_);
    anchorMax_ = r.GetVector2("anchorMax", anchorMax_);
    pivot_ = r.GetVector2("pivot", pivot_);
    if (r.Has("size")) sizeDelta_ = r.GetVector2("size", sizeDelta_);
    sizeDelta_ = r.GetVector2("sizeDelta", sizeDelta_);
    if (r.Has("anchoredPosition")) {
        anchoredPosition_ = r.GetVector2("anchoredPosition", anchoredPosition_);
    } else if (hadPosition) {
        // A plain local position is used only when no anchored position is given.
        Vector3 lp = localPosition();
        anchoredPosition_ = Vector2{lp.x, lp.y} - AnchorReference();
    }
    // Each offset setter preserves the opposite corner, so giving both fixes the rectangle: 10 and
    // -10 leave a delta of -20, an inset of 10 on each side of a stretched axis.
    if (r.Has("offsetMin")) {
        SyncLocalPosition();
        SetOffsetMin(r.GetVector2("offsetMin"));
    }
    if (r.Has("offsetMax")) {
        SyncLocalPosition();
        SetOffsetMax(r.GetVector2("offsetMax"));
    }
    SyncLocalPosition();
    RectChanged();
}

}  // namespace quill

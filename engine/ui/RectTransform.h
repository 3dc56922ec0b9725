#pragma once
// The transform of every interface object: a rectangle placed relative to its parent's
// rectangle by anchors, a pivot, a size and an anchored position. Canvas space has y up;
// a local height of +65 is 65 units higher on screen.
#include "engine/core/Transform.h"
#include "engine/ui/Affine2D.h"

namespace quill {

class Canvas;

class RectTransform : public Transform {
public:
    const RectTransform* AsRect() const override { return this; }
    using Transform::AsRect;
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    /// Position of the pivot relative to the anchors' reference point.
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    /// Distances of the lower-left / upper-right corner from the matching anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    /// Width and height in local units.
    Vector2 size() const;
    /// The rectangle in local space, relative to the pivot (x, y is the lower-left corner).
    Rect rect() const;
    /// Size of the parent's rectangle, or zero when the parent is not a rect transform.
    Vector2 parentSize() const;
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchors to one parent edge and places the rectangle `inset` from it with `size`.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    /// Corners in world (canvas) space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector3 out[4]) const;
    /// Local space to world space as a 2D map (rotation about the screen normal and scale).
    Affine2D LocalToWorld() const;
    /// The canvas this rectangle is drawn by, if any.
    Canvas* canvas() const;
    /// A screen point (pixels, y down) in this rectangle's local space; false when the
    /// rectangle is not on a canvas or is squashed flat.
    bool ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;

    const char* TypeName() const override { return "RectTransform"; }
    void Deserialize(const ContentReader& r) override;

    /// The local 2D map of a transform: its position, its rotation and its scale.
    static Affine2D LocalAffine(const Transform& t);

protected:
    void Awake() override;
    void OnTransformChanged() override;
    void OnHierarchyChanged() override;

private:
    Vector2 AnchorReference() const;
    void SyncLocalPosition();
    void RectChanged();  // own size or pivot changed: children follow

    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100}, anchoredPosition_{};
    bool syncing_ = false;
    bool adoptLocalPosition_ = true;  // a fresh replacement keeps the pose it took over
};

}  // namespace quill

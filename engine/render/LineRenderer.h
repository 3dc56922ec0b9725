#pragma once
// A polyline through world points, drawn as screen-space quads whose width is given in world
// units (so it narrows with distance like the board under it).
#include <vector>

#include "engine/render/Renderer.h"

namespace quill {

class LineRenderer : public Renderer {
public:
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::white(), endColor = Color::white();
    bool useWorldSpace = true;  // otherwise points are local to the transform
    bool loop = false;          // joins the last point back to the first

    int positionCount() const { return static_cast<int>(positions_.size()); }
    /// Grows with copies of the last point (or the origin), or drops points from the end.
    void SetPositionCount(int n);
    Vector3 GetPosition(int i) const;
    void SetPosition(int i, Vector3 p);  // out of range: ignored
    void SetPositions(const std::vector<Vector3>& points) { positions_ = points; }
    const std::vector<Vector3>& positions() const { return positions_; }
    void SetWidth(float w) { startWidth = endWidth = w; }

    /// The start colour; setting it sets both ends.
    Color GetColor() const override { return startColor; }
    void SetColor(Color c) override { startColor = endColor = c; }

    void Collect(const CameraView& view, RenderQueue& queue, IRenderBackend& backend) override;
    const char* TypeName() const override { return "LineRenderer"; }
    /// "positions" [[x, y, z], ...], "width" or "startWidth"/"endWidth", "color" or
    /// "startColor"/"endColor", "useWorldSpace", "loop", "sortingOrder".
    void Deserialize(const ContentReader& r) override;

private:
    std::vector<Vector3> positions_;
    struct Point {
        Vector3 view;
        Vector2 screen;
        float halfWidth;  // pixels
        Color color;
    };
    std::vector<Point> points_;
};

}  // namespace quill

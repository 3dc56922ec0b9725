#pragma once
// Base of everything drawn in the world pass. Enabled renderers are listed for the pass; each
// camera asks each of them for its screen-space triangles or glyphs, then draws the lot
// painter-sorted by depth.
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/IColorTarget.h"

namespace quill {

struct CameraView;
class RenderQueue;
class IRenderBackend;

class Renderer : public Component, public IColorTarget {
public:
    ~Renderer() override;
    /// Higher orders draw later (on top) whatever their depth; equal orders sort by depth.
    int sortingOrder = 0;

    /// Adds what this renderer shows through `view` to `queue`.
    virtual void Collect(const CameraView& view, RenderQueue& queue, IRenderBackend& backend) = 0;
    /// Enabled renderers in the order they were enabled.
    static const std::vector<Renderer*>& EnabledRenderers();

    void Deserialize(const ContentReader& r) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace quill

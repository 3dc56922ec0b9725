#pragma once
// Places an object's children. The canvas runs every group before drawing and before pointer
// events, each frame; a group's preferred size is what its children need (a scrolling
// list's content is sized from it).
#include <vector>

#include "engine/ui/TextLayout.h"
#include "engine/ui/UIBehaviour.h"

namespace quill {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public UIBehaviour {
public:
    unsigned Roles() const override { return kLayout; }
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// Places the children now.
    virtual void SetLayout() = 0;
    /// Size the children need, padding included.
    virtual Vector2 PreferredSize() = 0;
    float preferredWidth() { return PreferredSize().x; }
    float preferredHeight() { return PreferredSize().y; }
    /// The children it places: active rect transforms not marked to be left out, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;

protected:
    /// Puts a child at (x, y) from this rectangle's upper-left corner (y downwards) with size w × h.
    static void PlaceChild(RectTransform* child, float x, float y, float w, float h);
    void DeserializeCommon(const ContentReader& r);
    float AlignX() const { return (static_cast<int>(childAlignment) % 3) * 0.5f; }
    float AlignY() const { return (static_cast<int>(childAlignment) / 3) * 0.5f; }
};

}  // namespace quill

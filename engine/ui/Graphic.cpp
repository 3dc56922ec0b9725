/*
 * Holds the default hit test, tinting and loading for drawn widgets.
 */
#include "engine/ui/Graphic.h"

#include "engine/assets/ContentReader.h"
#include "engine/ui/RectTransform.h"

namespace quill {

// Without a rectangle nothing is hit.
bool Graphic::HitTest(Vector2 local) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    return rt->rect().ContainsClosed(local);
}

// The groups' alpha scales only the alpha channel: 0.8 with a tint of 0.5 and groups at 0.5 gives
// 0.2.
Color Graphic::Tinted(Color c, float alpha) const {
    return {c.r * tint_.r, c.g * tint_.g, c.b * tint_.b, c.a * tint_.a * alpha};
}

void Graphic::Deserialize(const ContentReader& r) {
    color_ = r.GetColor("color", color_);
    raycastTarget_ = r.GetBool("raycastTarget", raycastTarget_);
}

}  // namespace quill

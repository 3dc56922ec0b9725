#include "engine/ui/Graphic.h"

#include "engine/assets/ContentReader.h"
#include "engine/ui/RectTransform.h"

namespace quill {

bool Graphic::HitTest(Vector2 local) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    Rect r = rt->rect();
    return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

Color Graphic::FinalColor(float alpha) const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * alpha};
}

void Graphic::Deserialize(const ContentReader& r) {
    color_ = r.GetColor("color", color_);
    raycastTarget_ = r.GetBool("raycastTarget", raycastTarget_);
}

}  // namespace quill

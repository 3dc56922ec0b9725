/*
 * Holds what concrete layout groups share: picking the children to arrange, placing one of them
 * and reading the common settings.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/assets/ContentReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace quill {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* c : transform()->children()) {
        auto* rt = c->AsRect();
        if (!rt || !rt->gameObject()->activeSelf() || rt->gameObject()->IsDestroyRequested()) continue;
        // A disabled LayoutElement has no say: its child is laid out like the others.
        if (auto* le = rt->gameObject()->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

// Both anchors go to the parent's upper-left corner, so the size delta is the whole size. With a
// centred pivot, (10, 20) and 100 × 40 give an anchored position of (60, -40).
void LayoutGroup::PlaceChild(RectTransform* child, float x, float y, float w, float h) {
    child->SetAnchors({0, 1}, {0, 1});
    child->SetSizeDelta({w, h});
    Vector2 p = child->pivot();
    child->SetAnchoredPosition({x + p.x * w, -(y + (1 - p.y) * h)});
}

void LayoutGroup::DeserializeCommon(const ContentReader& r) {
    std::vector<float> pad = r.GetFloatList("padding");
    if (pad.size() == 4) padding = {pad[0], pad[1], pad[2], pad[3]};
    else if (pad.size() == 1) padding = {pad[0], pad[0], pad[0], pad[0]};
    else if (r.Has("padding")) r.Problem("padding", "?", "[left, right, top, bottom] or [all]");
    // The numbers matter: AlignX takes them modulo 3 and AlignY divides them by 3, so MiddleRight
    // (5) gives 1 and 0.5.
    childAlignment = static_cast<TextAnchor>(r.GetEnum(
        "childAlignment", static_cast<int>(childAlignment),
        {{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3}, {"MiddleCenter", 4},
         {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}}));
}

}  // namespace quill

/*
 * Lays children out in one line along a main axis chosen by vertical_, the other axis being the
 * cross axis. Measure reads each child's sizes and flexible share into Items; SetLayout hands out
 * the spare room and places them, and PreferredSize adds up the same Items, so both start from the
 * same measurements. Nothing is cached: each call measures again.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/assets/ContentReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace quill {

std::vector<HorizontalOrVerticalLayoutGroup::Item> HorizontalOrVerticalLayoutGroup::Measure() const {
    std::vector<Item> items;
    bool controlMain = vertical_ ? childControlHeight : childControlWidth;
    bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    for (RectTransform* rt : LayoutChildren()) {
        Vector2 s = rt->size();
        float main = vertical_ ? s.y : s.x, cross = vertical_ ? s.x : s.y, flex = 0;
        // An enabled LayoutElement can override the child's own size; a negative preferred size
        // leaves that size in place.
        if (auto* le = rt->gameObject()->GetComponent<LayoutElement>(); le && le->enabled()) {
            float pm = vertical_ ? le->preferredHeight : le->preferredWidth;
            float pc = vertical_ ? le->preferredWidth : le->preferredHeight;
            if (controlMain && pm >= 0) main = pm;
            if (pc >= 0) cross = pc;
            flex = vertical_ ? le->flexibleHeight : le->flexibleWidth;
        }
        // Forced expansion gives a share of 1 to children without one and leaves explicit shares
        // alone: 0 and 3 become 1 and 3.
        if (expandMain && flex <= 0) flex = 1;
        items.push_back({rt, main, cross, flex});
    }
    return items;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform* self = rectTransform();
    if (!self) return;
    std::vector<Item> items = Measure();
    if (items.empty()) return;
    Vector2 size = self->size();
    float availMain = vertical_ ? size.y - padding.vertical() : size.x - padding.horizontal();
    float availCross = vertical_ ? size.x - padding.horizontal() : size.y - padding.vertical();
    bool controlMain = vertical_ ? childControlHeight : childControlWidth;
    bool controlCross = vertical_ ? childControlWidth : childControlHeight;
    bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    float alignMain = vertical_ ? AlignY() : AlignX();
    float alignCross = vertical_ ? AlignX() : AlignY();

    // The early return for no items matters here: size() is unsigned, so size() - 1 would wrap.
    float total = spacing * (items.size() - 1);
    float flexSum = 0;
    for (const Item& it : items) {
        total += it.main;
        flexSum += it.flex;
    }
    float spare = std::max(0.0f, availMain - total);
    // Grown children use the spare room; otherwise the block is aligned, or spread into slots.
    float slotExtra = 0, cursor;
    if (controlMain && flexSum > 0 && spare > 0) {
        // Spare room of 90 with shares 1 and 2 adds 30 and 60, so the line then fills the
        // available length.
        for (Item& it : items) it.main += spare * it.flex / flexSum;
        cursor = 0;
    } else if (!controlMain && expandMain && spare > 0) {
        // Children keep their length here; each gets an equal slot of extra room, and alignMain
        // places it within that slot.
        slotExtra = spare / items.size();
        cursor = 0;
    } else {
        cursor = (availMain - total) * alignMain;
    }
    float startMain = vertical_ ? padding.top : padding.left;
    float startCross = vertical_ ? padding.left : padding.top;
    for (const Item& it : items) {
        float cross = controlCross ? availCross : it.cross;
        // When the cross size is controlled it equals availCross, and the alignment term drops to
        // zero.
        float c = startCross + (availCross - cross) * alignCross;
        float m = startMain + cursor + slotExtra * alignMain;
        if (vertical_) PlaceChild(it.rt, c, m, cross, it.main);
        else PlaceChild(it.rt, m, c, it.main, cross);
        cursor += it.main + slotExtra + spacing;
    }
}

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() {
    std::vector<Item> items = Measure();
    // Zero items are split off because the unsigned size() - 1 would wrap.
    float main = items.empty() ? 0 : spacing * (items.size() - 1), cross = 0;
    for (const Item& it : items) {
        main += it.main;
        cross = std::max(cross, it.cross);
    }
    return vertical_ ? Vector2{cross + padding.horizontal(), main + padding.vertical()}
                     : Vector2{main + padding.horizontal(), cross + padding.vertical()};
}

void HorizontalOrVerticalLayoutGroup::Deserialize(const ContentReader& r) {
    DeserializeCommon(r);
    spacing = r.GetFloat("spacing", spacing);
    childControlWidth = r.GetBool("childControlWidth", childControlWidth);
    childControlHeight = r.GetBool("childControlHeight", childControlHeight);
    childForceExpandWidth = r.GetBool("childForceExpandWidth", childForceExpandWidth);
    childForceExpandHeight = r.GetBool("childForceExpandHeight", childForceExpandHeight);
}

}  // namespace quill

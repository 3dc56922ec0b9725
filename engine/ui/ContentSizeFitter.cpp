/*
 * Resizes a rectangle along the axes set to PreferredSize, and reads the mode of both axes from
 * content.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/assets/ContentReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace quill {

void ContentSizeFitter::Fit() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    bool h = horizontalFit == FitMode::PreferredSize, v = verticalFit == FitMode::PreferredSize;
    if (!h && !v) return;
    // An enabled layout group wins over a text on the same object. If the group is disabled the
    // text is measured instead, and with neither the size stays as it was.
    if (auto* g = gameObject()->GetComponent<LayoutGroup>(); g && g->enabled()) {
        if (h) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, g->PreferredSize().x);
        if (v) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, g->PreferredSize().y);
    } else if (auto* t = gameObject()->GetComponent<Text>()) {
        // The width is set before the height is read, so a height that depends on the width sees
        // the new one.
        if (h) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, t->preferredWidth());
        if (v) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, t->preferredHeight());
    }
}

void ContentSizeFitter::Deserialize(const ContentReader& r) {
    horizontalFit = static_cast<FitMode>(
        r.GetEnum("horizontalFit", static_cast<int>(horizontalFit), {{"Unconstrained", 0}, {"PreferredSize", 1}}));
    verticalFit = static_cast<FitMode>(
        r.GetEnum("verticalFit", static_cast<int>(verticalFit), {{"Unconstrained", 0}, {"PreferredSize", 1}}));
}

}  // namespace quill

/*
 * Folds the canvas groups from a transform up to the root into one combined effect, and loads a
 * group's settings from content.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/assets/ContentReader.h"
#include "engine/core/GameObject.h"

namespace quill {

CanvasGroup::Effect CanvasGroup::EffectAt(const Transform* t) {
    Effect e;
    for (; t; t = t->parent()) {
        auto* g = t->gameObject()->GetComponent<CanvasGroup>();
        // A disabled group is skipped whole, so its ignoreParentGroups does not end the walk.
        if (!g || !g->enabled()) continue;
        // Alphas multiply, so 0.5 inside 0.5 gives 0.25; the switches can only turn from true to
        // false.
        e.alpha *= g->alpha_;
        e.interactable = e.interactable && g->interactable;
        e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
        if (g->ignoreParentGroups) break;
    }
    return e;
}

void CanvasGroup::Deserialize(const ContentReader& r) {
    float a = r.GetFloat("alpha", alpha_);
    if (a < 0 || a > 1) r.Problem("alpha", std::to_string(a), "a number from 0 to 1");
    SetAlpha(a);
    interactable = r.GetBool("interactable", interactable);
    blocksRaycasts = r.GetBool("blocksRaycasts", blocksRaycasts);
    ignoreParentGroups = r.GetBool("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace quill

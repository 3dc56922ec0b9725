#pragma once
// A fading group: one alpha for a whole subtree, and switches for whether the subtree's
// widgets respond (interactable) and whether it catches the pointer at all (blocksRaycasts).
#include "engine/tween/IColorTarget.h"
#include "engine/ui/UIBehaviour.h"

namespace quill {

class CanvasGroup : public UIBehaviour, public IColorTarget {
public:
    unsigned Roles() const override { return kGroup; }
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }
    /// Tweens fade a group through these: white with the group's alpha.
    Color GetColor() const override { return {1, 1, 1, alpha_}; }
    void SetColor(Color c) override { SetAlpha(c.a); }
    bool interactable = true;
    bool blocksRaycasts = true;
    /// Starts afresh instead of combining with the groups above.
    bool ignoreParentGroups = false;

    const char* TypeName() const override { return "CanvasGroup"; }
    void Deserialize(const ContentReader& r) override;

    /// What the groups from `t` up to the canvas allow together.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectAt(const class Transform* t);

private:
    float alpha_ = 1;
};

}  // namespace quill

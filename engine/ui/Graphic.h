#pragma once
// Something a canvas draws: a colour (which tweens may fade), and whether it catches the pointer.
#include "engine/core/Math.h"
#include "engine/tween/IColorTarget.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/UIBehaviour.h"

namespace quill {

class UIBatch;

class Graphic : public UIBehaviour, public IColorTarget {
public:
    unsigned Roles() const override { return kGraphic; }

    Color color() const { return color_; }
    void SetColor(Color c) override { color_ = c; }
    Color GetColor() const override { return color_; }
    void SetAlpha(float a) { color_.a = a; }
    /// Multiplies the colour at draw time. Buttons tint through it, so the colour a game sets
    /// (an eye icon turned grey, say) and a button's pressed look do not overwrite each other.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    /// Whether the pointer can land on this graphic; decorations usually say no.
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    /// Draws into `batch`; `toScreen` maps local space to screen pixels, `alpha` is the
    /// product of the fading groups above.
    virtual void Draw(UIBatch& batch, const Affine2D& toScreen, float alpha) = 0;
    /// Whether a point in local space catches the pointer (inside the rectangle by default).
    virtual bool HitTest(Vector2 local) const;

    void Deserialize(const ContentReader& r) override;

protected:
    /// Colour times tint, with the groups' alpha applied; premultiplication is the backend's job.
    Color FinalColor(float alpha) const { return Tinted(color_, alpha); }
    /// Any other colour of this graphic (a gradient's far end) treated the same way.
    Color Tinted(Color c, float alpha) const;
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace quill

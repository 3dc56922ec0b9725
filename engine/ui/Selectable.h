#pragma once
// Base of the widgets a player presses: a colour tint per state (normal, highlighted under
// the pointer, pressed, disabled) on a target graphic, and whether it responds at all.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"

namespace quill {

class Graphic;

struct ColorBlock {
    Color normal = Color::white();
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // unscaled seconds, so a paused game's menu still answers
};

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    /// Its own switch and every fading group above it allow it.
    bool IsInteractable() const;
    State currentState() const;

    /// The graphic tinted by state; the graphic on the same object when not set.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g);
    ColorBlock colors;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void Deserialize(const ContentReader& r) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    /// Applies the state's tint now, without fading.
    void SnapTint();
    bool isPointerInside_ = false;
    bool isPointerDown_ = false;

private:
    Color TargetTint() const;
    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    Color tintFrom_ = Color::white(), tintTo_ = Color::white();
    float fadeT_ = 1;
};

}  // namespace quill

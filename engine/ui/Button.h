#pragma once
// A pressable widget: raises onClick when pressed and released over it while interactable.
#include "engine/core/Delegate.h"
#include "engine/ui/Selectable.h"

namespace quill {

class Button : public Selectable, public IPointerClickHandler {
public:
    Delegate<void()> onClick;
    /// Presses the button as a click would (tutorials press buttons for the player).
    void Press();
    void OnPointerClick(PointerEventData& e) override;
    const char* TypeName() const override { return "Button"; }
};

}  // namespace quill

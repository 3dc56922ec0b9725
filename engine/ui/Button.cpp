/*
 * Funnels clicks and direct presses into onClick.
 */
#include "engine/ui/Button.h"

namespace quill {

void Button::Press() {
    // Direct calls bypass EventSystem's enabled check.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

}  // namespace quill

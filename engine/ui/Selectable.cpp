/*
 * Derives a state from the interactable switch, the canvas groups above and two pointer flags, and
 * turns that state into a tint on the target graphic. Pointer handlers only set flags; Update
 * compares the wanted tint with tintTo_ each frame and starts or advances a fade, so changes from
 * any source are picked up without a notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/assets/ContentReader.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace quill {

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::EffectAt(transform()).interactable;
}

// The order of the tests is the priority. A press counts only while the pointer is inside: sliding
// off shows Normal, and sliding back before release shows Pressed again.
Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (isPointerDown_ && isPointerInside_) return State::Pressed;
    if (isPointerInside_) return State::Highlighted;
    return State::Normal;
}

Graphic* Selectable::targetGraphic() const {
    if (targetGraphic_) return targetGraphic_.Get();
    return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

void Selectable::SetTargetGraphic(Graphic* g) { targetGraphic_ = g; }

Color Selectable::TargetTint() const {
    Color c;
    switch (currentState()) {
        case State::Normal: c = colors.normal; break;
        case State::Highlighted: c = colors.highlighted; break;
        case State::Pressed: c = colors.pressed; break;
        case State::Disabled: c = colors.disabled; break;
    }
    float m = colors.colorMultiplier;
    return {c.r * m, c.g * m, c.b * m, c.a * m};
}

// Making both ends equal and the fade complete leaves Update nothing to animate until the state or
// the colours change.
void Selectable::SnapTint() {
    tintFrom_ = tintTo_ = TargetTint();
    fadeT_ = 1;
    if (Graphic* g = targetGraphic()) g->SetTint(tintTo_);
}

void Selectable::Update() {
    if (!Application::framesSeen()) return;
    Color want = TargetTint();
    if (!(want == tintTo_)) {
        Graphic* g = targetGraphic();
        // Starts from the tint now on the graphic, so a change in the middle of a fade does not
        // jump.
        tintFrom_ = g ? g->tint() : want;
        tintTo_ = want;
        // A duration of zero counts as finished at once, which also keeps the division below from
        // being reached with zero.
        fadeT_ = colors.fadeDuration > 0 ? 0 : 1;
    }
    if (fadeT_ < 1) {
        // With a fade of 0.1 seconds, a frame of 0.02 adds 0.2, so the fade takes five frames.
        fadeT_ = Mathf::Clamp01(fadeT_ + Time::unscaledDeltaTime() / colors.fadeDuration);
        World::Instance().NoteActivity();
    }
    if (Graphic* g = targetGraphic()) g->SetTint(Color::Lerp(tintFrom_, tintTo_, fadeT_));
}

void Selectable::OnEnable() { SnapTint(); }

void Selectable::OnDisable() {
    // Up and exit events may not arrive while disabled, so both flags are cleared to avoid coming
    // back highlighted or pressed.
    isPointerDown_ = isPointerInside_ = false;
    if (Graphic* g = targetGraphic()) g->SetTint(Color::white());
}

void Selectable::OnPointerDown(PointerEventData&) {
    // Only the press depends on being interactable. Release, enter and exit are always recorded,
    // so a widget disabled in mid-press does not stay pressed.
    if (IsInteractable()) isPointerDown_ = true;
}
void Selectable::OnPointerUp(PointerEventData&) { isPointerDown_ = false; }
void Selectable::OnPointerEnter(PointerEventData&) { isPointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { isPointerInside_ = false; }

void Selectable::Deserialize(const ContentReader& r) {
    interactable_ = r.GetBool("interactable", interactable_);
    if (r.Has("colors")) {
        ContentReader c = r.Child("colors");
        colors.normal = c.GetColor("normal", colors.normal);
        colors.highlighted = c.GetColor("highlighted", colors.highlighted);
        colors.pressed = c.GetColor("pressed", colors.pressed);
        colors.disabled = c.GetColor("disabled", colors.disabled);
        colors.colorMultiplier = c.GetFloat("colorMultiplier", colors.colorMultiplier);
        colors.fadeDuration = c.GetFloat("fadeDuration", colors.fadeDuration);
    }
    if (r.Has("targetGraphic"))
        r.GetObjectRef("targetGraphic", [ref = Ref<Selectable>(this), r](GameObject* go) {
            if (!ref) return;
            if (auto* g = go->GetComponent<Graphic>()) ref->SetTargetGraphic(g);
            else r.Problem("targetGraphic", "\"" + go->name() + "\"", "an object with an image or a text");
        });
}

}  // namespace quill

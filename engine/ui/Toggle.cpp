/*
 * Keeps the on/off value and passes each change on in a fixed order: the value, the checkmark
 * object, the group, then the listeners. Clicks and the group both go through SetIsOn, while
 * loading writes the value directly and Start brings the checkmark in line.
 */
#include "engine/ui/Toggle.h"

#include "engine/assets/ContentReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ToggleGroup.h"

namespace quill {

GameObject* Toggle::graphic() const {
    if (graphic_) return graphic_.Get();
    if (!gameObject()) return nullptr;
    Transform* c = transform()->Find("Checkmark");
    return c ? c->gameObject() : nullptr;
}

void Toggle::RefreshGraphic() {
    if (GameObject* g = graphic()) g->SetActive(isOn_);
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == isOn_) return;
    // The group may refuse, and then nothing changes and no event is raised.
    if (!on && group_ && !group_->MayTurnOff(this)) return;
    isOn_ = on;
    RefreshGraphic();
    // The value is already set here. The group switches the others off through SetIsOn, so their
    // events come before this one's.
    if (on && group_) group_->TurnedOn(this);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (group_) group_->Unregister(this);
    group_ = g;
    if (g) {
        g->Register(this);
        // A toggle that joins while on switches off the group's other toggles.
        if (isOn_) g->TurnedOn(this);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::Start() { RefreshGraphic(); }

void Toggle::OnDestroy() {
    if (group_) group_->Unregister(this);
}

void Toggle::Deserialize(const ContentReader& r) {
    Selectable::Deserialize(r);
    isOn_ = r.GetBool("isOn", isOn_);
    if (r.Has("graphic"))
        r.GetObjectRef("graphic", [ref = Ref<Toggle>(this)](GameObject* go) {
            if (ref) ref->SetGraphic(go);
        });
    if (r.Has("group"))
        r.GetObjectRef("group", [ref = Ref<Toggle>(this), r](GameObject* go) {
            if (!ref) return;
            if (auto* g = go->GetComponent<ToggleGroup>()) ref->SetGroup(g);
            else r.Problem("group", "\"" + go->name() + "\"", "an object with a ToggleGroup");
        });
}

}  // namespace quill

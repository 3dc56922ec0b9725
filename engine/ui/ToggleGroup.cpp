/*
 * Holds the toggles that registered themselves and keeps them exclusive. A toggle asks MayTurnOff
 * before going off and reports to TurnedOn after going on; both work from the toggles' own values,
 * as the group stores no current choice.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/assets/ContentReader.h"
#include "engine/ui/Toggle.h"

namespace quill {

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& t : toggles_)
        if (t && t->isOn()) out.push_back(t.Get());
    return out;
}

void ToggleGroup::SetAllTogglesOff() {
    bool keep = allowSwitchOff;
    // Lifted for the loop, or MayTurnOff would refuse the last toggle that is on.
    allowSwitchOff = true;
    // Iterates over a copy, since a listener may add or remove toggles.
    for (auto& t : std::vector<Ref<Toggle>>(toggles_))
        if (t) t->SetIsOn(false);
    allowSwitchOff = keep;
}

void ToggleGroup::Register(Toggle* t) {
    for (auto& r : toggles_)
        if (r.Get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    // Also drops references whose toggle is gone.
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

void ToggleGroup::TurnedOn(Toggle* on) {
    for (auto& t : std::vector<Ref<Toggle>>(toggles_))
        if (t && t.Get() != on && t->isOn()) {
            bool keep = allowSwitchOff;
            allowSwitchOff = true;
            t->SetIsOn(false);
            allowSwitchOff = keep;
        }
}

bool ToggleGroup::MayTurnOff(Toggle* t) const {
    if (allowSwitchOff) return true;
    for (auto& r : toggles_)
        if (r && r.Get() != t && r->isOn()) return true;
    return false;  // the last one on stays on
}

void ToggleGroup::Deserialize(const ContentReader& r) { allowSwitchOff = r.GetBool("allowSwitchOff", allowSwitchOff); }

}  // namespace quill

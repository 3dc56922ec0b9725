#pragma once
// Toggles of which at most one is on (exactly one unless switching off is allowed).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace quill {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    /// The toggles that are on (at most one, unless set by hand outside the group).
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff();

    const char* TypeName() const override { return "ToggleGroup"; }
    void Deserialize(const ContentReader& r) override;

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void TurnedOn(Toggle* t);   // the others go off
    bool MayTurnOff(Toggle* t) const;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace quill

#pragma once
// An on/off switch: a click flips it, its checkmark object shows while it is on, and in a
// toggle group turning one on turns the others off.
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

namespace quill {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn() const { return isOn_; }
    /// Sets the value; raises onValueChanged only when it changes and `notify` is set.
    void SetIsOn(bool on, bool notify = true);
    Delegate<void(bool)> onValueChanged;

    /// Shown while on; the child "Checkmark" when not set.
    GameObject* graphic() const;
    void SetGraphic(GameObject* g) { graphic_ = g; RefreshGraphic(); }
    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& e) override;
    const char* TypeName() const override { return "Toggle"; }
    void Deserialize(const ContentReader& r) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void RefreshGraphic();
    bool isOn_ = false;
    Ref<GameObject> graphic_;
    Ref<ToggleGroup> group_;
};

}  // namespace quill

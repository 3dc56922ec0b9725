#pragma once
// Plays an AnimatorController on its object: named parameters (triggers, bools, numbers)
// choose the state, and the state's clip poses the object tree each frame. Ticked after
// routines and tweens, before LateUpdate.
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"

namespace quill {

class AnimatorController;

class Animator : public Component {
public:
    const char* TypeName() const override { return "Animator"; }
    void Deserialize(const ContentReader& r) override;

    /// Swaps the state machine; parameters take the new defaults and the default state starts.
    void SetController(const AnimatorController* c);
    const AnimatorController* controller() const { return controller_; }

    // A trigger stays set until a transition uses it or it is reset. Without a controller the
    // parameters are still kept, so callers can read back what they set.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    /// True when the parameter exists and is a trigger that is set.
    bool IsTriggerSet(const std::string& name) const;

    /// Jumps to a state at a fraction of its clip; false when there is no such state.
    bool Play(const std::string& stateName, float normalizedTime = 0);
    const std::string& CurrentStateName() const;
    bool IsInState(const std::string& stateName) const { return CurrentStateName() == stateName; }
    /// Seconds played in the current state, and that as a fraction of its clip (grows past 1).
    float StateTime() const { return static_cast<float>(stateTime_); }
    float NormalizedTime() const;
    /// Length of the current state's clip in seconds (0 without one).
    float CurrentClipLength() const;

    float speed = 1;
    bool unscaledTime = false;
    /// An event of this name plays the clip its parameter names (a resource path) from here.
    static constexpr const char* kSoundEvent = "Sound";
    /// Events of the clips played, in time order.
    Delegate<void(const AnimationEvent&)> onEvent;

    /// Advances by `dt` seconds; the frame loop calls this.
    void Tick(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Param {
        std::string name;
        int type = 2;  // AnimatorController::ParamType
        float value = 0;
    };
    Param* FindParam(const std::string& name, int type, bool create);
    const Param* FindParam(const std::string& name) const;
    void Enter(int state, double time);
    bool TryTransition();
    void FireEvents(double from, double to);

    const AnimatorController* controller_ = nullptr;
    std::vector<Param> params_;
    std::vector<std::string> warned_;
    int state_ = -1;
    double stateTime_ = 0;
};

}  // namespace quill

#pragma once
// A state machine as data: parameters, states each playing a clip, and transitions taken on
// parameter conditions or when a state's clip has played far enough.
//
//   {"type": "AnimatorController",
//    "parameters": [{"name": "Run", "type": "Bool"}, {"name": "Hurt", "type": "Trigger"}],
//    "defaultState": "Idle",
//    "states": [{"name": "Idle", "clip": "Anim/Idle"}, {"name": "Hurt", "clip": {...inline clip...}}],
//    "transitions": [
//      {"from": "Any State", "to": "Hurt", "conditions": [{"param": "Hurt", "mode": "If"}]},
//      {"from": "Hurt", "to": "Idle", "exitTime": 1}]}
//
// Condition modes: If, IfNot (bools and triggers), Greater, Less, Equals, NotEqual (numbers,
// against "threshold"). A transition with "exitTime" also waits until the state has played
// that fraction of its clip. Transitions are instant (no blending). "Any State" transitions
// are tried first and do not re-enter the current state unless "canTransitionToSelf".
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/Asset.h"

namespace quill {

class AnimatorController : public Asset {
public:
    enum class ParamType { Float, Int, Bool, Trigger };
    struct Parameter {
        std::string name;
        ParamType type = ParamType::Bool;
        float defaultValue = 0;  // bools and triggers: 0 or 1
    };
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    struct Condition {
        int param = -1;  // index into parameters
        Mode mode = Mode::If;
        float threshold = 0;
    };
    struct Transition {
        int from = -1;  // state index, or kAnyState
        int to = -1;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;
        bool canTransitionToSelf = false;
    };
    struct State {
        std::string name;
        const AnimationClip* clip = nullptr;  // may be null: a state that animates nothing
        float speed = 1;
    };
    static constexpr int kAnyState = -2;

    const char* TypeName() const override { return "AnimatorController"; }
    bool Deserialize(const ContentReader& r) override;

    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;  // in file order; Any State ones are tried first
    int defaultState = 0;

    int FindState(const std::string& name) const;
    int FindParameter(const std::string& name) const;

private:
    std::vector<std::unique_ptr<AnimationClip>> inlineClips_;
};

}  // namespace quill

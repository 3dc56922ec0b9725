/*
 * Runs a controller's state machine for one object. A Tick moves the state's clock, fires the
 * events passed, poses the tree, then takes at most one transition. The setters only store
 * parameter values, which TryTransition reads when it next runs, whereas Play enters its state at
 * once. Event handlers may destroy the animator, swap its controller or change its state, which is
 * why the code checks a Ref and the state index after firing. Conditions index straight into
 * `params_`, so it must keep the order of the controller's parameters.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/IAudioSink.h"
#include "engine/assets/ContentReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace quill {

using PT = AnimatorController::ParamType;

void Animator::Deserialize(const ContentReader& r) {
    if (r.Has("controller")) SetController(r.GetAsset<AnimatorController>("controller"));
    speed = r.GetFloat("speed", 1);
    unscaledTime = r.GetEnum("updateMode", 0, {{"Normal", 0}, {"UnscaledTime", 1}}) == 1;
}

// The controller is held by plain pointer and not owned, so it must outlive its use here. Its
// parameters are copied in order, since TryTransition looks them up by index.
void Animator::SetController(const AnimatorController* c) {
    controller_ = c;
    params_.clear();
    warned_.clear();
    if (c)
        for (auto& p : c->parameters) params_.push_back({p.name, static_cast<int>(p.type), p.defaultValue});
    // Entered on the first tick: when read from content the children are not built yet.
    state_ = -1;
    stateTime_ = 0;
}

void Animator::OnEnable() {
    AnimationSystem::Add(this);
}
// Disabling only stops the ticks: state and time are kept, so play resumes where it stopped.
void Animator::OnDisable() {
    AnimationSystem::Remove(this);
}

Animator::Param* Animator::FindParam(const std::string& name, int type, bool create) {
    for (auto& p : params_)
        if (p.name == name) {
            // A bool setter may also drive a trigger, and the two number types accept each other.
            // A trigger setter fits only a trigger.
            bool fits = p.type == type ||
                        (type == static_cast<int>(PT::Bool) && p.type == static_cast<int>(PT::Trigger)) ||
                        (type == static_cast<int>(PT::Float) && p.type == static_cast<int>(PT::Int)) ||
                        (type == static_cast<int>(PT::Int) && p.type == static_cast<int>(PT::Float));
            if (fits) return &p;
            break;
        }
    if (!controller_) {
        if (!create) return nullptr;
        params_.push_back({name, type, 0});
        return &params_.back();
    }
    // Warn once per name: a unit that sets "Run" every step would flood the log.
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.push_back(name);
        // Indexed by ParamType's values, so the order must follow that enum.
        const char* types[] = {"number", "whole number", "bool", "trigger"};
        Log::Warning("Animator on \"" + (gameObject() ? gameObject()->name() : std::string("?")) + "\": no " +
                     types[type] + " parameter \"" + name + "\" in " + controller_->path);
    }
    return nullptr;
}

const Animator::Param* Animator::FindParam(const std::string& name) const {
    for (auto& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

void Animator::SetTrigger(const std::string& name) {
    if (Param* p = FindParam(name, static_cast<int>(PT::Trigger), true)) p->value = 1;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Param* p = FindParam(name, static_cast<int>(PT::Trigger), false)) p->value = 0;
}
bool Animator::IsTriggerSet(const std::string& name) const {
    const Param* p = FindParam(name);
    return p && p->type == static_cast<int>(PT::Trigger) && p->value != 0;
}
void Animator::SetBool(const std::string& name, bool value) {
    if (Param* p = FindParam(name, static_cast<int>(PT::Bool), true)) p->value = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(const std::string& name) const {
    const Param* p = FindParam(name);
    return p && p->value != 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (Param* p = FindParam(name, static_cast<int>(PT::Float), true)) p->value = value;
}
float Animator::GetFloat(const std::string& name) const {
    const Param* p = FindParam(name);
    return p ? p->value : 0;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (Param* p = FindParam(name, static_cast<int>(PT::Int), true)) p->value = static_cast<float>(value);
}
int Animator::GetInteger(const std::string& name) const {
    const Param* p = FindParam(name);
    return p ? static_cast<int>(p->value) : 0;
}

// Before the first tick this already names the default state, though nothing has been entered and
// CurrentClipLength still gives 0.
const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    if (!controller_ || controller_->states.empty()) return none;
    int s = state_ >= 0 ? state_ : controller_->defaultState;
    return controller_->states[s].name;
}

float Animator::CurrentClipLength() const {
    if (!controller_ || state_ < 0) return 0;
    const AnimationClip* c = controller_->states[state_].clip;
    return c ? c->length : 0;
}

float Animator::NormalizedTime() const {
    float len = CurrentClipLength();
    // A state with nothing to play counts as played through, so exit-time transitions leave it.
    if (len <= 0) return state_ >= 0 ? 1.0f : 0.0f;
    return static_cast<float>(stateTime_ / len);
}

bool Animator::Play(const std::string& stateName, float normalizedTime) {
    if (!controller_) return false;
    int s = controller_->FindState(stateName);
    if (s < 0) {
        Log::Warning("Animator on \"" + name() + "\": no state \"" + stateName + "\" in " +
                     controller_->path);
        return false;
    }
    const AnimationClip* c = controller_->states[s].clip;
    // Playing at 0.5 of a 0.8 s clip starts at 0.4 s. Naming the current state restarts it from
    // the given point.
    Enter(s, c ? static_cast<double>(normalizedTime) * c->length : 0);
    return true;
}

void Animator::FireEvents(double from, double to) {
    const AnimationClip* c = controller_->states[state_].clip;
    if (!c || c->events.empty()) return;
    // Copied out first, so the loop below doesn't depend on the clip's own list once handlers
    // start to run.
    std::vector<AnimationEvent> due;
    c->ForEachEvent(from, to, [&](const AnimationEvent& e) { due.push_back(e); });
    Ref<Animator> self(this);
    int state = state_;
    for (const AnimationEvent& e : due) {
        // A clip voices itself: its "Sound" events play their clip like a timeline's audio.
        if (e.name == kSoundEvent && !e.param.empty())
            if (IAudioSink* sink = IAudioSink::Current()) sink->PlayClip(e.param, 1, false, gameObject());
        if (!onEvent.Empty()) onEvent.Invoke(e);
        if (!self || state_ != state) return;  // a handler destroyed us or changed the state
    }
}

void Animator::Enter(int state, double time) {
    state_ = state;
    stateTime_ = time;
    const AnimationClip* c = controller_->states[state].clip;
    if (!c) return;
    c->Sample(gameObject(), c->LocalTime(time));
    // A start at 0 passes -1 so that events at time 0 fire. A later start gives an empty range, so
    // events up to that point stay silent. The pose is set first, so handlers find it in place.
    FireEvents(time > 0 ? time : -1, time);
}

bool Animator::TryTransition() {
    for (const auto& t : controller_->transitions) {
        if (t.from != AnimatorController::kAnyState && t.from != state_) continue;
        if (t.from == AnimatorController::kAnyState && t.to == state_ && !t.canTransitionToSelf) continue;
        // The small slack covers rounding near the exit point. On a looping clip played forwards
        // the fraction keeps growing, so an exitTime of 1 stays met after the first full loop.
        if (t.hasExitTime && NormalizedTime() + 1e-5f < t.exitTime) continue;
        bool pass = true;
        for (const auto& c : t.conditions) {
            float v = params_[c.param].value;
            using M = AnimatorController::Mode;
            switch (c.mode) {
                case M::If:
                    pass = v != 0;
                    break;
                case M::IfNot:
                    pass = v == 0;
                    break;
                case M::Greater:
                    pass = v > c.threshold;
                    break;
                case M::Less:
                    pass = v < c.threshold;
                    break;
                case M::Equals:
                    pass = v == c.threshold;
                    break;
                case M::NotEqual:
                    pass = v != c.threshold;
                    break;
            }
            if (!pass) break;
        }
        if (!pass) continue;
        // Triggers are used up only by the transition taken, and before Enter, so one set again by
        // an event handler survives.
        for (const auto& c : t.conditions)
            if (params_[c.param].type == static_cast<int>(PT::Trigger)) params_[c.param].value = 0;
        Enter(t.to, 0);
        return true;
    }
    return false;
}

void Animator::Tick(float dt) {
    if (!controller_ || controller_->states.empty()) return;
    Ref<Animator> self(this);
    const int before = state_;
    bool settled = false;  // the pose changes only as a looping clip goes round, or not at all
    if (state_ < 0) {
        // The first tick starts the state at time 0 and doesn't spend `dt`.
        Enter(controller_->defaultState, 0);
    } else {
        const auto& st = controller_->states[state_];
        double prev = stateTime_;
        // Judged by the time before the step: the frame that reaches the end of a 0.5 s clip still
        // counts as moving, the one after it doesn't.
        settled = dt == 0 || !st.clip || st.clip->loop || prev >= static_cast<double>(st.clip->length);
        stateTime_ += static_cast<double>(dt) * speed * st.speed;
        if (st.clip) {
            int state = state_;
            FireEvents(prev, stateTime_);
            if (!self) return;
            // If a handler moved to another state, Enter has already posed its clip and sampling
            // this one would overwrite it. A swapped controller leaves the state at -1, so `st`
            // isn't touched then.
            if (state_ == state) st.clip->Sample(gameObject(), st.clip->LocalTime(stateTime_));
        }
    }
    if (self && state_ >= 0) TryTransition();
    // A change of state counts as activity even when the old clip had settled.
    if (!settled || !self || state_ != before) World::Instance().NoteActivity();
}

}  // namespace quill

#pragma once
// A handle to a running tween. Handles are ids, not pointers: once the tween has finished or
// been killed every call on it is a no-op and IsActive() reads false.
//
//   Tween t = Tweens::MoveLocalX(knob, 120, 0.25f).SetEase(Ease::OutQuad).OnComplete([] { ... });
//   co_await t;   // inside a Routine: resumes once the tween has completed or been killed
#include <cstdint>
#include <functional>

#include "engine/time/Routine.h"
#include "engine/tween/Ease.h"

namespace quill {

class Object;

enum class LoopType { Restart, Yoyo };

class Tween {
public:
    Tween() = default;
    explicit Tween(uint64_t id) : id_(id) {}

    Tween SetEase(Ease ease) const;
    /// Seconds before the tween starts; start values are taken when it starts.
    Tween SetDelay(float seconds) const;
    /// `loops` < 0 repeats forever (inside a sequence it counts as one loop).
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    /// Runs on real time, so it keeps going while the game is paused (time scale 0).
    Tween SetUnscaledTime(bool unscaled = true) const;
    /// Ties the tween to an object: it is killed when the object is destroyed, and Kill(target) finds it.
    Tween SetTarget(Object* target) const;
    Tween OnStart(std::function<void()> fn) const;
    Tween OnUpdate(std::function<void()> fn) const;
    Tween OnStepComplete(std::function<void()> fn) const;  // after each loop
    Tween OnComplete(std::function<void()> fn) const;      // once, after the last loop
    Tween OnKill(std::function<void()> fn) const;          // once, however it ends

    void Pause() const;
    void Play() const;
    /// Stops the tween where it is; with `complete` it jumps to its end first (and completes).
    void Kill(bool complete = false) const;
    /// Jumps to the end and completes. No effect on endless loops.
    void Complete() const;

    bool IsActive() const;
    bool IsPlaying() const;  // active, started and not paused
    /// Duration of one loop, or of all loops with `includeLoops` (negative: endless). Delay excluded.
    float Duration(bool includeLoops = true) const;
    /// Seconds played since the start (after the delay).
    float Elapsed() const;
    uint64_t id() const { return id_; }
    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween& o) const { return id_ == o.id_; }

private:
    uint64_t id_ = 0;
};

/// Awaitable from a Routine: resumes once the tween has completed or been killed.
struct WaitForTween : WaitUntil {
    explicit WaitForTween(Tween t) : WaitUntil{[t] { return !t.IsActive(); }} {}
};
inline WaitForTween operator co_await(const Tween& t) {
    return WaitForTween(t);
}

}  // namespace quill

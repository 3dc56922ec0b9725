/*
 * Carries out the calls on a tween handle by looking its id up in TweenManager for each call.
 * Setters write straight into the record and return the handle for chaining; ending a tween goes
 * through the manager, which also runs the callbacks. With no record found, setters do nothing and
 * queries give false or 0.
 */
#include "engine/tween/Tween.h"

#include "engine/platform/Log.h"
#include "engine/tween/TweenManager.h"

namespace quill {

namespace {
TweenRecord* Rec(uint64_t id) {
    return TweenManager::Get().Find(id);
}

// Timing of a tween inside a sequence was fixed when it joined; changing it would tear the layout.
bool TimingLocked(const TweenRecord* r, const char* what) {
    if (!r->nested) return false;
    Log::Warning(std::string("Tween: ") + what + " has no effect on a tween inside a sequence");
    return true;
}
}  // namespace

Tween Tween::SetEase(Ease ease) const {
    if (auto* r = Rec(id_)) r->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (auto* r = Rec(id_); r && !TimingLocked(r, "SetDelay")) r->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    if (auto* r = Rec(id_); r && !TimingLocked(r, "SetLoops")) {
        // Zero loops would give a total length of 0, so it is taken as a single pass.
        r->loops = loops == 0 ? 1 : loops;
        r->loopType = type;
    }
    return *this;
}

Tween Tween::SetUnscaledTime(bool unscaled) const {
    // The manager reads this flag for top-level tweens; one inside a sequence moves with the
    // sequence's clock.
    if (auto* r = Rec(id_)) r->unscaled = unscaled;
    return *this;
}

Tween Tween::SetTarget(Object* target) const {
    if (auto* r = Rec(id_)) {
        // The two fields work as a pair: a key that is set while the reference reads null tells
        // the manager that the target has been destroyed.
        r->target.Reset(target);
        r->targetKey = target;
    }
    return *this;
}

Tween Tween::OnStart(std::function<void()> fn) const {
    if (auto* r = Rec(id_)) r->onStart = std::move(fn);
    return *this;
}
Tween Tween::OnUpdate(std::function<void()> fn) const {
    if (auto* r = Rec(id_)) r->onUpdate = std::move(fn);
    return *this;
}
Tween Tween::OnStepComplete(std::function<void()> fn) const {
    if (auto* r = Rec(id_)) r->onStepComplete = std::move(fn);
    return *this;
}
Tween Tween::OnComplete(std::function<void()> fn) const {
    if (auto* r = Rec(id_)) r->onComplete = std::move(fn);
    return *this;
}
Tween Tween::OnKill(std::function<void()> fn) const {
    if (auto* r = Rec(id_)) r->onKill = std::move(fn);
    return *this;
}

void Tween::Pause() const {
    // A nested tween is positioned by its sequence, so pausing has to be done on the sequence.
    if (auto* r = Rec(id_); r && !r->nested) r->paused = true;
}
void Tween::Play() const {
    if (auto* r = Rec(id_)) r->paused = false;
}
void Tween::Kill(bool complete) const {
    if (auto* r = Rec(id_)) TweenManager::Get().Kill(*r, complete);
}
void Tween::Complete() const {
    if (auto* r = Rec(id_)) TweenManager::Get().Complete(*r);
}

bool Tween::IsActive() const {
    return Rec(id_) != nullptr;
}
bool Tween::IsPlaying() const {
    auto* r = Rec(id_);
    // Still false during the delay, because `started` is set when the body first plays.
    return r && r->started && !r->paused;
}

float Tween::Duration(bool includeLoops) const {
    auto* r = Rec(id_);
    if (!r) return 0;
    if (includeLoops) return static_cast<float>(TweenManager::FullDuration(*r));
    return static_cast<float>(r->isSequence ? r->seqDuration : r->duration);
}

float Tween::Elapsed() const {
    auto* r = Rec(id_);
    return r ? static_cast<float>(r->played) : 0;
}

}  // namespace quill

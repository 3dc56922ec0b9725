/*
 * Forwards a component's questions to its game object, and its activation and timing requests to
 * the World singleton. Being active takes both the component's own flag and an object active in
 * the hierarchy. Routines and delayed calls are registered with this component as owner, the same
 * key the stop-all and cancel calls pass back.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/Routine.h"

namespace quill {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& t) const { return gameObject_ && gameObject_->CompareTag(t); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !IsDestroyRequested();
}

void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    // Changes before either hook can run, so a hook reads the new state. On an inactive object
    // nothing but this flag changes.
    enabled_ = e;
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
    if (e) World::Instance().Activate(this);
    else if (enabledCalled_) {
        // Cleared before the hook runs, so a nested SetEnabled finds no OnEnable still waiting for
        // its OnDisable.
        enabledCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // Routines live only while their owner is active, so an inactive or dying one starts none.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || IsDestroyRequested()) return {};
    return World::Instance().Routines().Start(this, std::move(routine));
}

void Component::StopAllCoroutines() { World::Instance().Routines().StopAll(this); }
void Component::StopCoroutine(const RoutineHandle& h) { World::Instance().Routines().Stop(h); }
void Component::Invoke(std::function<void()> fn, float delaySeconds) {
    World::Instance().Routines().Invoke(this, std::move(fn), delaySeconds);
}
void Component::CancelInvoke() { World::Instance().Routines().CancelInvokes(this); }

}  // namespace quill

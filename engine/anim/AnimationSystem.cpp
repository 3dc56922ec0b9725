/*
 * Keeps the lists of running animators and directors and steps them through Tick, each with scaled
 * or unscaled time. The first Add hooks Tick into the world. Entries may be added or removed in
 * the middle of a tick, because removal then only blanks the slot and additions wait for the next
 * tick.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/core/World.h"

namespace quill {

namespace {
// After tweens (100): a pose from a clip wins over a tween on the same property this frame.
constexpr int kAnimationSystemOrder = 200;

struct Registry {
    std::vector<Animator*> animators;  // null where removed during a tick
    std::vector<PlayableDirector*> directors;
    bool installed = false;
    bool ticking = false;
};
Registry& R() {
    static Registry r;
    return r;
}

void Install() {
    Registry& r = R();
    if (r.installed) return;
    r.installed = true;
    World::Instance().AddSystem(kAnimationSystemOrder,
                                [](float dt, float udt) { AnimationSystem::Tick(dt, udt); });
    World::Instance().AddResetHook([] {
        R().animators.clear();
        R().directors.clear();
    });
}

template <class T>
void AddTo(std::vector<T*>& v, T* x) {
    Install();
    if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
}
template <class T>
void RemoveFrom(std::vector<T*>& v, T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it == v.end()) return;
    // Erasing mid-tick would shift later entries down and make the running loop skip one.
    if (R().ticking)
        *it = nullptr;  // the tick compacts
    else
        v.erase(it);
}
}  // namespace

void AnimationSystem::Add(Animator* a) {
    AddTo(R().animators, a);
}
void AnimationSystem::Remove(Animator* a) {
    RemoveFrom(R().animators, a);
}
void AnimationSystem::Add(PlayableDirector* d) {
    AddTo(R().directors, d);
}
void AnimationSystem::Remove(PlayableDirector* d) {
    RemoveFrom(R().directors, d);
}

void AnimationSystem::Tick(float dt, float unscaledDt) {
    Registry& r = R();
    bool outer = !r.ticking;
    r.ticking = true;
    // The count is fixed up front, so entries added by a callback wait until the next tick, and
    // indexing stays valid if the vector grows.
    for (size_t i = 0, n = r.animators.size(); i < n; ++i)
        if (Animator* a = r.animators[i]) a->Tick(a->unscaledTime ? unscaledDt : dt);
    for (size_t i = 0, n = r.directors.size(); i < n; ++i)
        if (PlayableDirector* d = r.directors[i]) d->Tick(d->unscaledTime ? unscaledDt : dt);
    // A nested Tick must not compact, as the outer loop is still indexing these lists.
    if (!outer) return;
    r.ticking = false;
    std::erase(r.animators, nullptr);
    std::erase(r.directors, nullptr);
}

}  // namespace quill

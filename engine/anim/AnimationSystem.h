#pragma once
// Ticks every enabled Animator and PlayableDirector once a frame, after routines and tweens.
namespace quill {

class Animator;
class PlayableDirector;

class AnimationSystem {
public:
    static void Add(Animator* a);
    static void Remove(Animator* a);
    static void Add(PlayableDirector* d);
    static void Remove(PlayableDirector* d);
    static void Tick(float dt, float unscaledDt);
};

}  // namespace quill

// What keeps an idle window at its full frame rate: a step in which only looping animations
// moved is quiet; tweens, clips and timelines that play once, routines and delayed calls are
// activity, and the next timer tells how long the window may sleep.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/EngineProbe.h"

namespace quill::test {
namespace {

class Host : public Component {};

Routine WaitThenMark(float seconds, bool* done) {
    co_await WaitForSeconds{seconds};
    *done = true;
}

class Activity : public EngineCase {
protected:
    bool Active() const { return World::Instance().LastStepActive(); }
    void Step(int n = 1) { Frames(n, 0.05f); }
    // Steps until a quiet step, at most `n`; how many it took (n + 1: never).
    int StepsUntilQuiet(int n) {
        for (int i = 1; i <= n; ++i) {
            Step();
            if (!Active()) return i;
        }
        return n + 1;
    }
};

TEST_F(Activity, LoopingAnimationsAloneAreQuietAndAnythingThatPlaysOnceIsNot) {
    auto* tpl = Resources::Load<Template>("engine/Templates/Hero");
    ASSERT_NE(tpl, nullptr);
    GameObject* hero = Instantiate(tpl);
    ASSERT_NE(hero, nullptr);
    auto* animator = hero->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    const auto* show = Resources::Load<TimelineAsset>("engine/Anim/Show");
    ASSERT_NE(show, nullptr);
    auto director = [&](PlayableDirector::WrapMode wrap) {
        auto* d = GameObject::Create("Show")->AddComponent<PlayableDirector>();
        d->playOnAwake = false;
        d->wrapMode = wrap;
        d->SetPlayableAsset(show);
        return d;
    };

    Step(2);  // the new objects start, the idle pose begins
    EXPECT_EQ(StepsUntilQuiet(2), 1) << "the looping idle pose alone";
    Transform* body = hero->transform()->Find("Body");
    const Vector3 pose = body->localScale();
    Step(3);
    EXPECT_FALSE(Active());
    EXPECT_NE(body->localScale(), pose) << "the quiet pose still moves";

    animator->SetTrigger("Hurt");  // a clip of 0.3 s, then back to the idle loop
    Step();
    EXPECT_TRUE(Active());
    EXPECT_EQ(StepsUntilQuiet(20), 7) << "quiet again once back in the loop";

    director(PlayableDirector::WrapMode::Loop)->Play();
    EXPECT_EQ(StepsUntilQuiet(3), 2) << "a looping timeline (waves, swell) is ambient, once its object has started";
    PlayableDirector* once = director(PlayableDirector::WrapMode::None);
    once->Play();
    Step(10);
    EXPECT_TRUE(Active()) << "a timeline that plays once is a presentation";
    EXPECT_LE(StepsUntilQuiet(20), 12);
    EXPECT_FALSE(once->IsPlaying());

    float v = 0;
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f);
    Step(5);
    EXPECT_TRUE(Active()) << "a tween under way";
    EXPECT_LE(StepsUntilQuiet(10), 7);
    EXPECT_FLOAT_EQ(v, 1.0f);
}

TEST_F(Activity, TheNextTimerBoundsTheSleepAndWakesTheWorld) {
    World& w = World::Instance();
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    Step();
    EXPECT_TRUE(std::isinf(w.SecondsToNextDue())) << "no timer at all";

    bool done = false;
    host->StartCoroutine(WaitThenMark(1.0f, &done));
    Step();  // the routine runs to its wait
    EXPECT_NEAR(w.SecondsToNextDue(), 0.95, 1e-4);
    Time::SetTimeScale(0.5f);
    EXPECT_NEAR(w.SecondsToNextDue(), 1.9, 1e-4) << "real seconds at half speed";
    Time::SetTimeScale(0);
    EXPECT_TRUE(std::isinf(w.SecondsToNextDue())) << "a paused clock reaches no scaled timer";
    Time::SetTimeScale(1);

    bool called = false;
    host->Invoke([&] { called = true; }, 0.3f);
    EXPECT_NEAR(w.SecondsToNextDue(), 0.3, 1e-4) << "a delayed call is a timer too";
    GameObject* doomed = GameObject::Create("Doomed");
    Destroy(doomed, 0.1f);
    EXPECT_NEAR(w.SecondsToNextDue(), 0.1, 1e-4) << "so is a delayed destruction";

    Step();
    EXPECT_FALSE(Active()) << "nothing was due yet";
    Step();  // 0.1 s: the destruction
    EXPECT_TRUE(Active());
    Step(3);  // 0.25 s
    EXPECT_FALSE(Active());
    Step();  // 0.3 s: the call
    EXPECT_TRUE(called);
    EXPECT_TRUE(Active());
    Step(13);  // 0.95 s: the routine goes on
    EXPECT_TRUE(done);
    EXPECT_TRUE(Active());
    Step();
    EXPECT_FALSE(Active());
    EXPECT_TRUE(std::isinf(w.SecondsToNextDue()));
}

}  // namespace
}  // namespace quill::test

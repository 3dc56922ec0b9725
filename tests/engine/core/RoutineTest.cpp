// Routines and delayed calls on the fixed clock: exact waits, stopping with their owner,
// nesting, awaiting handles, and Invoke sharing the routines' clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "tests/engine/EngineProbe.h"

namespace quill::test {
namespace {

// Checks when coroutines and delayed calls resume, and what ends them early. The small routines
// below write a time or a log line when they run, and the tests start them on an empty host
// component, step a fixed number of frames and read the result. Waits are measured on either the
// scaled or the real clock, so many tests change the time scale first. A routine belongs to the
// component that started it and ends with it.
class Host : public Component {};

// Callers preset the result to -1, so a negative value means the wait has not ended.
Routine MarkAfter(float seconds, double* resumedAt) {
    co_await WaitForSeconds{seconds};
    *resumedAt = Time::timeAsDouble();
}

Routine MarkAfterRealtime(float seconds, double* resumedAt) {
    // This wait and the time it records both use the unscaled clock, so a time scale of 0 does not
    // hold them.
    co_await WaitForSecondsRealtime{seconds};
    *resumedAt = Time::unscaledTimeAsDouble();
}

Routine Steps(std::vector<std::string>* log, float seconds) {
    log->push_back("before");
    co_await WaitForSeconds{seconds};
    log->push_back("after");
}

Routine Child(std::vector<std::string>* log) {
    log->push_back("child starts");
    co_await WaitForSeconds{0.2f};
    log->push_back("child ends");
}

Routine Parent(std::vector<std::string>* log) {
    log->push_back("parent starts");
    // Awaiting another routine suspends this one until the child has finished, with no extra frame
    // on either side.
    co_await Child(log);
    log->push_back("parent resumes");
    co_await Child(log);
    log->push_back("parent ends");
}

Routine AwaitHandle(RoutineHandle h, std::vector<std::string>* log) {
    co_await h;
    log->push_back("awaited");
}

Routine Instant(int* runs) {
    ++*runs;
    // Without a co_ keyword the function would not be a coroutine at all; this one finishes
    // without ever waiting.
    co_return;
}

using RoutineTest = EngineCase;

struct WaitCase {
    float timeScale;
    float dt;
    float seconds;
};

TEST_F(RoutineTest, WaitForSecondsResumesOnTheFirstFrameThatReachesTheScaledWait) {
    const WaitCase cases[] = {
        {1.0f, 0.1f, 1.0f},       {0.5f, 0.1f, 1.0f},      {1.0f, 1.0f / 60, 0.35f},
        {0.5f, 1.0f / 60, 0.25f}, {2.0f, 1.0f / 30, 0.5f},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.timeScale) + " dt " + std::to_string(c.dt) + " wait " +
                     std::to_string(c.seconds));
        World::Instance().Reset();
        // With a start time above zero, a wait wrongly measured from zero would end too early.
        Frames(3, c.dt);  // start mid-run, not at time zero
        Time::SetTimeScale(c.timeScale);
        auto* host = GameObject::Create("Host")->AddComponent<Host>();
        const double start = Time::timeAsDouble();
        const double startReal = Time::unscaledTimeAsDouble();
        double resumedAt = -1;
        host->StartCoroutine(MarkAfter(c.seconds, &resumedAt));
        double previousFrameTime = start;
        int frames = 0;
        // The cap keeps a wait that never ends from hanging the test; the assertion below then
        // reports it.
        while (resumedAt < 0 && frames < 10000) {
            previousFrameTime = Time::timeAsDouble();
            Frames(1, c.dt);
            ++frames;
        }
        ASSERT_GE(resumedAt, 0) << "never resumed";
        EXPECT_NEAR(resumedAt, Time::timeAsDouble(), 1e-12)
            << "resumed outside the frame that reached the wait";
        // The margin absorbs rounding. At scale 0.5 and 0.1 s a frame, game time grows by 0.05 s,
        // so a 1 s wait takes 20 frames.
        EXPECT_GE(resumedAt - start, c.seconds - 1e-5);
        EXPECT_LT(previousFrameTime - start, c.seconds - 1e-5) << "the frame before already reached the wait";
        // A wait may overshoot by part of a frame. At scale 2 with frames of 1/30 s, 0.5 s needs 8
        // frames, or 0.267 real seconds where 0.25 would be exact.
        EXPECT_NEAR(Time::unscaledTimeAsDouble() - startReal, c.seconds / c.timeScale, c.dt + 1e-5);
    }
}

TEST_F(RoutineTest, TimeScaleZeroHoldsScaledWaitsButNotRealtimeOnes) {
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    Time::SetTimeScale(0);
    double scaled = -1, real = -1;
    host->StartCoroutine(MarkAfter(0.5f, &scaled));
    host->StartCoroutine(MarkAfterRealtime(0.5f, &real));
    // Twelve real seconds pass while the scaled clock stands still.
    Frames(120, 0.1f);
    EXPECT_LT(scaled, 0) << "a scaled wait passed while the game was paused";
    EXPECT_NEAR(real, 0.5, 0.1 + 1e-5);
    Time::SetTimeScale(1);
    Frames(5, 0.1f);
    EXPECT_NEAR(scaled, 0.5, 1e-5);
}

TEST_F(RoutineTest, PlaybackRateSpeedsScaledTimeAndLeavesPausingToTheTimeScale) {
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    Time::SetPlaybackRate(2);
    double scaled = -1, real = -1;
    const double start = Time::unscaledTimeAsDouble();
    host->StartCoroutine(MarkAfter(1.0f, &scaled));
    host->StartCoroutine(MarkAfterRealtime(0.5f, &real));
    // At double rate, four frames make 0.8 s of game time, short of the 1 s wait. The one frame
    // after the pause adds the last 0.2 s.
    Frames(4, 0.1f);
    Time::SetTimeScale(0);
    Frames(20, 0.1f);
    EXPECT_LT(scaled, 0) << "a pause holds whatever the rate";
    EXPECT_NEAR(real - start, 0.5, 1e-5) << "real time is not sped up";
    Time::SetTimeScale(1);
    Frames(1, 0.1f);
    EXPECT_NEAR(scaled, 1.0, 1e-5) << "ten tenths of game time in five frames";
    // The rate was 2 until now, so reading 1 shows that zero and negative values reset it instead
    // of being ignored.
    Time::SetPlaybackRate(0);
    EXPECT_EQ(Time::playbackRate(), 1.0f);
    Time::SetPlaybackRate(-4);
    EXPECT_EQ(Time::playbackRate(), 1.0f);
}

TEST_F(RoutineTest, RoutineStopsWithItsComponent) {
    enum class End { DestroyComponent, DestroyObject, DeactivateObject, DeactivateParent };
    for (End end :
         {End::DestroyComponent, End::DestroyObject, End::DeactivateObject, End::DeactivateParent}) {
        SCOPED_TRACE(static_cast<int>(end));
        World::Instance().Reset();
        GameObject* parent = GameObject::Create("Parent");
        GameObject* go = GameObject::Create("Owner", parent->transform());
        auto* host = go->AddComponent<Host>();
        std::vector<std::string> log;
        RoutineHandle h = host->StartCoroutine(Steps(&log, 0.5f));
        // Only 0.1 s of the 0.5 s wait has passed, so the routine is cut off in the middle of it.
        Frames(10, 0.01f);
        ASSERT_TRUE(h.IsRunning());
        switch (end) {
            case End::DestroyComponent:
                Destroy(host);
                break;
            case End::DestroyObject:
                Destroy(go);
                break;
            case End::DeactivateObject:
                go->SetActive(false);
                break;
            case End::DeactivateParent:
                parent->SetActive(false);
                break;
        }
        Frames(100, 0.01f);
        // Reactivation must not revive the routine: if it did, the next second of frames would log
        // "after".
        if (end == End::DeactivateObject) go->SetActive(true);
        if (end == End::DeactivateParent) parent->SetActive(true);
        Frames(100, 0.01f);
        EXPECT_EQ(log, std::vector<std::string>{"before"});
        EXPECT_TRUE(h.IsDone());
    }
}

TEST_F(RoutineTest, InactiveOwnerCannotStartARoutine) {
    GameObject* go = GameObject::Create("Owner");
    auto* host = go->AddComponent<Host>();
    go->SetActive(false);
    std::vector<std::string> log;
    RoutineHandle h = host->StartCoroutine(Steps(&log, 0.1f));
    EXPECT_TRUE(h.IsDone());
    // Not even the part before the first wait may run.
    EXPECT_TRUE(log.empty());
}

TEST_F(RoutineTest, NestedRoutineRunsInsideItsParentOnTheSameClock) {
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    std::vector<std::string> log;
    RoutineHandle h = host->StartCoroutine(Parent(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent starts", "child starts"}))
        << "runs at once up to its first wait";
    // 0.19 s is still inside the child's 0.2 s wait.
    Frames(19, 0.01f);
    EXPECT_EQ(log.size(), 2u);
    Frames(1, 0.01f);  // 0.2 s: the child ends and the parent goes straight on into the second child
    EXPECT_EQ(log, (std::vector<std::string>{"parent starts", "child starts", "child ends", "parent resumes",
                                             "child starts"}));
    EXPECT_TRUE(h.IsRunning());
    Frames(20, 0.01f);
    EXPECT_EQ(log.back(), "parent ends");
    EXPECT_TRUE(h.IsDone());
}

TEST_F(RoutineTest, AwaitingAHandleResumesWhenThatRoutineEndsOrIsStopped) {
    auto* a = GameObject::Create("A")->AddComponent<Host>();
    auto* b = GameObject::Create("B")->AddComponent<Host>();
    std::vector<std::string> log;
    RoutineHandle first = a->StartCoroutine(Steps(&log, 0.3f));
    b->StartCoroutine(AwaitHandle(first, &log));
    // Stops at the third line, or after 100 frames (1 s), well beyond the 0.3 s wait.
    RunUntil([&] { return log.size() >= 3; }, 100, 0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after", "awaited"}));

    log.clear();
    // Ten seconds is far more than the seven frames stepped here, so "awaited" can only come from
    // the stop.
    RoutineHandle second = a->StartCoroutine(Steps(&log, 10));
    b->StartCoroutine(AwaitHandle(second, &log));
    Frames(5, 0.01f);
    a->StopCoroutine(second);
    Frames(2, 0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"before", "awaited"}));

    // A routine that never waits has ended by the time StartCoroutine returns.
    int runs = 0;
    RoutineHandle instant = a->StartCoroutine(Instant(&runs));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(instant.IsDone());
}

TEST_F(RoutineTest, InvokeFiresOnTheSameFrameAsAnEqualWaitAndGoesWithItsComponent) {
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    Time::SetTimeScale(0.5f);
    double waited = -1, invoked = -1;
    host->StartCoroutine(MarkAfter(1, &waited));
    host->Invoke([&] { invoked = Time::timeAsDouble(); }, 1);
    // At half speed 39 frames give 0.975 s of game time; the fortieth reaches 1 s.
    Frames(39, 0.05f);
    EXPECT_LT(invoked, 0);
    Frames(1, 0.05f);
    EXPECT_GE(invoked, 1 - 1e-5);
    // Exact equality holds because both read the clock within the same frame.
    EXPECT_EQ(invoked, waited);

    int calls = 0;
    host->Invoke([&] { ++calls; }, 0.1f);
    Destroy(host->gameObject());
    // Half a second of game time, well past the 0.1 s delay, so a call that outlived its component
    // would have fired.
    Frames(20, 0.05f);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace quill::test

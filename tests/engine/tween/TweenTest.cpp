// Tweens on the fixed clock: end values and completion under time scales, easing, delays and
// loops, sequences, dying with their target, awaiting from routines, and safe handles.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/tween/IColorTarget.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/EngineProbe.h"

namespace quill::test {
namespace {

// A plain colour store behind the colour interface. It keeps what it is given without rounding, so
// tests can compare end colours exactly.
class Swatch : public Component, public IColorTarget {
public:
    Color color{0.5f, 0.6f, 0.7f, 1};
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
};

// Adds nothing to Component; it is there to have routines started on it.
class Host : public Component {};

struct Rig {
    GameObject* go = nullptr;
    Transform* t = nullptr;
    Swatch* swatch = nullptr;
    // Value tweens keep this field's address, so a rig must stay in place while such a tween runs.
    float value = 0;
};

Rig MakeRig() {
    Rig r;
    r.go = GameObject::Create("Target");
    r.t = r.go->transform();
    // None of the three coordinates is zero, so a tween that should change x alone shows at once
    // if it disturbs y or z.
    r.t->SetLocalPosition({1, 7, -1});
    r.swatch = r.go->AddComponent<Swatch>();
    return r;
}

// Both lambdas hold the pointer, so the float must outlive the tween. Linear easing makes the
// value follow time in proportion, which lets tests work out midway values; a later SetEase
// replaces it.
Tween ToValue(float* v, float to, float d) {
    return Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, to, d).SetEase(Ease::Linear);
}

// One row of the table that runs the same timing checks over different tweens. The end tests use
// exact comparison, so a tween that merely comes close fails.
struct Kind {
    const char* name;
    std::function<Tween(Rig&)> make;  // one second long
    std::function<bool(const Rig&)> atEnd;
};

const std::vector<Kind>& Kinds() {
    // Built on the first call and then reused. The lambdas capture nothing and work on the rig
    // passed in, so the table survives world resets between rounds.
    static const std::vector<Kind> kinds = {
        {"move",
         [](Rig& r) {
             return Tweens::Move(r.t, {3, -2, 5.5f}, 1);
         },
         [](const Rig& r) {
             return r.t->position() == Vector3{3, -2, 5.5f};
         }},
        {"local x only", [](Rig& r) { return Tweens::MoveLocalX(r.t, 0.3f, 1); },
         [](const Rig& r) {
             return r.t->localPosition() == Vector3{0.3f, 7, -1};
         }},
        {"scale", [](Rig& r) { return Tweens::Scale(r.t, 0.1f, 1); },
         [](const Rig& r) {
             return r.t->localScale() == Vector3{0.1f, 0.1f, 0.1f};
         }},
        {"rotate", [](Rig& r) { return Tweens::Rotate(r.t, Quaternion::Euler(0, 90, 0), 1); },
         [](const Rig& r) { return r.t->rotation() == Quaternion::Euler(0, 90, 0); }},
        {"fade keeps the colour", [](Rig& r) { return Tweens::Fade(r.swatch, 0.2f, 1); },
         [](const Rig& r) {
             return r.swatch->color == Color{0.5f, 0.6f, 0.7f, 0.2f};
         }},
        {"colour",
         [](Rig& r) {
             return Tweens::ColorTo(r.swatch, {0.1f, 0.2f, 0.3f, 0.4f}, 1);
         },
         [](const Rig& r) {
             return r.swatch->color == Color{0.1f, 0.2f, 0.3f, 0.4f};
         }},
        {"float through getter and setter",
         [](Rig& r) { return ToValue(&r.value, 0.7f, 1).SetEase(Ease::OutBack); },
         [](const Rig& r) { return r.value == 0.7f; }},
        {"sequence",
         [](Rig& r) {
             // The parts add up to the one second that the table promises: 0.5 + 0.2 + 0.3.
             return Tweens::NewSequence()
                 .Append(Tweens::MoveLocal(r.t, {2, 2, 2}, 0.5f))
                 .AppendInterval(0.2f)
                 .Append(Tweens::Scale(r.t, 3, 0.3f));
         },
         [](const Rig& r) {
             return r.t->localPosition() == Vector3{2, 2, 2} && r.t->localScale() == Vector3{3, 3, 3};
         }},
    };
    return kinds;
}

using TweenTest = EngineCase;

TEST_F(TweenTest, EndsExactlyOnItsEndValueOnceTheScaledDurationHasPassed) {
    for (float scale : {1.0f, 0.5f}) {
        for (const Kind& k : Kinds()) {
            SCOPED_TRACE(std::string(k.name) + " at time scale " + std::to_string(scale));
            // Drops the objects and tweens of the previous round, so each kind starts in an empty
            // world.
            World::Instance().Reset();
            Time::SetTimeScale(scale);
            Rig rig = MakeRig();
            int completed = 0;
            Tween t = k.make(rig).OnComplete([&] { ++completed; });
            // The number of 0.1 s frames that make up one scaled second: 10 at scale 1 and 20 at
            // scale 0.5. Rounding keeps a quotient just below a whole number from losing a frame.
            const int frames = static_cast<int>(std::lround(1.0 / (0.1 * scale)));
            // Stops one frame short, so that the completion can be pinned to the very next frame.
            Frames(frames - 1, 0.1f);
            EXPECT_FALSE(k.atEnd(rig));
            EXPECT_EQ(completed, 0);
            EXPECT_TRUE(t.IsActive());
            Frames(1, 0.1f);
            EXPECT_TRUE(k.atEnd(rig));
            EXPECT_EQ(completed, 1);
            EXPECT_FALSE(t.IsActive());
            // Further frames must neither push the value past its end nor call the completion
            // again.
            Frames(5, 0.1f);
            EXPECT_TRUE(k.atEnd(rig));
            EXPECT_EQ(completed, 1);
        }
    }
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensWhileUnscaledOnesFinish) {
    for (const Kind& k : Kinds()) {
        SCOPED_TRACE(k.name);
        World::Instance().Reset();
        Time::SetTimeScale(0);
        Rig frozen = MakeRig();
        const Vector3 pos = frozen.t->localPosition(), scl = frozen.t->localScale();
        const Color col = frozen.swatch->color;
        int completed = 0;
        Tween t = k.make(frozen).OnComplete([&] { ++completed; });
        // A second rig lets both tweens run side by side through the same frames, without writing
        // to the same object.
        Rig running = MakeRig();
        Tween u = k.make(running).SetUnscaledTime();
        // Three seconds of real time, well beyond the one second that the unscaled tween needs.
        Frames(30, 0.1f);
        EXPECT_EQ(frozen.t->localPosition(), pos);
        EXPECT_EQ(frozen.t->localScale(), scl);
        EXPECT_EQ(frozen.swatch->color, col);
        EXPECT_EQ(frozen.value, 0);
        EXPECT_EQ(completed, 0);
        EXPECT_TRUE(t.IsActive());
        EXPECT_TRUE(k.atEnd(running)) << "unscaled tweens run on real time";
        EXPECT_FALSE(u.IsActive());
    }
}

TEST_F(TweenTest, EasingShapesTheProgressAndEveryCurveEndsOnItsEnds) {
    struct Point {
        Ease ease;
        float t, expected;
    };
    // The expected values follow from the curves: 0.5 squared is 0.25, 1 - 0.5 squared is 0.75,
    // 0.5 cubed is 0.125, 2 * 0.25 squared is 0.125, and the sine of a third of 90° is 0.5.
    const Point points[] = {{Ease::Linear, 0.5f, 0.5f},       {Ease::InQuad, 0.5f, 0.25f},
                            {Ease::OutQuad, 0.5f, 0.75f},     {Ease::InCubic, 0.5f, 0.125f},
                            {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::OutSine, 1.0f / 3, 0.5f}};
    for (const Point& p : points) EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 1e-5) << EaseName(p.ease);
    // Walks the enumeration by number up to InOutBounce, so a curve placed after that one would
    // not be covered until this bound changes.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        Ease e = static_cast<Ease>(i);
        Ease back;
        ASSERT_TRUE(EaseFromName(EaseName(e), back));
        EXPECT_EQ(back, e);
        // Exact comparison: a curve that ended at 0.9999 would leave a tween short of its target.
        EXPECT_EQ(EaseValue(e, 0), 0.0f) << EaseName(e);
        EXPECT_EQ(EaseValue(e, 1), 1.0f) << EaseName(e);
    }
    Ease none;
    EXPECT_FALSE(EaseFromName("Wobbly", none));

    // The tween really plays through its ease: half way on InQuad is a quarter of the way.
    Rig rig = MakeRig();
    rig.t->SetLocalPosition({0, 0, 0});
    Tweens::MoveLocalX(rig.t, 8, 1).SetEase(Ease::InQuad);
    Frames(5, 0.1f);
    // Five frames are half the duration, and InQuad turns that into 0.25, so x is 8 * 0.25 = 2.
    EXPECT_NEAR(rig.t->localPosition().x, 2, 1e-4);
}

TEST_F(TweenTest, DelayTakesTheStartValueWhenTheTweenStarts) {
    Rig rig = MakeRig();
    rig.t->SetLocalPosition({0, 0, 0});
    int started = 0;
    Tweens::MoveLocalX(rig.t, 20, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++started; });
    Frames(2, 0.1f);
    rig.t->SetLocalPosition({10, 0, 0});  // moved by someone else before the delay is over
    Frames(2, 0.1f);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(rig.t->localPosition().x, 10) << "untouched until the delay is over";
    Frames(6, 0.1f);
    EXPECT_EQ(started, 1);
    // After ten frames 1 s has passed, of which 0.5 s was delay. Half of the way from 10 to 20 is
    // 15; a start value taken when the tween was made, 0, would have given 10.
    EXPECT_NEAR(rig.t->localPosition().x, 15, 1e-4) << "half way from where it was when it started";
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    struct Case {
        LoopType type;
        int loops;
        float atQuarter, atThreeQuarters, atEnd;  // of the whole run
    };
    // Two loops of 0.5 s last 1 s, so the quarter points fall in the middle of each pass. Four
    // loops last 2 s, so they fall at 0.5 s and 1.5 s, where a forward pass has just reached 1. An
    // even number of back-and-forth passes ends at the start value, 0.
    const Case cases[] = {
        {LoopType::Restart, 2, 0.5f, 0.5f, 1},
        {LoopType::Yoyo, 2, 0.5f, 0.5f, 0},
        {LoopType::Yoyo, 4, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " x" + std::to_string(c.loops));
        World::Instance().Reset();
        float v = 0;
        int steps = 0, done = 0;
        const float total = 0.5f * static_cast<float>(c.loops);
        ToValue(&v, 1, 0.5f).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
            ++done;
        });
        const int frames = static_cast<int>(std::lround(total / 0.025f));
        Frames(frames / 4, 0.025f);
        EXPECT_NEAR(v, c.atQuarter, 1e-4);
        Frames(frames / 2, 0.025f);
        EXPECT_NEAR(v, c.atThreeQuarters, 1e-4);
        // Plays whatever the two integer divisions left over, so the three parts add up to the
        // full frame count.
        Frames(frames - frames / 4 - frames / 2, 0.025f);
        EXPECT_EQ(v, c.atEnd);
        // The last pass counts as a step too, in addition to the completion.
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(done, 1);
    }

    float v = 0;
    int kills = 0, done = 0;
    Tween endless = ToValue(&v, 1, 0.2f).SetLoops(-1).OnKill([&] { ++kills; }).OnComplete([&] { ++done; });
    // Five seconds are 25 passes of 0.2 s, and the tween must still be active.
    Frames(100, 0.05f);
    EXPECT_TRUE(endless.IsActive());
    endless.Complete();  // no end to jump to
    EXPECT_TRUE(endless.IsActive());
    // Killing reports through OnKill alone; the completion callback must stay silent, as the two
    // counters show.
    endless.Kill();
    EXPECT_FALSE(endless.IsActive());
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, SequenceLaysOutTweensIntervalsAndCallbacks) {
    float a = 0, b = 0, c = 0;
    std::vector<std::string> said;
    // The callback holds the list by reference and the text as a pointer, which works because the
    // texts are string literals.
    auto say = [&](const char* s) { return [&said, s] { said.emplace_back(s); }; };
    // The timeline: a runs from 0 to 1 s and b alongside it until 0.5 s. After the pause the
    // callback falls at 1.5 s and c runs from there to 2 s. The inserted callback sits at 0.25 s,
    // whatever was appended before it.
    Sequence seq = Tweens::NewSequence()
                       .Append(ToValue(&a, 1, 1))
                       .Join(ToValue(&b, 1, 0.5f))
                       .AppendInterval(0.5f)
                       .AppendCallback(say("callback"))
                       .Append(ToValue(&c, 1, 0.5f).OnComplete(say("c done")))
                       .InsertCallback(0.25f, say("early"));
    seq.OnComplete(say("sequence done"));
    EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);

    Frames(5, 0.05f);  // 0.25 s
    EXPECT_NEAR(a, 0.25f, 1e-4);
    EXPECT_NEAR(b, 0.5f, 1e-4);
    // A callback placed at 0.25 s has to fire in the frame that reaches 0.25 s, not in the one
    // after.
    EXPECT_EQ(said, std::vector<std::string>{"early"});
    Frames(15, 0.05f);  // 1.0 s
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 0);
    Frames(10, 0.05f);  // 1.5 s
    EXPECT_EQ(said, (std::vector<std::string>{"early", "callback"}));
    EXPECT_NEAR(c, 0, 1e-4);
    Frames(5, 0.05f);  // 1.75 s
    EXPECT_NEAR(c, 0.5f, 1e-4);
    Frames(5, 0.05f);  // 2.0 s
    EXPECT_EQ(c, 1);
    // The order matters: the last member reports its end before the sequence reports its own.
    EXPECT_EQ(said, (std::vector<std::string>{"early", "callback", "c done", "sequence done"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, LoopingSequenceRewindsEverythingEachPass) {
    Rig rig = MakeRig(), other = MakeRig();
    rig.t->SetLocalPosition({0, 0, 0});
    int callbacks = 0, passes = 0;
    Tweens::NewSequence()
        .Append(Tweens::MoveLocalX(rig.t, 1, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++callbacks; })
        .Append(Tweens::MoveLocalX(rig.t, 2, 0.5f).SetEase(Ease::Linear))
        .Join(Tweens::Scale(other.t, 3, 0.5f))
        .SetLoops(2)
        .OnStepComplete([&] { ++passes; });
    Frames(25, 0.05f);  // 1.25 s: a quarter into the second pass
    // A quarter second into the second pass, the first move is half way from 0 to 1. It has to
    // start from 0 again, not from the 2 where the first pass ended.
    EXPECT_NEAR(rig.t->localPosition().x, 0.5f, 1e-4);
    EXPECT_EQ(other.t->localScale(), Vector3::one())
        << "a member the new pass has not reached is back at its start";
    // The callback sits 0.5 s into a pass, so the second pass has not reached it yet; at the end
    // of the run the count is 2.
    EXPECT_EQ(callbacks, 1);
    Frames(15, 0.05f);
    EXPECT_EQ(rig.t->localPosition().x, 2);
    EXPECT_EQ(other.t->localScale(), (Vector3{3, 3, 3}));
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(passes, 2);
}

// A tween made during a frame counts time from the next one, as a wait started then does.
class Starter : public Component {
public:
    std::function<void()> once;

protected:
    void Update() override {
        // The exchange empties the member before the call, so the function runs in a single frame,
        // and it could store a new one without having it wiped.
        if (once) std::exchange(once, nullptr)();
    }
};

// The routine writes through the pointer after it resumes, so the variable must still exist then.
Routine WaitAndNote(float s, int64_t* frame) {
    co_await WaitForSeconds{s};
    *frame = Time::frameCount();
}

TEST_F(TweenTest, TweenMadeMidFrameEndsOnTheFrameAnEqualWaitEnds) {
    Rig rig = MakeRig();
    auto* starter = GameObject::Create("Starter")->AddComponent<Starter>();
    int64_t waitEnded = -1, tweenEnded = -1;
    starter->once = [&] {
        starter->StartCoroutine(WaitAndNote(0.5f, &waitEnded));
        Tweens::Scale(rig.t, 2, 0.5f).OnComplete([&] { tweenEnded = Time::frameCount(); });
    };
    Frames(3, 0.1f);  // the start happens in the first of these frames
    Frames(10, 0.1f);
    // Both numbers start at -1, so without this check the comparison below would also hold if
    // neither had ended.
    ASSERT_GT(waitEnded, 0);
    // Frame numbers are compared instead of times, so a difference of one frame cannot hide in a
    // tolerance.
    EXPECT_EQ(tweenEnded, waitEnded);
}

TEST_F(TweenTest, TweensDieWithTheirTargetAndCanBeKilledByTarget) {
    Rig rig = MakeRig();
    int kills = 0, completes = 0;
    auto count = [&](Tween t) { return t.OnKill([&] { ++kills; }).OnComplete([&] { ++completes; }); };
    Tween move = count(Tweens::Move(rig.t, {5, 5, 5}, 1));
    Tween fade = count(Tweens::Fade(rig.swatch, 0, 1));
    // A tween made from a getter and a setter does not know which object it belongs to; SetTarget
    // ties it to the swatch so that it dies with it.
    Tween value = count(ToValue(&rig.value, 1, 1).SetTarget(rig.swatch));
    Tween inner = Tweens::Scale(rig.t, 2, 1);
    Sequence seq = Tweens::NewSequence().Append(inner).AppendCallback([&] { ++completes; });
    Frames(3, 0.1f);
    EXPECT_TRUE(Tweens::IsTweening(rig.t));
    Destroy(rig.go);
    Frames(1, 0.1f);  // the object goes at the end of this frame, and its tweens with it
    for (Tween t : {move, fade, value, inner}) EXPECT_FALSE(t.IsActive());
    // Three, although four tweens ended: inner was made without the counting callbacks.
    EXPECT_EQ(kills, 3);
    EXPECT_TRUE(seq.IsActive());
    Frames(20, 0.1f);  // no tween may touch the freed object (the sanitizer watches)
    // The one count comes from the sequence's callback at 1 s. The killed tweens must not report a
    // completion.
    EXPECT_EQ(completes, 1) << "the sequence goes on without its dead member";
    EXPECT_FALSE(seq.IsActive());

    Rig a = MakeRig(), b = MakeRig();
    a.t->SetLocalPosition({0, 0, 0});
    Tween ta = Tweens::MoveLocal(a.t, {4, 0, 0}, 1);
    Tween ta2 = Tweens::Scale(a.t, 2, 1);
    Tween tb = Tweens::MoveLocal(b.t, {4, 0, 0}, 1);
    Frames(2, 0.1f);
    // The result is the number of tweens ended: the move and the scale of a, but not the tween on
    // b.
    EXPECT_EQ(Tweens::Kill(a.t), 2);
    EXPECT_FALSE(Tweens::IsTweening(a.t));
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(ta2.IsActive());
    EXPECT_TRUE(tb.IsActive());
    const Vector3 stopped = a.t->localPosition();
    Frames(5, 0.1f);
    EXPECT_EQ(a.t->localPosition(), stopped) << "a killed tween leaves the target where it was";
    int bDone = 0;
    tb.OnComplete([&] { ++bDone; });
    // Passing true finishes the tween before it goes: the target jumps to the end value and the
    // completion callback runs.
    EXPECT_EQ(Tweens::Kill(b.t, true), 1);
    EXPECT_EQ(b.t->localPosition(), (Vector3{4, 0, 0})) << "kill with complete lands on the end";
    EXPECT_EQ(bDone, 1);
}

// Notes the time and the position at the moment of resuming, so the test can tell whether the
// tween had written its end value by then.
Routine AwaitTween(Tween t, Transform* tr, double* at, Vector3* seen) {
    co_await t;
    *at = Time::timeAsDouble();
    *seen = tr->localPosition();
}

Routine AwaitKilled(Tween t, double* at) {
    co_await WaitForTween(t);
    *at = Time::timeAsDouble();
}

TEST_F(TweenTest, RoutineAwaitingATweenResumesOnceItHasEndedOrBeenKilled) {
    Rig rig = MakeRig();
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    double doneAt = -1, killedAt = -1;
    Vector3 seen;
    Tween t = Tweens::MoveLocal(rig.t, {9, 9, 9}, 0.5f);
    host->StartCoroutine(AwaitTween(t, rig.t, &doneAt, &seen));
    Tween endless = Tweens::Scale(rig.t, 2, 1).SetLoops(-1);
    host->StartCoroutine(AwaitKilled(endless, &killedAt));
    // At 0.4 s the tween of 0.5 s is still running, so the routine must not have resumed. Two more
    // frames reach 0.6 s, the latest time allowed.
    Frames(4, 0.1f);
    EXPECT_LT(doneAt, 0);
    Frames(2, 0.1f);
    EXPECT_GE(doneAt, 0.5 - 1e-5);
    EXPECT_LE(doneAt, 0.6 + 1e-5) << "resumes at the latest on the frame after the tween ends";
    EXPECT_EQ(seen, (Vector3{9, 9, 9}));
    EXPECT_LT(killedAt, 0);
    // An endless tween never completes by itself, so only the kill can release the routine that
    // waits for it.
    endless.Kill();
    Frames(1, 0.1f);
    EXPECT_GE(killedAt, 0);

    double never = -1;
    // No frame runs between this call and the check, so the routine must go straight through its
    // await while it is being started.
    host->StartCoroutine(AwaitKilled(Tween{}, &never));
    EXPECT_GE(never, 0) << "an empty handle is already over";
}

TEST_F(TweenTest, HandlesStaySafeAfterTheTweenIsGoneAndCallbacksMayChainOrKill) {
    Rig rig = MakeRig();
    Tween t = Tweens::MoveLocal(rig.t, {1, 1, 1}, 0.2f);
    Frames(3, 0.1f);
    ASSERT_FALSE(t.IsActive());
    // The handle outlives its tween: setters must do nothing and still return something to chain
    // on, and the queries below report zero and false.
    t.SetEase(Ease::InQuad).SetDelay(1).SetLoops(3).OnComplete([] {
        FAIL() << "a finished tween called back";
    });
    t.Pause();
    t.Play();
    t.Complete();
    t.Kill(true);
    EXPECT_EQ(t.Duration(), 0);
    EXPECT_FALSE(t.IsPlaying());
    Tween before = Tweens::Scale(rig.t, 2, 1);
    World::Instance().Reset();
    EXPECT_FALSE(before.IsActive()) << "a world reset ends every tween";
    Frames(2);

    rig = MakeRig();
    rig.t->SetLocalPosition({0, 0, 0});
    Tween second;
    Tweens::MoveLocalX(rig.t, 1, 0.2f).OnComplete([&] {
        second = Tweens::MoveLocalX(rig.t, 3, 0.2f).SetEase(Ease::Linear);
    });
    // The first move ends in the second of these frames, and its callback starts the next one.
    // That one then needs two full frames of its own, so it must not be charged for the frame in
    // which it was made.
    Frames(2, 0.1f);
    EXPECT_TRUE(second.IsActive());
    Frames(2, 0.1f);
    EXPECT_EQ(rig.t->localPosition().x, 3) << "a tween made in a completion callback plays in full";

    float v = 0;
    int updates = 0;
    // Declared before the tween is made so that the callback can capture it by reference. The
    // updates come in later frames, when the handle has been assigned.
    Tween self;
    self = ToValue(&v, 1, 1).OnUpdate([&] {
        if (++updates == 3) self.Kill();
    });
    Frames(10, 0.1f);
    // Killing a tween from inside its own update must take effect at once: ten frames ran, but the
    // third update is the last.
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(self.IsActive());

    Tween pausing = ToValue(&v, 5, 1);
    Frames(2, 0.1f);
    pausing.Pause();
    const float held = v;
    Frames(5, 0.1f);
    EXPECT_EQ(v, held);
    pausing.Play();
    // Two frames before the pause and eight after it make the full second; the five paused frames
    // must not count.
    Frames(8, 0.1f);
    EXPECT_EQ(v, 5);
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthEndsWhereItBeganAndRepeatsAfterAReset) {
    // Resets the world at the start, so both runs begin in the same state and their paths can be
    // compared.
    auto run = [&] {
        World::Instance().Reset();
        Rig rig = MakeRig();
        rig.t->SetLocalPosition({100, 50, 0});
        Tweens::ShakePosition(rig.t, 0.5f, Vector3{15, 15, 0}, 10, 90, false, true);
        std::vector<Vector3> path;
        // Thirty frames of 1/60 s are exactly the 0.5 s of the shake, so the last sample is its
        // end.
        for (int i = 0; i < 30; ++i) {
            Frames(1, 1.0f / 60);
            path.push_back(rig.t->localPosition());
        }
        return path;
    };
    std::vector<Vector3> path = run();
    bool moved = false;
    for (const Vector3& p : path) {
        // The strength bounds each axis on its own, with a little slack for float rounding.
        EXPECT_LE(std::fabs(p.x - 100), 15 + 1e-3);
        EXPECT_LE(std::fabs(p.y - 50), 15 + 1e-3);
        EXPECT_EQ(p.z, 0) << "a flat strength keeps the shake in its plane";
        // Without this flag a shake that did nothing would pass the limits and the end check.
        moved = moved || p != Vector3{100, 50, 0};
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(path.back(), (Vector3{100, 50, 0}));
    // Exact equality over all 30 positions: the shake must take the same random course after a
    // reset.
    EXPECT_EQ(run(), path);
}

}  // namespace
}  // namespace quill::test

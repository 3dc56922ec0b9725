// Timelines: tracks on one clock, the three wrap modes, pause, and audio tracks that a
// director can mute for itself.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/anim/IAudioSink.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "tests/engine/EngineProbe.h"

namespace quill::test {
namespace {

// Logs starts, volumes and stops by clip name. A clip stays in `live` until StopClip is called for
// it, since the sink never ends a sound by itself; an empty `live` therefore proves that the
// director stopped everything it began.
class RecordingSink : public IAudioSink {
public:
    std::vector<std::string> played, stoppedClips;
    std::map<int, std::string> live;
    std::vector<float> volumes;
    int PlayClip(const std::string& clip, float volume, bool, GameObject*) override {
        played.push_back(clip);
        volumes.push_back(volume);
        live[next_] = clip;
        return next_++;
    }
    void StopClip(int id) override {
        // Looking up an id that is not live yields an empty name, so a stop for an unknown or
        // already stopped sound shows up as "" in the list and breaks the comparison.
        stoppedClips.push_back(live[id]);
        live.erase(id);
    }

private:
    int next_ = 1;
};

using Names = std::vector<std::string>;
using WrapMode = PlayableDirector::WrapMode;
using PlayState = PlayableDirector::PlayState;

// Every director made here plays the same shared timeline asset and reports to the same sink, so
// whatever differs between two directors must be held by the directors themselves.
class DirectorTest : public EngineCase {
protected:
    void SetUp() override {
        EngineCase::SetUp();
        IAudioSink::SetCurrent(&sink);
        show = Resources::Load<TimelineAsset>("engine/Anim/Show");
        ASSERT_NE(show, nullptr);
    }
    void TearDown() override {
        // The sink pointer and the frames-seen flag are global. They are put back here, not at the
        // end of a test, because TearDown also runs after a failed ASSERT has cut a test short.
        IAudioSink::SetCurrent(nullptr);
        Application::SetFramesSeen(true);
        EngineCase::TearDown();
    }
    // A director that plays `show` on an object with an inactive child "Flash".
    PlayableDirector* MakeDirector(WrapMode wrap, Names* marks) {
        GameObject* go = GameObject::Create("Show");
        GameObject* flash = GameObject::Create("Flash", go->transform());
        // Flash starts inactive, so an activation track that switches it on makes a visible
        // change.
        flash->SetActive(false);
        auto* d = go->AddComponent<PlayableDirector>();
        // Starting is left to the test, which lets the listener below be in place before the
        // signal at time 0 fires.
        d->playOnAwake = false;
        d->wrapMode = wrap;
        d->SetPlayableAsset(show);
        // The listener keeps the bare `marks` pointer, so the caller's list has to live as long as
        // the director may still send signals.
        d->signal.Add([marks](const std::string& name, const std::string& param) {
            marks->push_back(param.empty() ? name : name + ":" + param);
        });
        return d;
    }
    // Several directors in one test each own a child called Flash, so the lookup goes through the
    // director's own transform and not through a search by name over the scene.
    static GameObject* Flash(PlayableDirector* d) { return d->transform()->Find("Flash")->gameObject(); }
    void Step(int n = 1) { Frames(n, 0.05f); }

    RecordingSink sink;
    const TimelineAsset* show = nullptr;
};

// Follows one pass of the timeline from 0 to 1.0 s in 0.05 s steps, checking each track near the
// moment it should act.
TEST_F(DirectorTest, WrapNonePlaysEveryTrackOnceThenStopsAndRewinds) {
    Names marks;
    PlayableDirector* d = MakeDirector(WrapMode::None, &marks);
    int stopped = 0;
    d->stopped.Add([&](PlayableDirector*) { ++stopped; });
    EXPECT_DOUBLE_EQ(d->duration(), 1.0);
    // Play handles time 0 at once: the first signal and the first sound are there before any frame
    // has run.
    d->Play();
    EXPECT_EQ(marks, Names{"Begin"});
    EXPECT_EQ(sink.played, Names{"Sounds/Shout"});
    EXPECT_FALSE(Flash(d)->activeSelf());

    Step(2);  // 0.1 s
    EXPECT_EQ(sink.played, (Names{"Sounds/Shout", "Sounds/Whoosh"}));
    EXPECT_FLOAT_EQ(sink.volumes[1], 0.8f);
    Step(2);  // 0.2 s
    EXPECT_TRUE(Flash(d)->activeSelf());
    Step(4);  // 0.4 s
    EXPECT_NEAR(Flash(d)->transform()->localPosition().x, 2, 1e-4);
    Step(2);  // 0.5 s
    EXPECT_EQ(marks, (Names{"Begin", "Hit:3"}));
    EXPECT_EQ(sink.played.back(), "Sounds/Hum");
    Step(2);  // 0.6 s: the activation clip is over, the animation holds its last key
    EXPECT_FALSE(Flash(d)->activeSelf());
    EXPECT_EQ(Flash(d)->transform()->localPosition().x, 4);
    Step(4);  // 0.8 s: the hum's span is over
    // Only the hum is stopped by the end of its span. Shout and Whoosh remain live until the
    // director itself stops at 1.0 s.
    EXPECT_EQ(sink.stoppedClips, Names{"Sounds/Hum"});
    EXPECT_TRUE(d->IsPlaying());
    Step(4);  // 1.0 s
    // The signal at the very end still fires in the frame that stops the director and sets its
    // time back to 0.
    EXPECT_EQ(marks, (Names{"Begin", "Hit:3", "End"}));
    EXPECT_EQ(d->state(), PlayState::Stopped);
    EXPECT_EQ(d->time(), 0);
    EXPECT_EQ(stopped, 1);
    EXPECT_TRUE(sink.live.empty()) << "stopping ends every sound it started";
    // The time now reads 0, where Begin and Shout sit, so extra frames must not set them off again
    // on a stopped director.
    Step(10);
    EXPECT_EQ(marks.size(), 3u);
    EXPECT_EQ(sink.played.size(), 3u);

    d->Play();  // a stopped director starts over
    EXPECT_EQ(marks.back(), "Begin");
    EXPECT_EQ(marks.size(), 4u);
}

TEST_F(DirectorTest, LoopStartsOverAndHoldStaysOnTheLastFrame) {
    Names loopMarks, holdMarks;
    PlayableDirector* loop = MakeDirector(WrapMode::Loop, &loopMarks);
    PlayableDirector* hold = MakeDirector(WrapMode::Hold, &holdMarks);
    loop->Play();
    hold->Play();
    Step(50);  // 2.5 s
    // 2.5 s is two full passes of three signals plus half a pass. The last step lands on 0.5 s,
    // which is enough for the third Hit. At each wrap End comes before the Begin of the next pass.
    EXPECT_EQ(loopMarks, (Names{"Begin", "Hit:3", "End", "Begin", "Hit:3", "End", "Begin", "Hit:3"}));
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_NEAR(loop->time(), 0.5, 1e-4);
    EXPECT_EQ(holdMarks, (Names{"Begin", "Hit:3", "End"}));
    EXPECT_TRUE(hold->IsPlaying()) << "holding still counts as playing";
    EXPECT_DOUBLE_EQ(hold->time(), 1.0);
    EXPECT_EQ(Flash(hold)->transform()->localPosition().x, 4);
    EXPECT_FALSE(Flash(hold)->activeSelf()) << "postPlayback applies only when the director stops";
}

// Frames nobody sees: a timeline that only poses keeps its clock and poses again once seen, or
// lands on its last pose; one with signals, sounds or switches plays as ever.
TEST_F(DirectorTest, UnseenFramesSkipOnlyThePosesInBetween) {
    const auto* slide = Resources::Load<TimelineAsset>("engine/Anim/Slide");
    ASSERT_NE(slide, nullptr);
    Names marks, none;
    // This local hides the fixture's timeline of the same name inside the test only; MakeDirector
    // still plays the fixture's asset.
    PlayableDirector* show = MakeDirector(WrapMode::Loop, &marks);
    PlayableDirector* loop = MakeDirector(WrapMode::Loop, &none);
    PlayableDirector* hold = MakeDirector(WrapMode::Hold, &none);
    // The two posing directors swap to the slide timeline before Play, so `none` stays a mere
    // placeholder for their signals.
    loop->SetPlayableAsset(slide);
    hold->SetPlayableAsset(slide);
    show->Play();
    loop->Play();
    hold->Play();

    Application::SetFramesSeen(false);
    Step(6);  // 0.3 s
    // The clock has moved on by 0.3 s, yet Flash is still where it began because the pose was
    // skipped.
    EXPECT_EQ(Flash(loop)->transform()->localPosition().x, 0);
    EXPECT_NEAR(loop->time(), 0.3, 1e-4);
    EXPECT_TRUE(Flash(show)->activeSelf()) << "an activation track plays unseen";
    Step(20);  // 1.3 s
    // After 26 unseen steps the signals cover one whole pass and 0.3 s of the next, so the second
    // Hit is not due yet.
    EXPECT_EQ(marks, (Names{"Begin", "Hit:3", "End", "Begin"}));
    EXPECT_NEAR(loop->time(), 0.3, 1e-4);
    EXPECT_EQ(Flash(loop)->transform()->localPosition().x, 0);
    // The holding director reached its end during the unseen frames. Its final pose has to be
    // written then, because its clock stays at the end and no later time would bring it.
    EXPECT_EQ(Flash(hold)->transform()->localPosition().x, 4) << "the last pose is applied";

    Application::SetFramesSeen(true);
    Step(2);  // 1.4 s
    // 28 steps make 1.4 s, or 0.4 s into the second pass. The slide covers 4 units in 1 s, so the
    // pose jumps straight to 1.6.
    EXPECT_NEAR(Flash(loop)->transform()->localPosition().x, 1.6, 1e-3);
}

TEST_F(DirectorTest, MutedAudioTracksPlayNothingAndMutingBelongsToOneDirector) {
    Names marksA, marksB;
    PlayableDirector* muted = MakeDirector(WrapMode::None, &marksA);
    PlayableDirector* loud = MakeDirector(WrapMode::None, &marksB);
    // Muting comes before Play, since the first sound starts inside Play itself.
    muted->SetAudioTracksMuted(true);
    muted->Play();
    Step(25);
    EXPECT_TRUE(sink.played.empty());
    EXPECT_EQ(marksA, (Names{"Begin", "Hit:3", "End"})) << "muting audio leaves the other tracks playing";
    EXPECT_TRUE(muted->IsTrackMuted(show->FindTrack("Sfx")));

    loud->Play();
    EXPECT_EQ(sink.played, Names{"Sounds/Shout"}) << "the same timeline on another director still sounds";
    loud->SetTrackMuted("Voice", true);
    EXPECT_EQ(sink.stoppedClips, Names{"Sounds/Shout"}) << "muting mid-play stops the track's sounds";
    // Voice is muted by now, but Whoosh at 0.1 s and Hum at 0.5 s belong to Sfx and still start.
    Step(12);  // 0.6 s
    EXPECT_EQ(sink.played, (Names{"Sounds/Shout", "Sounds/Whoosh", "Sounds/Hum"}));
    loud->SetTrackMuted("Sfx", true);
    EXPECT_TRUE(sink.live.empty());
    // An unknown track name is answered with false and is not an error.
    EXPECT_FALSE(loud->SetTrackMuted("NoSuchTrack", true));
}

TEST_F(DirectorTest, PauseHoldsTimeAndPlayWhilePlayingChangesNothing) {
    Names marks;
    PlayableDirector* d = MakeDirector(WrapMode::None, &marks);
    d->Play();
    Step(6);
    d->Play();
    EXPECT_NEAR(d->time(), 0.3, 1e-4) << "Play on a playing director does not restart it";
    d->Pause();
    EXPECT_EQ(d->state(), PlayState::Paused);
    // Ten steps are 0.5 s. Had the clock kept running from 0.3 s, it would have passed the Hit at
    // 0.5 s.
    Step(10);
    EXPECT_NEAR(d->time(), 0.3, 1e-4);
    EXPECT_EQ(marks, Names{"Begin"});
    d->Resume();
    // Four steps from 0.3 s reach 0.5 s exactly, so the Hit shows that the clock went on from
    // where it was paused.
    Step(4);
    EXPECT_EQ(marks, (Names{"Begin", "Hit:3"}));
}

TEST_F(DirectorTest, DirectorFromContentPlaysOnAwakeAndSwitchesTimelines) {
    auto* tpl = Resources::Load<Template>("engine/Templates/ShowFx");
    ASSERT_NE(tpl, nullptr);
    GameObject* fx = Instantiate(tpl);
    auto* d = fx->GetComponent<PlayableDirector>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->playableAsset(), show);
    EXPECT_EQ(d->wrapMode, WrapMode::None);
    // The director is already playing when Instantiate returns, with no frame in between. A
    // listener added afterwards misses the first Begin, which is why signals are only checked on
    // the second run.
    EXPECT_TRUE(d->IsPlaying());
    EXPECT_EQ(sink.played, Names{"Sounds/Shout"});
    Step(20);
    EXPECT_EQ(d->state(), PlayState::Stopped);

    // Switching the asset plays the new one from its start.
    Names marks;
    d->signal.Add([&](const std::string& n, const std::string&) { marks.push_back(n); });
    d->Play(show);
    EXPECT_EQ(marks, Names{"Begin"});
    // Playing no timeline stops the director and leaves it without an asset.
    d->Play(nullptr);
    EXPECT_EQ(d->state(), PlayState::Stopped);
    EXPECT_EQ(d->playableAsset(), nullptr);
}

}  // namespace
}  // namespace quill::test

// Timeline audio tracks go through the sources of the objects they are bound to.
#include <gtest/gtest.h>

#include <map>

#include "engine/anim/IAudioSink.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineTest.h"

namespace quill {
namespace {

// Checks which voices timeline audio tracks start, stop and silence. A recording backend stands in
// for real output and keeps an entry for each voice, updated in place by later volume changes and
// stops. The fixture installs that backend and loads the assets before a test builds a director.
// The tests then step frames and read the recorded entries back.
class Voices final : public IAudioBackend {
public:
    struct Voice {
        const AudioClip* clip;
        float volume;
        bool loop;
        bool stopped = false;
    };
    VoiceId Play(const AudioClip& c, float volume, bool loop) override {
        // The id is raised before use, so the first voice is number 1, which is why the tests read
        // all[1] and all[2].
        all[++last] = {&c, volume, loop};
        return last;
    }
    // at() throws for an id that Play never gave out, where operator[] would quietly add an entry.
    void Stop(VoiceId v) override { all.at(v).stopped = true; }
    void SetVolume(VoiceId v, float volume) override { all.at(v).volume = volume; }
    bool Audible() const override { return true; }
    // Stopped voices stay in the map, so its size counts the voices ever started.
    std::map<VoiceId, Voice> all;
    VoiceId last = 0;
};

class TimelineAudioTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Cleared first, so the sink under test is the one that registration puts in place.
        IAudioSink::SetCurrent(nullptr);
        RegisterEngineTypes();  // installs the audio module's sink
        Audio::SetBackend(&voices);
        Audio::SetSoundMuted(false);
        sting = Resources::Load<TimelineAsset>("audio/Sting");
        ASSERT_NE(sting, nullptr);
        chime = Resources::Load<AudioClip>("audio/Chime");
    }
    void TearDown() override {
        EngineTest::TearDown();
        Audio::SetSoundMuted(false);
        // The backend is a member of the fixture, so the pointer must go before the fixture does.
        Audio::SetBackend(nullptr);
    }
    PlayableDirector* Director(bool withSource) {
        GameObject* go = GameObject::Create("Effect");
        if (withSource) {
            source = go->AddComponent<AudioSource>();
            source->SetVolume(0.8f);
        }
        auto* d = go->AddComponent<PlayableDirector>();
        d->playOnAwake = false;
        d->wrapMode = PlayableDirector::WrapMode::None;
        d->SetPlayableAsset(sting);
        return d;
    }
    Voices voices;
    const TimelineAsset* sting = nullptr;
    AudioClip* chime = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(TimelineAudioTest, TracksPlayThroughTheBoundSourceAndFollowItsMute) {
    PlayableDirector* d = Director(true);
    // With the bed muted, the sting is the only voice to expect.
    d->SetTrackMuted("Bed", true);
    d->Play();
    Frames(3);  // 0.05 s: the clip starts at 0.1
    EXPECT_TRUE(voices.all.empty());
    // Seven frames come to about 0.117 s, just past the clip's start.
    Frames(4);
    ASSERT_EQ(voices.all.size(), 1u);
    EXPECT_EQ(voices.all[1].clip, chime);
    // The source's own 0.8 is scaled by a further 0.5, giving 0.4.
    EXPECT_FLOAT_EQ(voices.all[1].volume, 0.8f * 0.5f);

    source->SetMute(true);
    EXPECT_EQ(voices.all[1].volume, 0.0f);
    d->Stop();
    EXPECT_TRUE(voices.all[1].stopped);
}

TEST_F(TimelineAudioTest, UnboundSoundsUseTheSharedSourceUnderTheSoundSwitch) {
    PlayableDirector* d = Director(false);
    d->Play();
    Frames(7);
    ASSERT_EQ(voices.all.size(), 2u);  // the looping bed at 0, the sting at 0.1
    EXPECT_TRUE(voices.all[1].loop);
    Audio::SetSoundMuted(true);
    EXPECT_EQ(voices.all[1].volume, 0.0f);
    EXPECT_EQ(voices.all[2].volume, 0.0f);
    EXPECT_NE(GameObject::Find("Timeline Audio"), nullptr);

    d->SetAudioTracksMuted(true);  // stops what the tracks play
    EXPECT_TRUE(voices.all[1].stopped);
    EXPECT_TRUE(voices.all[2].stopped);
}

}  // namespace
}  // namespace quill

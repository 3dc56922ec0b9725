/*
 * Tests what audio sources ask of the playback device, using a backend that makes no sound and
 * only keeps a record. A source's Play, PlayOneShot, volume, mute and Stop calls go through the
 * shared Audio state to the current backend, and the tests then read the recorded voices. Voice
 * ids count up from 1 for each backend, so voices[1] is the first sound started in a test. Frames
 * move the sources' own clocks, which decide when a clip has ended, as the backend never reports
 * that.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/assets/ContentReader.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "tests/support/EngineTest.h"

namespace quill {
namespace {

// Remembers every voice and what was last asked of it.
class RecordingBackend final : public IAudioBackend {
public:
    // A record is kept after its voice is stopped, so tests can still read its last volume and see
    // that it was stopped.
    struct Voice {
        const AudioClip* clip;
        float volume;
        bool loop;
        bool stopped = false;
    };
    VoiceId Play(const AudioClip& clip, float volume, bool loop) override {
        // The id is raised before it is used, so ids start at 1 and follow the order in which
        // sounds were started.
        voices[++last] = {&clip, volume, loop};
        return last;
    }
    void Stop(VoiceId v) override {
        // The id is looked up first because indexing the map would create a voice for an unknown
        // id and hide the mistake; such a call is counted instead.
        if (voices.count(v)) voices[v].stopped = true;
        else strayCalls++;
    }
    void SetVolume(VoiceId v, float volume) override {
        if (voices.count(v)) voices[v].volume = volume;
        else strayCalls++;
    }
    bool Audible() const override { return true; }
    std::map<VoiceId, Voice> voices;
    VoiceId last = 0;
    int strayCalls = 0;  // calls about voices this backend never made
};

// The backend and both mute switches are global to Audio. They are set before each test and put
// back afterwards, and the pointer is cleared because the backend is a member that goes away with
// the fixture.
class AudioSourceTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterEngineTypes();
        Audio::SetBackend(&backend);
        Audio::SetMusicMuted(false);
        Audio::SetSoundMuted(false);
        tone.layers = {{{AudioClip::Wave::Sine, 440, 0, 0.5f, 0.5f, 0, 0}}};
        // The clip is assembled by hand and not read from content, so its length has to be set to
        // match the 0.5 s tone.
        tone.length = 0.5f;
    }
    void TearDown() override {
        EngineTest::TearDown();
        Audio::SetMusicMuted(false);
        Audio::SetSoundMuted(false);
        Audio::SetBackend(nullptr);
    }
    // Creates one more active speaker on the shared tone. The `music` flag decides which of the
    // two global switches silences it.
    AudioSource* MakeSource(bool music = false) {
        auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        s->clip = &tone;
        s->music = music;
        return s;
    }
    RecordingBackend backend;
    AudioClip tone;
};

TEST_F(AudioSourceTest, PlaysToTheEndOfItsClipOrLoops) {
    AudioSource* once = MakeSource();
    AudioSource* looped = MakeSource();
    looped->SetLoop(true);
    once->SetVolume(0.8f);
    once->Play();
    looped->Play();
    ASSERT_EQ(backend.voices.size(), 2u);
    EXPECT_FLOAT_EQ(backend.voices[1].volume, 0.8f);
    EXPECT_FALSE(backend.voices[1].loop);
    EXPECT_TRUE(backend.voices[2].loop);

    Frames(29);  // 0.483 s of 0.5
    EXPECT_TRUE(once->isPlaying());
    // 31 frames of 1/60 s make 0.517 s. That is past the clip's 0.5 s, so the single play ends and
    // the loop is 0.017 s into its second pass.
    Frames(2);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looped->isPlaying());
    EXPECT_NEAR(looped->time(), 31 / 60.0f - 0.5f, 1e-4f);  // wrapped round

    looped->Stop();
    EXPECT_FALSE(looped->isPlaying());
    EXPECT_TRUE(backend.voices[2].stopped);
}

// Mute sends volume 0 to the running voice while the source remembers its own 0.6, so unmuting
// restores it without starting the clip again.
TEST_F(AudioSourceTest, MutingSilencesWithoutStopping) {
    AudioSource* s = MakeSource();
    s->SetVolume(0.6f);
    s->Play();
    s->SetMute(true);
    EXPECT_EQ(backend.voices[1].volume, 0.0f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FALSE(backend.voices[1].stopped);
    s->SetMute(false);
    EXPECT_FLOAT_EQ(backend.voices[1].volume, 0.6f);
}

TEST_F(AudioSourceTest, MusicAndSoundSwitchesEachReachOnlyTheirOwnSources) {
    AudioSource* music = MakeSource(true);
    AudioSource* sound = MakeSource(false);
    music->Play();
    sound->Play();
    // A one-shot gets a voice of its own, the third here, with its own volume of 0.5. It follows
    // the switch of the source it was played on.
    sound->PlayOneShot(&tone, 0.5f);

    Audio::SetMusicMuted(true);
    EXPECT_EQ(backend.voices[1].volume, 0.0f);
    EXPECT_EQ(backend.voices[2].volume, 1.0f);
    EXPECT_EQ(backend.voices[3].volume, 0.5f);

    Audio::SetSoundMuted(true);
    EXPECT_EQ(backend.voices[2].volume, 0.0f);
    EXPECT_EQ(backend.voices[3].volume, 0.0f);

    // A source started while its switch is off starts silent.
    AudioSource* late = MakeSource(true);
    // The muted source still gets a voice, only at volume 0. That is what allows the switch to
    // bring it up to 1.0 further down.
    late->Play();
    EXPECT_EQ(backend.voices[4].volume, 0.0f);

    Audio::SetMusicMuted(false);
    Audio::SetSoundMuted(false);
    EXPECT_EQ(backend.voices[1].volume, 1.0f);
    EXPECT_EQ(backend.voices[3].volume, 0.5f);
    EXPECT_EQ(backend.voices[4].volume, 1.0f);
}

TEST_F(AudioSourceTest, StopEndsOneShotsAndLeavingTheSceneStopsEverything) {
    AudioSource* s = MakeSource();
    s->Play();
    s->PlayOneShot(&tone);
    // One call ends both the main voice and the one-shot.
    s->Stop();
    EXPECT_TRUE(backend.voices[1].stopped);
    EXPECT_TRUE(backend.voices[2].stopped);

    AudioSource* hidden = MakeSource();
    hidden->Play();
    hidden->gameObject()->SetActive(false);
    EXPECT_TRUE(backend.voices[3].stopped);
    EXPECT_FALSE(hidden->isPlaying());
    hidden->Play();  // an inactive source is never timed out, so it does not start
    hidden->PlayOneShot(&tone);
    EXPECT_FALSE(hidden->isPlaying());
    // Neither call on the inactive source reached the backend, so the count stays at the three
    // voices made before.
    EXPECT_EQ(backend.voices.size(), 3u);

    AudioSource* gone = MakeSource();
    gone->Play();
    Destroy(gone->gameObject());
    // Destroy takes effect with the frame, so the voice is only checked after one has run.
    Frames(1);
    EXPECT_TRUE(backend.voices[4].stopped);
    // The list follows active sources and not playing ones: `s` was stopped but is still listed,
    // while the inactive and the destroyed source are gone.
    ASSERT_EQ(Audio::ActiveSources().size(), 1u);
    EXPECT_EQ(Audio::ActiveSources()[0], s);
}

TEST_F(AudioSourceTest, ANewBackendTakesOverLoopsAndIsNeverAskedAboutOldVoices) {
    AudioSource* music = MakeSource(true);
    music->SetLoop(true);
    music->Play();
    AudioSource* sound = MakeSource();
    sound->Play();
    // Six frames move the clocks to 0.1 s, so a music time of 0 after the switch proves that the
    // loop began again.
    Frames(6);

    RecordingBackend next;
    Audio::SetBackend(&next);
    ASSERT_EQ(next.voices.size(), 1u);  // the loop starts over on the new device
    EXPECT_EQ(next.voices[1].clip, &tone);
    EXPECT_TRUE(next.voices[1].loop);
    EXPECT_EQ(music->time(), 0.0f);
    EXPECT_TRUE(sound->isPlaying());  // keeps its time, silently

    music->SetVolume(0.3f);
    // The sound's old voice had id 2, and the new backend has made only voice 1. Passing the old
    // id on would be counted as a stray call, here and in the Stop below.
    sound->SetVolume(0.3f);
    sound->Stop();
    music->Stop();
    EXPECT_EQ(next.strayCalls, 0);
    EXPECT_TRUE(next.voices[1].stopped);
    EXPECT_FLOAT_EQ(next.voices[1].volume, 0.3f);

    music->Play();
    // The music is playing as voice 2 of `next` when the backend changes back. `next` is also a
    // local, so Audio has to let go of it before the test ends.
    Audio::SetBackend(&backend);
    music->Stop();
    EXPECT_EQ(backend.strayCalls, 0);
    EXPECT_FALSE(next.voices[2].stopped) << "went with its backend; nobody asks it again";
}

TEST_F(AudioSourceTest, SceneSourcePlaysOnAwakeWithItsContentSettings) {
    // With the audio folder as the content path, the scene and the clip are found by their short
    // names, Radio and Chime.
    Paths::SetContentPath(contentDir + "/audio");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Radio"));
    EXPECT_EQ(ContentDiagnostics::Count(), 0);
    auto* s = GameObject::Find("Radio")->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(s->music);
    ASSERT_EQ(backend.voices.size(), 1u);
    // Compares pointers: the clip the scene refers to and the one loaded by name must be the same
    // object, not two equal copies.
    EXPECT_EQ(backend.voices[1].clip, Resources::Load<AudioClip>("Chime"));
    EXPECT_FLOAT_EQ(backend.voices[1].volume, 0.5f);
    EXPECT_TRUE(backend.voices[1].loop);
}

}  // namespace
}  // namespace quill

/*
 * Checks the SDL audio backend at its two ends: the WAV bytes it makes from a clip, and the
 * channels SDL_mixer really plays. Clips come from Tone(), which synthesises a sine, or from files
 * written to a temporary content folder. The mixer tests share a fixture that opens the backend on
 * SDL's dummy driver, so no sound device is needed. They start voices through the backend but read
 * the outcome from SDL_mixer itself, so wrong bookkeeping in the backend cannot hide.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/platform/Files.h"
#include "tests/support/EngineTest.h"

namespace quill {
namespace {

// Sets the clip's length to that of its single layer, as the two are separate fields.
AudioClip Tone(float seconds, int rate = 22050) {
    AudioClip c;
    c.sampleRate = rate;
    c.layers = {{{AudioClip::Wave::Sine, 440, 0, seconds, 0.5f, 0.01f, 0.01f}}};
    c.length = seconds;
    return c;
}

TEST(AppAudioWav, SynthesisedClipDecodesToItsOwnSamples) {
    AudioClip clip = Tone(0.25f, 11025);
    std::vector<unsigned char> wav = SdlAudioBackend::WavBytes(clip);
    SDL_AudioSpec format{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    // The 1 makes SDL close the stream it reads from. That stream only points into `wav`, which
    // must live until the call returns; `buf` is SDL's own memory and goes back through
    // SDL_FreeWAV.
    ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &format, &buf, &len),
              nullptr)
        << SDL_GetError();
    EXPECT_EQ(format.freq, 11025);
    EXPECT_EQ(format.channels, 1);
    EXPECT_EQ(format.format, AUDIO_S16LSB);
    const auto& samples = clip.Samples();
    // Two bytes for each mono 16-bit sample. This has to be an ASSERT, because the memcpy below
    // writes `len` bytes into a vector of that many samples.
    ASSERT_EQ(len, samples.size() * 2);
    std::vector<int16_t> decoded(samples.size());
    std::memcpy(decoded.data(), buf, len);  // little-endian host, as the header says
    EXPECT_EQ(decoded, samples);
    SDL_FreeWAV(buf);
}

// The mixer on SDL's dummy device: it plays in real time with nobody listening.
class AppAudioMixer : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Set before the backend opens, since SDL picks its driver when audio is initialised.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        std::string error;
        backend = SdlAudioBackend::Open(error);
        ASSERT_NE(backend, nullptr) << error;
    }
    void TearDown() override {
        // The backend goes first, while SDL is still up for it to close its device. The hint is
        // cleared last so that it does not reach other tests.
        backend.reset();
        SDL_Quit();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        EngineTest::TearDown();
    }
    // Channels playing, with their volume.
    static std::vector<int> PlayingVolumes() {
        std::vector<int> v;
        // Passing -1 asks without changing: here for the number of channels, below for a channel's
        // volume.
        for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
            if (Mix_Playing(ch)) v.push_back(Mix_Volume(ch, -1));
        return v;
    }
    std::unique_ptr<SdlAudioBackend> backend;
};

TEST_F(AppAudioMixer, VoicesPlayAtTheirVolumeAndStopOneByOne) {
    AudioClip music = Tone(2.0f), hit = Tone(1.5f);
    VoiceId a = backend->Play(music, 0.5f, true);
    VoiceId b = backend->Play(hit, 1.0f, false);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    auto vols = PlayingVolumes();
    // Sorted because the channel each voice gets is not part of the check. Half of MIX_MAX_VOLUME,
    // 128, is 64.
    std::sort(vols.begin(), vols.end());
    EXPECT_EQ(vols, (std::vector<int>{64, MIX_MAX_VOLUME}));

    backend->SetVolume(a, 0);
    backend->Stop(b);
    EXPECT_EQ(PlayingVolumes(), std::vector<int>{0});  // muted, still playing
    backend->Stop(b);                                   // already stopped: nothing else is touched
    // A stale id must not reach another voice: if it did, the muted music would show a volume
    // above 0.
    backend->SetVolume(b, 1.0f);
    EXPECT_EQ(PlayingVolumes(), std::vector<int>{0});
    backend->Stop(a);
    EXPECT_TRUE(PlayingVolumes().empty());
}

TEST_F(AppAudioMixer, AClipThatChangedHandsIsDecodedAfresh) {
    AudioClip clip = Tone(1.0f);
    ASSERT_NE(backend->Play(clip, 1, false), 0u);
    Mix_Chunk* first = nullptr;
    for (int ch = 0; ch < Mix_AllocateChannels(-1) && !first; ++ch)
        if (Mix_Playing(ch)) first = Mix_GetChunk(ch);
    ASSERT_NE(first, nullptr);
    // Copied out now, because the chunk may be freed once the clip is decoded again.
    Uint32 firstLen = first->alen;

    // As if this clip had been freed and a different one made at the same address.
    clip = Tone(0.5f);
    // The assignment keeps the object's address, and dropping its backend data makes it look newly
    // built, so a cache that went by address alone would play the old sound.
    clip.backendData.reset();
    Mix_HaltChannel(-1);
    ASSERT_NE(backend->Play(clip, 1, false), 0u);
    Mix_Chunk* second = nullptr;
    for (int ch = 0; ch < Mix_AllocateChannels(-1) && !second; ++ch)
        if (Mix_Playing(ch)) second = Mix_GetChunk(ch);
    ASSERT_NE(second, nullptr);
    // A ratio holds whatever rate and format the mixer converts to: 0.5 s against 1 s is half the
    // bytes.
    EXPECT_NEAR(static_cast<double>(second->alen) / firstLen, 0.5, 0.01);
}

TEST_F(AppAudioMixer, RecordedFileClipsPlayFromTheContentFolder) {
    std::string dir = test::MakeTempDir("sounds");
    AudioClip source = Tone(0.3f);
    auto wav = SdlAudioBackend::WavBytes(source);
    // Built from iterators, so the zero bytes inside the WAV data are kept.
    ASSERT_TRUE(Files::WriteAllText(dir + "/Surf.wav", std::string(wav.begin(), wav.end())));
    Paths::SetContentPath(dir);
    AudioClip file;
    file.file = "Surf.wav";
    file.length = AudioClip::WavFileLength(dir + "/Surf.wav");
    EXPECT_NEAR(file.length, 0.3f, 1e-4f);
    EXPECT_NE(backend->Play(file, 1, false), 0u);
    EXPECT_EQ(PlayingVolumes().size(), 1u);

    AudioClip missing;
    missing.file = "Gone.wav";
    EXPECT_EQ(backend->Play(missing, 1, false), 0u);
    EXPECT_EQ(CountLog("Gone.wav"), 0) << "named by its resource path, which this clip lacks";
    EXPECT_EQ(CountLog("cannot be played"), 1);

    // A file that is there but is no sound plays silence too, and is said once.
    ASSERT_TRUE(Files::WriteAllText(dir + "/Broken.wav", "RIFF, but nothing after it"));
    AudioClip broken;
    broken.file = "Broken.wav";
    EXPECT_EQ(backend->Play(broken, 1, false), 0u);
    EXPECT_EQ(CountLog("cannot be played"), 2);
    EXPECT_EQ(PlayingVolumes().size(), 1u) << "only the good clip sounds";
}

}  // namespace
}  // namespace quill

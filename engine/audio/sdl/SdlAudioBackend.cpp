/*
 * Plays clips on SDL_mixer channels. Play gets the clip's decoded chunk from ChunkFor, starts it
 * on a free channel and records a new voice id for that channel; Stop and SetVolume find the
 * channel again through ChannelOf. Ids are used instead of channel numbers because channels are
 * reused: once a newer sound takes a channel, the older id no longer matches and cannot disturb
 * it.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/sdl/SdlPlatform.h"

namespace quill {

namespace {
// Sizes both the mixer's channels and `channelVoice_`, which are indexed alike.
constexpr int kChannels = 32;

// Writes `v` little-endian at `at`, returning the position after it.
size_t PutLE(std::vector<unsigned char>& out, size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at++] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
    return at;
}
size_t PutTag(std::vector<unsigned char>& out, size_t at, const char* tag) {
    for (int i = 0; i < 4; ++i) out[at++] = static_cast<unsigned char>(tag[i]);
    return at;
}
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
    std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
    QuietAudioDriver();
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return nullptr;
        }
        b->initedSubsystem_ = true;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        // Undone here because the destructor returns early for a backend that never opened. A
        // subsystem that was already running is left alone.
        if (b->initedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        b->initedSubsystem_ = false;
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    // Filled only once the device is open; the destructor takes an empty list to mean there is
    // nothing to close.
    b->channelVoice_.assign(kChannels, 0);
    return b;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (channelVoice_.empty()) return;  // never opened
    // Teardown runs in reverse: channels stop reading the chunks, the chunks are freed, then the
    // device and the subsystem close.
    Mix_HaltChannel(-1);
    for (auto& [clip, e] : chunks_) Mix_FreeChunk(e.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    if (initedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<unsigned char> SdlAudioBackend::WavBytes(const AudioClip& clip) {
    const std::vector<int16_t>& s = clip.Samples();
    uint32_t dataBytes = static_cast<uint32_t>(s.size() * 2);
    uint32_t rate = static_cast<uint32_t>(clip.sampleRate);
    // The header takes 44 bytes: 12 for RIFF and WAVE, 24 for the format chunk and 8 for the data
    // chunk's tag and size.
    std::vector<unsigned char> out(44 + dataBytes);
    size_t at = PutTag(out, 0, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 bytes, hence 36 and not 44.
    at = PutLE(out, at, 36 + dataBytes, 4);
    at = PutTag(out, at, "WAVE");
    at = PutTag(out, at, "fmt ");
    at = PutLE(out, at, 16, 4);
    at = PutLE(out, at, 1, 2);  // PCM
    at = PutLE(out, at, 1, 2);  // mono
    at = PutLE(out, at, rate, 4);
    // Bytes per second, two per mono sample: 44100 at a rate of 22050. The next two fields are
    // bytes per frame and bits per sample.
    at = PutLE(out, at, rate * 2, 4);
    at = PutLE(out, at, 2, 2);
    at = PutLE(out, at, 16, 2);
    at = PutTag(out, at, "data");
    at = PutLE(out, at, dataBytes, 4);
    for (int16_t v : s) at = PutLE(out, at, static_cast<uint16_t>(v), 2);
    return out;
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
    auto it = chunks_.find(&clip);
    if (it != chunks_.end()) {
        // Chunks are keyed by address, so the token has to prove it is still the same clip. The
        // expiry test matters: an expired token locks to null, which would equal the null
        // backendData of a new clip at that address.
        if (!it->second.token.expired() && it->second.token.lock() == clip.backendData) return it->second.chunk;
        // The clip this chunk was made for is gone and another took its address.
        for (int ch = 0; ch < kChannels; ++ch)
            if (Mix_GetChunk(ch) == it->second.chunk) Mix_HaltChannel(ch);
        Mix_FreeChunk(it->second.chunk);
        chunks_.erase(it);
    }
    Mix_Chunk* chunk = nullptr;
    if (clip.IsSynthesised()) {
        std::vector<unsigned char> wav = WavBytes(clip);
        // The mixer decodes into memory of its own, so `wav` need only last through this call. The
        // final 1 makes it close the stream.
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    } else {
        chunk = Mix_LoadWAV(Paths::Join(Paths::ContentPath(), clip.file).c_str());
    }
    // A failure is not remembered, so the next Play tries, and warns, again.
    if (!chunk) {
        Log::Warning("sound \"" + clip.path + "\" cannot be played: " + Mix_GetError());
        return nullptr;
    }
    // Only the pointer's identity matters, not the 0 it holds. The map keeps a weak reference, so
    // the token expires with its last owner.
    if (!clip.backendData) clip.backendData = std::make_shared<int>(0);
    chunks_[&clip] = {clip.backendData, chunk};
    return chunk;
}

VoiceId SdlAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    // The first -1 asks for any free channel. The last argument counts repeats: -1 is endless, 0
    // plays once.
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return 0;  // every channel busy: the sound is dropped
    // A channel keeps the volume of its previous sound, so it is set on each play; 0.5 becomes 64
    // of MIX_MAX_VOLUME's 128.
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    VoiceId v = nextVoice_++;
    // Skips 0 when the counter wraps, since 0 means no voice.
    if (nextVoice_ == 0) nextVoice_ = 1;
    channelVoice_[static_cast<size_t>(ch)] = v;
    return v;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    if (!voice) return -1;
    // An id stays in its slot after the sound ends, so a match counts only while the channel is
    // still playing.
    for (int ch = 0; ch < kChannels; ++ch)
        if (channelVoice_[static_cast<size_t>(ch)] == voice) return Mix_Playing(ch) ? ch : -1;
    return -1;
}

void SdlAudioBackend::Stop(VoiceId voice) {
    int ch = ChannelOf(voice);
    if (ch >= 0) Mix_HaltChannel(ch);
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    int ch = ChannelOf(voice);
    if (ch >= 0) Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

}  // namespace quill

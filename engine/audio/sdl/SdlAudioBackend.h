#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace quill {

/// Plays clips through SDL_mixer. Every clip becomes one decoded chunk, kept while the clip lives.
class SdlAudioBackend final : public IAudioBackend {
public:
    /// Opens the sound device; null, with `error` saying why, when there is none.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
    ~SdlAudioBackend() override;

    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool Audible() const override { return true; }

    /// A synthesised clip as a WAV file in memory (what the mixer decodes).
    static std::vector<unsigned char> WavBytes(const AudioClip& clip);

private:
    SdlAudioBackend() = default;
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    int ChannelOf(VoiceId voice) const;

    struct Entry {
        std::weak_ptr<void> token;  // the clip's backendData; expired once the clip is gone
        Mix_Chunk* chunk = nullptr;
    };
    std::unordered_map<const AudioClip*, Entry> chunks_;
    std::vector<VoiceId> channelVoice_;
    VoiceId nextVoice_ = 1;
    bool initedSubsystem_ = false;
};

}  // namespace quill

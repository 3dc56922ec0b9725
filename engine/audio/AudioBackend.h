#pragma once
// What sounds are played with. The mixer backend (engine/audio/sdl) plays them on the sound
// device; the silent backend, used headless and when there is no device, plays nothing.
#include <cstdint>

namespace quill {

class AudioClip;

using VoiceId = uint32_t;  // 0: nothing is playing

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    /// Starts `clip` at `volume` (0..1), over and over with `loop`; 0 when it cannot play.
    virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
    /// Stops a voice; a voice that has already ended is ignored.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    /// True when sounds reach a device.
    virtual bool Audible() const = 0;
};

class SilentAudioBackend final : public IAudioBackend {
public:
    VoiceId Play(const AudioClip&, float, bool) override { return ++last_; }
    void Stop(VoiceId) override {}
    void SetVolume(VoiceId, float) override {}
    bool Audible() const override { return false; }

private:
    VoiceId last_ = 0;
};

}  // namespace quill

#pragma once
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace quill {

class AudioClip;

/// Plays a clip on an object. A muted source keeps playing silently, so music picks up where it
/// is when unmuted. `music` puts it under the music switch instead of the sound switch.
/// Playback is timed on the real-time clock, so isPlaying reads the same with or without a device.
class AudioSource : public Component {
public:
    AudioClip* clip = nullptr;
    bool playOnAwake = false;
    bool music = false;

    void Play();
    void Stop();
    /// Plays `c` once alongside whatever this source plays; Stop ends it too.
    void PlayOneShot(AudioClip* c, float volumeScale = 1);
    bool isPlaying() const { return playing_; }
    /// Seconds into the clip that Play started (wrapping when it loops).
    float time() const { return time_; }

    bool loop() const { return loop_; }
    /// Takes effect at the next Play.
    void SetLoop(bool l) { loop_ = l; }
    bool mute() const { return mute_; }
    void SetMute(bool m);
    float volume() const { return volume_; }
    void SetVolume(float v);
    /// Volume sent to the backend: 0 when this source or its switch is muted.
    float EffectiveVolume() const;
    /// Re-sends the volume of every voice (the switches changed).
    void RefreshVolume();

    const char* TypeName() const override { return "AudioSource"; }
    void Deserialize(const ContentReader& r) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    friend class Audio;
    void ForgetVoices();  // the backend changed; the old voices are gone with it
    struct Shot {
        VoiceId voice;
        float left;
        float scale;
    };
    VoiceId voice_ = 0;
    bool playing_ = false;
    bool playingLoop_ = false;
    float time_ = 0;
    float length_ = 0;
    bool loop_ = false;
    bool mute_ = false;
    float volume_ = 1;
    std::vector<Shot> shots_;
};

}  // namespace quill

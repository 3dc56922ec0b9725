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

    /// Starts `clip` from the beginning; nothing while the source is inactive or disabled.
    void Play();
    void Stop();
    /// Plays `c` once alongside whatever this source plays; Stop ends it too.
    void PlayOneShot(AudioClip* c, float volumeScale = 1) { PlayShot(c, volumeScale, false); }
    /// Like PlayOneShot, optionally looping, with an id that StopShot takes (0: nothing to stop).
    int PlayShot(AudioClip* c, float volumeScale, bool loop);
    void StopShot(int id);
    bool IsShotPlaying(int id) const;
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
    // The backend changed and the old voices went with it: a loop starts over on the new one,
    // anything else finishes its time silently.
    void MoveToBackend(IAudioBackend& backend);
    struct Shot {
        int id;
        VoiceId voice;
        AudioClip* clip;
        float left;  // seconds; infinite for a loop
        float scale;
        bool loop;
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
    int nextShot_ = 1;
};

}  // namespace quill

#pragma once
// Timeline audio tracks play through AudioSources: the one on the track's bound object when
// it has one (its mute and its music or sound switch apply), else a shared source of the audio
// module's own. So muting a source, or the sound switch, silences timelines too.
#include <string>
#include <unordered_map>

#include "engine/anim/IAudioSink.h"
#include "engine/core/Object.h"

namespace quill {

class AudioSource;

class TimelineAudioSink final : public IAudioSink {
public:
    int PlayClip(const std::string& clip, float volume, bool loop, GameObject* source) override;
    void StopClip(int id) override;
    /// Sounds started and not yet stopped or finished.
    int PlayingCount() const;

private:
    AudioSource* Fallback();
    struct Playing {
        Ref<AudioSource> source;
        int shot;
    };
    std::unordered_map<int, Playing> playing_;
    Ref<AudioSource> fallback_;
    int nextId_ = 1;
};

}  // namespace quill

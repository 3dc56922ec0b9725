#pragma once
// Where timeline audio tracks send their clips. The audio module installs the real one;
// with none installed timelines play silently. A muted track never reaches the sink.
#include <string>

namespace quill {

class GameObject;

class IAudioSink {
public:
    virtual ~IAudioSink() = default;
    /// Starts `clip` (a resource path) from `source`; returns an id for StopClip, 0 if nothing plays.
    virtual int PlayClip(const std::string& clip, float volume, bool loop, GameObject* source) = 0;
    virtual void StopClip(int id) = 0;

    static void SetCurrent(IAudioSink* sink);
    static IAudioSink* Current();
};

}  // namespace quill

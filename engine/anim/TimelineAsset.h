#pragma once
// A timeline as data: tracks of clips on one time line, played by a PlayableDirector.
//
//   {"type": "Timeline", "duration": 1.2,
//    "tracks": [
//      {"type": "Activation", "name": "Fx", "target": "Fx", "clips": [{"start": 0, "duration": 1}],
//       "postPlayback": "Inactive"},
//      {"type": "Animation", "name": "Body", "target": "Body", "clips": [{"start": 0, "clip":
//      "Anim/Pulse"}]},
//      {"type": "Signal", "name": "Marks", "markers": [{"time": 0.5, "name": "Hit", "param": ""}]},
//      {"type": "Audio", "name": "Sfx", "muted": false,
//       "clips": [{"start": 0.1, "clip": "Sounds/Hit", "volume": 1, "duration": 0.5, "loop": false}]}]}
//
// "target" is an object path from the director's object (empty: that object). "duration"
// defaults to the end of the last clip or marker.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/Asset.h"

namespace quill {

class TimelineAsset : public Asset {
public:
    enum class TrackType { Activation, Animation, Signal, Audio };
    enum class PostPlayback { LeaveAsIs, Active, Inactive, Revert };
    struct Clip {
        double start = 0;
        double duration = 0;  // 0 for an audio clip: plays to its own end
        const AnimationClip* animation = nullptr;
        std::string audio;
        float volume = 1;
        bool loop = false;
        double End() const { return start + duration; }
    };
    struct Marker {
        double time = 0;
        std::string name;
        std::string param;
    };
    struct Track {
        TrackType type = TrackType::Activation;
        std::string name;
        std::string target;
        bool muted = false;
        PostPlayback postPlayback = PostPlayback::LeaveAsIs;
        std::vector<Clip> clips;      // sorted by start
        std::vector<Marker> markers;  // sorted by time
    };

    const char* TypeName() const override { return "Timeline"; }
    bool Deserialize(const ContentReader& r) override;

    double duration = 0;
    std::vector<Track> tracks;

    int FindTrack(const std::string& name) const;

private:
    std::vector<std::unique_ptr<AnimationClip>> inlineClips_;
};

}  // namespace quill

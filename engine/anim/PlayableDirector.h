#pragma once
// Plays a TimelineAsset on its object: activation, animation, signal and audio tracks on
// one clock. At the end the wrap mode decides: Hold stays on the last frame (still playing),
// Loop starts over, None stops and rewinds.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"

namespace quill {

class GameObject;
class TimelineAsset;

class PlayableDirector : public Component {
public:
    enum class WrapMode { Hold, Loop, None };
    enum class PlayState { Stopped, Playing, Paused };

    const char* TypeName() const override { return "PlayableDirector"; }
    void Deserialize(const ContentReader& r) override;

    /// Starts from the initial time when stopped, resumes when paused, nothing when playing.
    void Play();
    /// Switches to `asset` (stopping the current one) and plays it from the start.
    void Play(const TimelineAsset* asset);
    void Pause();
    void Resume();
    /// Stops, rewinds to 0, stops its sounds and applies each activation track's post-playback state.
    void Stop();
    /// Applies the tracks at the current time without advancing.
    void Evaluate();

    const TimelineAsset* playableAsset() const { return asset_; }
    void SetPlayableAsset(const TimelineAsset* asset);
    double time() const { return time_; }
    void SetTime(double t);
    double duration() const;
    PlayState state() const { return state_; }
    bool IsPlaying() const { return state_ == PlayState::Playing; }

    WrapMode wrapMode = WrapMode::Hold;
    bool playOnAwake = true;
    bool unscaledTime = false;
    double initialTime = 0;

    /// Muting is per director, so one effect can be silenced without touching every user of
    /// the same timeline. A muted audio track plays nothing; muting it mid-play stops its sounds.
    bool SetTrackMuted(const std::string& trackName, bool muted);
    bool SetTrackMuted(int trackIndex, bool muted);
    bool IsTrackMuted(int trackIndex) const;
    /// Mutes or unmutes every audio track of the current timeline.
    void SetAudioTracksMuted(bool muted);
    /// Binds a track to another object than its "target" path names.
    void SetBinding(const std::string& trackName, GameObject* target);

    Delegate<void(PlayableDirector*)> played, paused, stopped;
    /// Markers of signal tracks: name and parameter.
    Delegate<void(const std::string&, const std::string&)> signal;

    /// Advances by `dt` seconds; the frame loop calls this while playing.
    void Tick(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Whether the timeline only poses objects: no signals, sounds or objects switched on and off.
    bool OnlyPoses() const;
    struct Sound {
        int track;
        int clip;
        int id;
    };
    GameObject* Bound(int track);
    void Process(double from, double to);
    void ApplyState(double t);
    void StopSounds(int track = -1);

    const TimelineAsset* asset_ = nullptr;
    double time_ = 0;
    PlayState state_ = PlayState::Stopped;
    std::map<int, bool> mutes_;  // per track of the current asset
    std::map<std::string, Ref<GameObject>> bindings_;
    std::vector<Sound> sounds_;
    std::vector<std::pair<Ref<GameObject>, bool>> activeBeforePlay_;
    bool enabledOnce_ = false;
};

}  // namespace quill

/*
 * Moves a clock over a timeline and turns each step into object state, sounds and signals. Play
 * and Tick hand a time window to Process, which first has ApplyState bring activation and
 * animation tracks to the new time, then ends or starts audio clips and fires the markers the
 * window crossed. Evaluate uses ApplyState alone. Callbacks may destroy the director or swap its
 * timeline, so Play, Process and Tick check a Ref to themselves and the asset they began with
 * before going on.
 */
#include "engine/anim/PlayableDirector.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/IAudioSink.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/assets/ContentReader.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace quill {

namespace {
constexpr double kEps = Time::kTolerance;
using TT = TimelineAsset::TrackType;
}  // namespace

void PlayableDirector::Deserialize(const ContentReader& r) {
    if (r.Has("timeline")) SetPlayableAsset(r.GetAsset<TimelineAsset>("timeline"));
    wrapMode = static_cast<WrapMode>(r.GetEnum("wrapMode", 0, {{"Hold", 0}, {"Loop", 1}, {"None", 2}}));
    playOnAwake = r.GetBool("playOnAwake", true);
    unscaledTime = r.GetEnum("updateMode", 0, {{"GameTime", 0}, {"UnscaledGameTime", 1}}) == 1;
    initialTime = r.GetFloat("initialTime", 0);
}

void PlayableDirector::OnEnable() {
    AnimationSystem::Add(this);
    // Only the first enable honours playOnAwake. Time and state survive a disable, so a director
    // that was playing goes on from where it was instead of starting over.
    if (!enabledOnce_) {
        enabledOnce_ = true;
        if (playOnAwake && asset_) Play();
    }
}

void PlayableDirector::OnDisable() {
    AnimationSystem::Remove(this);
    StopSounds();
}

double PlayableDirector::duration() const {
    return asset_ ? asset_->duration : 0;
}

// Moves the clock only: poses follow at the next Evaluate or processed Tick, and markers jumped
// over do not fire.
void PlayableDirector::SetTime(double t) {
    time_ = std::clamp(t, 0.0, duration());
}

void PlayableDirector::SetPlayableAsset(const TimelineAsset* asset) {
    if (asset == asset_) return;
    // Stop still needs the old asset to find its tracks and bound objects, so it comes before the
    // switch. Mutes are keyed by track index and mean nothing for another asset; bindings go by
    // track name and are kept.
    Stop();
    asset_ = asset;
    mutes_.clear();
    activeBeforePlay_.clear();
}

// Tries a live binding first, then the target path, with an empty path meaning the director's own
// object. A binding set to null counts as none, and null is returned when the path leads nowhere.
// Needs a set asset and a valid index.
GameObject* PlayableDirector::Bound(int track) {
    const auto& t = asset_->tracks[track];
    if (auto it = bindings_.find(t.name); it != bindings_.end() && it->second) return it->second.Get();
    if (t.target.empty()) return gameObject();
    Transform* tr = transform()->Find(t.target);
    return tr ? tr->gameObject() : nullptr;
}

void PlayableDirector::SetBinding(const std::string& trackName, GameObject* target) {
    bindings_[trackName].Reset(target);
}

bool PlayableDirector::IsTrackMuted(int i) const {
    if (!asset_ || i < 0 || i >= static_cast<int>(asset_->tracks.size())) return false;
    auto it = mutes_.find(i);
    // The director's own setting wins over the asset's flag, in both directions.
    return it != mutes_.end() ? it->second : asset_->tracks[i].muted;
}

bool PlayableDirector::SetTrackMuted(int i, bool muted) {
    if (!asset_ || i < 0 || i >= static_cast<int>(asset_->tracks.size())) return false;
    mutes_[i] = muted;
    if (muted) StopSounds(i);
    return true;
}

bool PlayableDirector::SetTrackMuted(const std::string& trackName, bool muted) {
    return asset_ && SetTrackMuted(asset_->FindTrack(trackName), muted);
}

void PlayableDirector::SetAudioTracksMuted(bool muted) {
    if (!asset_) return;
    for (size_t i = 0; i < asset_->tracks.size(); ++i)
        if (asset_->tracks[i].type == TT::Audio) SetTrackMuted(static_cast<int>(i), muted);
}

void PlayableDirector::Play() {
    if (!asset_ || state_ == PlayState::Playing) return;
    if (state_ == PlayState::Paused) {
        Resume();
        return;
    }
    time_ = std::clamp(initialTime, 0.0, duration());
    state_ = PlayState::Playing;
    // Taken before anything below can switch objects, so that Stop can put Revert tracks back.
    activeBeforePlay_.clear();
    for (size_t i = 0; i < asset_->tracks.size(); ++i)
        if (asset_->tracks[i].type == TT::Activation)
            if (GameObject* go = Bound(static_cast<int>(i)))
                activeBeforePlay_.emplace_back(go, go->activeSelf());
    Ref<PlayableDirector> self(this);
    const TimelineAsset* asset = asset_;
    played.Invoke(this);
    if (!self || asset_ != asset || state_ != PlayState::Playing) return;
    // A start at 0 uses -1 as the window's open end, so a marker at 0 fires. A later start gives
    // an empty window: state is applied, but no signal or sound goes out.
    Process(time_ > 0 ? time_ : -1, time_);
}

void PlayableDirector::Play(const TimelineAsset* asset) {
    // SetPlayableAsset returns early for the same asset, so this explicit stop is what makes a
    // replay begin anew.
    Stop();
    SetPlayableAsset(asset);
    Play();
}

void PlayableDirector::Pause() {
    if (state_ != PlayState::Playing) return;
    state_ = PlayState::Paused;
    StopSounds();
    paused.Invoke(this);
}

void PlayableDirector::Resume() {
    if (state_ == PlayState::Paused) state_ = PlayState::Playing;
}

void PlayableDirector::Stop() {
    if (state_ == PlayState::Stopped) return;
    StopSounds();
    state_ = PlayState::Stopped;
    if (asset_) {
        using PP = TimelineAsset::PostPlayback;
        for (size_t i = 0; i < asset_->tracks.size(); ++i) {
            const auto& t = asset_->tracks[i];
            if (t.type != TT::Activation || t.postPlayback == PP::LeaveAsIs) continue;
            GameObject* go = Bound(static_cast<int>(i));
            if (!go) continue;
            if (t.postPlayback == PP::Active)
                go->SetActive(true);
            else if (t.postPlayback == PP::Inactive)
                go->SetActive(false);
            else
                for (auto& [obj, was] : activeBeforePlay_)
                    if (obj.Get() == go) go->SetActive(was);
        }
    }
    time_ = 0;
    stopped.Invoke(this);
}

void PlayableDirector::Evaluate() {
    if (asset_) ApplyState(time_);
}

void PlayableDirector::StopSounds(int track) {
    IAudioSink* sink = IAudioSink::Current();
    std::erase_if(sounds_, [&](const Sound& s) {
        if (track >= 0 && s.track != track) return false;
        if (sink) sink->StopClip(s.id);
        return true;
    });
}

void PlayableDirector::ApplyState(double t) {
    const double D = duration();
    for (size_t i = 0; i < asset_->tracks.size(); ++i) {
        const auto& tr = asset_->tracks[i];
        if (IsTrackMuted(static_cast<int>(i))) continue;
        if (tr.type == TT::Activation) {
            GameObject* go = Bound(static_cast<int>(i));
            if (!go) continue;
            bool on = false;
            // With a timeline of 1.2 seconds, a clip from 0 to 1 is off at 1.2, while one ending
            // at 1.2 is still on.
            for (const auto& c : tr.clips)
                // A clip running to the very end stays on while the director holds that frame.
                if (t >= c.start - kEps && (t < c.End() - kEps || (t >= D - kEps && c.End() >= D - kEps)))
                    on = true;
            if (go->activeSelf() != on) go->SetActive(on);
        } else if (tr.type == TT::Animation) {
            GameObject* go = Bound(static_cast<int>(i));
            if (!go) continue;
            const TimelineAsset::Clip* last = nullptr;
            // Clips are sorted by start, so the last match is the latest started; before the first
            // one the object is left alone.
            for (const auto& c : tr.clips)
                if (t >= c.start - kEps) last = &c;
            if (!last) continue;
            double local = std::max(0.0, t - last->start);
            // Past its end a clip holds the pose it had there: start 0.5, duration 1 and t = 2
            // give 1.5, cut to 1. A duration of 0 sets no limit.
            if (last->duration > 0) local = std::min(local, last->duration);
            last->animation->Sample(go, last->animation->LocalTime(local));
        }
    }
}

// The window excludes its start and includes its end, with marks placed kEps early to absorb
// rounding. A marker at 0.5 fires on the step from 0.4 to 0.5, as its mark is just under 0.5, and
// not on the next step, which begins at 0.5.
void PlayableDirector::Process(double from, double to) {
    Ref<PlayableDirector> self(this);
    const TimelineAsset* asset = asset_;
    ApplyState(to);
    if (!self || asset_ != asset) return;

    IAudioSink* sink = IAudioSink::Current();
    std::vector<const TimelineAsset::Marker*> due;
    for (size_t i = 0; i < asset->tracks.size(); ++i) {
        const auto& tr = asset->tracks[i];
        const int ti = static_cast<int>(i);
        if (IsTrackMuted(ti)) continue;
        if (tr.type == TT::Signal) {
            for (const auto& m : tr.markers)
                if (double mark = m.time - kEps; mark > from && mark <= to) due.push_back(&m);
        } else if (tr.type == TT::Audio) {
            for (size_t j = 0; j < tr.clips.size(); ++j) {
                const auto& c = tr.clips[j];
                const int cj = static_cast<int>(j);
                if (c.duration > 0 && to >= c.End() - kEps)  // its span is over
                    std::erase_if(sounds_, [&](const Sound& s) {
                        if (s.track != ti || s.clip != cj) return false;
                        if (sink) sink->StopClip(s.id);
                        return true;
                    });
                double mark = c.start - kEps;
                if (!(mark > from && mark <= to) || !sink) continue;
                if (c.duration > 0 && to >= c.End() - kEps) continue;  // skipped over entirely
                if (int id = sink->PlayClip(c.audio, c.volume, c.loop, Bound(ti)))
                    sounds_.push_back({ti, cj, id});
            }
        }
    }
    // Markers were gathered track by track; sorting puts them in time order, and equal times keep
    // track order.
    std::stable_sort(due.begin(), due.end(), [](auto* a, auto* b) { return a->time < b->time; });
    for (const auto* m : due) {
        signal.Invoke(m->name, m->param);
        if (!self || asset_ != asset) return;
    }
}

// Curves on the Active property switch objects on and off, so they count as more than a pose.
// Needs a set asset.
bool PlayableDirector::OnlyPoses() const {
    for (const auto& tr : asset_->tracks) {
        if (tr.type != TT::Animation) return false;
        for (const auto& c : tr.clips)
            if (c.animation)
                for (const auto& curve : c.animation->curves)
                    if (curve.property == AnimationClip::Property::Active) return false;
    }
    return true;
}

void PlayableDirector::Tick(float dt) {
    if (state_ != PlayState::Playing || !asset_) return;
    const double D = duration();
    if (wrapMode == WrapMode::Hold && time_ >= D) return;  // holding the last frame
    // A timeline that plays once is a presentation; a looping one is ambient (waves, swell).
    if (wrapMode != WrapMode::Loop && dt != 0) World::Instance().NoteActivity();
    Ref<PlayableDirector> self(this);
    const TimelineAsset* asset = asset_;
    // Unseen, a pose between the ends is nobody's: its time runs on, and the pose it lands on
    // (or the next one seen) is applied.
    const bool posesUnseen = !Application::framesSeen() && OnlyPoses();
    double prev = time_;
    double next = time_ + dt;
    if (next < D - kEps) {
        time_ = next;
        if (!posesUnseen) Process(prev, next);
        return;
    }
    time_ = D;
    // Only a loop may skip its end unseen; Hold and None must leave the final pose applied.
    if (!(posesUnseen && wrapMode == WrapMode::Loop && D > 0)) Process(prev, D);
    if (!self || asset_ != asset || state_ != PlayState::Playing) return;
    if (wrapMode == WrapMode::None) {
        Stop();
    } else if (wrapMode == WrapMode::Loop && D > 0) {
        // Looping sounds would pile up over the passes; one-shots play out.
        std::erase_if(sounds_, [&](const Sound& s) {
            if (!asset_->tracks[s.track].clips[s.clip].loop) return false;
            if (IAudioSink* sink = IAudioSink::Current()) sink->StopClip(s.id);
            return true;
        });
        // With D = 2, a step of 0.3 from 1.9 covers 1.9 to 2, then wraps to 0.2 and covers the new
        // pass from 0. A step longer than D does not play the full passes in between.
        time_ = std::fmod(next - D, D);
        if (!posesUnseen) Process(-1, time_);
    }
}

}  // namespace quill

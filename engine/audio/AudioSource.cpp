/*
 * Drives one main voice, started by Play, and a list of shots that sound alongside it. Update
 * counts their time itself and does not ask the backend whether a voice has ended, so state stays
 * the same when a voice is 0 or silent. Voice ids belong to the backend that issued them, so
 * MoveToBackend drops them when it changes.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/ContentReader.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/time/Time.h"

namespace quill {

float AudioSource::EffectiveVolume() const {
    bool switchedOff = music ? Audio::musicMuted() : Audio::soundMuted();
    return mute_ || switchedOff ? 0.0f : std::clamp(volume_, 0.0f, 1.0f);
}

void AudioSource::Play() {
    // An inactive source would never be timed out or stopped by leaving the scene.
    if (!clip || !isActiveAndEnabled()) return;
    IAudioBackend& b = Audio::Backend();
    // Without this the earlier voice would play on with nothing left holding its id.
    if (voice_) b.Stop(voice_);
    voice_ = b.Play(*clip, EffectiveVolume(), loop_);
    // The loop flag and length are fixed here for this playback; later changes to `loop_` or the
    // clip do not affect how Update times it.
    playingLoop_ = loop_;
    length_ = clip->length;
    time_ = 0;
    // A clip of unknown length (a file that is not WAV) counts as ended at once unless it loops.
    playing_ = playingLoop_ || length_ > 0;
}

void AudioSource::Stop() {
    IAudioBackend& b = Audio::Backend();
    if (voice_) b.Stop(voice_);
    for (const Shot& s : shots_)
        if (s.voice) b.Stop(s.voice);
    voice_ = 0;
    shots_.clear();
    playing_ = false;
    time_ = 0;
}

int AudioSource::PlayShot(AudioClip* c, float volumeScale, bool loop) {
    if (!c || !isActiveAndEnabled()) return 0;
    float scale = std::clamp(volumeScale, 0.0f, 1.0f);
    // May be 0 when the backend cannot play the clip. The shot is still kept and timed like an
    // audible one.
    VoiceId v = Audio::Backend().Play(*c, EffectiveVolume() * scale, loop);
    int id = nextShot_++;
    // A clip of unknown length is left to play out; it cannot be timed, so it is not kept.
    float left = loop ? std::numeric_limits<float>::infinity() : c->length;
    // An infinite `left` stays infinite however much Update subtracts, so a loop ends only through
    // StopShot or Stop.
    if (left > 0) shots_.push_back({id, v, c, left, scale, loop});
    return left > 0 ? id : 0;
}

void AudioSource::StopShot(int id) {
    for (auto it = shots_.begin(); it != shots_.end(); ++it)
        if (it->id == id) {
            if (it->voice) Audio::Backend().Stop(it->voice);
            shots_.erase(it);
            return;
        }
}

bool AudioSource::IsShotPlaying(int id) const {
    return std::any_of(shots_.begin(), shots_.end(), [id](const Shot& s) { return s.id == id; });
}

void AudioSource::SetMute(bool m) {
    if (mute_ == m) return;
    mute_ = m;
    RefreshVolume();
}

void AudioSource::SetVolume(float v) {
    volume_ = v;
    RefreshVolume();
}

void AudioSource::RefreshVolume() {
    IAudioBackend& b = Audio::Backend();
    float vol = EffectiveVolume();
    if (voice_) b.SetVolume(voice_, vol);
    for (const Shot& s : shots_)
        if (s.voice) b.SetVolume(s.voice, vol * s.scale);
}

void AudioSource::MoveToBackend(IAudioBackend& backend) {
    // The old id must go first: on the new backend the same number could name another voice.
    voice_ = 0;
    // Shots that do not loop keep their remaining time with voice 0, so IsShotPlaying holds until
    // they would have ended.
    for (Shot& s : shots_) s.voice = s.loop ? backend.Play(*s.clip, EffectiveVolume() * s.scale, true) : 0;
    if (playing_ && playingLoop_ && clip) {
        voice_ = backend.Play(*clip, EffectiveVolume(), true);
        time_ = 0;
    }
}

void AudioSource::Update() {
    float dt = Time::unscaledDeltaTime();
    if (playing_) {
        time_ += dt;
        if (length_ > 0 && time_ >= length_) {
            if (playingLoop_) {
                // The remainder copes with a frame longer than the clip: 5 s into a 2 s loop
                // becomes 1 s.
                time_ = std::fmod(time_, length_);
            } else {
                playing_ = false;
                voice_ = 0;  // the backend let it end by itself
                time_ = 0;
            }
        }
    }
    for (Shot& s : shots_) s.left -= dt;
    std::erase_if(shots_, [](const Shot& s) { return s.left <= 0; });
}

void AudioSource::OnEnable() {
    Audio::Add(this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    Audio::Remove(this);
}

void AudioSource::OnDestroy() {
    // Does no harm after OnDisable has run: there is nothing left to stop, and removing an absent
    // source changes nothing.
    Stop();
    Audio::Remove(this);
}

void AudioSource::Deserialize(const ContentReader& r) {
    if (r.Has("clip")) clip = r.GetAsset<AudioClip>("clip");
    playOnAwake = r.GetBool("playOnAwake", playOnAwake);
    music = r.GetBool("music", music);
    loop_ = r.GetBool("loop", loop_);
    mute_ = r.GetBool("mute", mute_);
    float v = r.GetFloat("volume", volume_);
    // A value out of range is reported and the earlier volume stays.
    if (v < 0 || v > 1) r.Problem("volume", std::to_string(v), "a volume from 0 to 1");
    else volume_ = v;
}

}  // namespace quill

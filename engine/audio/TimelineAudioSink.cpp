/*
 * Turns timeline sound requests into shots on an AudioSource. Shot ids are unique only within one
 * source, so the sink hands out its own ids and maps each to a source and a shot.
 */
#include "engine/audio/TimelineAudioSink.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace quill {

AudioSource* TimelineAudioSink::Fallback() {
    // The shared source is made on first need and kept for later calls.
    if (!fallback_) {
        GameObject* go = GameObject::Create("Timeline Audio");
        DontDestroyOnLoad(go);
        fallback_ = go->AddComponent<AudioSource>();
    }
    return fallback_;
}

int TimelineAudioSink::PlayClip(const std::string& clipPath, float volume, bool loop, GameObject* source) {
    auto* clip = Resources::Load<AudioClip>(clipPath);
    if (!clip) return 0;  // the loader has said why
    // Finished sounds are dropped here rather than on a clock of their own.
    std::erase_if(playing_, [](const auto& p) { return !p.second.source || !p.second.source->IsShotPlaying(p.second.shot); });
    AudioSource* s = source ? source->GetComponent<AudioSource>() : nullptr;
    if (!s) s = Fallback();
    int shot = s->PlayShot(clip, volume, loop);
    // No shot id means the source is inactive or the clip cannot be timed, so there is nothing to
    // track or stop later.
    if (!shot) return 0;
    int id = nextId_++;
    playing_[id] = {s, shot};
    return id;
}

void TimelineAudioSink::StopClip(int id) {
    auto it = playing_.find(id);
    if (it == playing_.end()) return;
    if (AudioSource* s = it->second.source) s->StopShot(it->second.shot);
    playing_.erase(it);
}

int TimelineAudioSink::PlayingCount() const {
    int n = 0;
    // Counts by asking the sources, since finished sounds stay in the map until the next PlayClip
    // clears them.
    for (auto& [id, p] : playing_) n += p.source && p.source->IsShotPlaying(p.shot);
    return n;
}

}  // namespace quill

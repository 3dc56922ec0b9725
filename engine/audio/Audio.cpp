/*
 * Keeps the shared audio state: the backend in use, the two mute switches and the list of enabled
 * sources. Sources enter the list in their OnEnable and leave it in OnDisable and OnDestroy, so it
 * holds plain pointers it does not own. Changing a switch or the backend walks the list, and the
 * sources then re-send their volumes or restart their loops.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/TimelineAudioSink.h"

namespace quill {

namespace {
struct State {
    SilentAudioBackend silent;
    IAudioBackend* backend = nullptr;
    bool musicMuted = false;
    bool soundMuted = false;
    std::vector<AudioSource*> sources;
};
State& S() {
    static State s;
    return s;
}
void RefreshAll() {
    // Walks a copy, so a source added or removed during the calls cannot invalidate the iteration.
    auto sources = S().sources;
    for (AudioSource* s : sources) s->RefreshVolume();
}
}  // namespace

IAudioBackend& Audio::Backend() { return S().backend ? *S().backend : S().silent; }

void Audio::SetBackend(IAudioBackend* backend) {
    // Stored without taking ownership: the backend must outlive its use here, until another or
    // null replaces it.
    S().backend = backend;
    auto sources = S().sources;
    for (AudioSource* s : sources) s->MoveToBackend(Backend());
}

bool Audio::musicMuted() { return S().musicMuted; }
bool Audio::soundMuted() { return S().soundMuted; }

void Audio::SetMusicMuted(bool muted) {
    if (S().musicMuted == muted) return;
    S().musicMuted = muted;
    RefreshAll();
}

void Audio::SetSoundMuted(bool muted) {
    if (S().soundMuted == muted) return;
    S().soundMuted = muted;
    RefreshAll();
}

const std::vector<AudioSource*>& Audio::ActiveSources() { return S().sources; }

void Audio::Add(AudioSource* s) {
    if (std::find(S().sources.begin(), S().sources.end(), s) == S().sources.end()) S().sources.push_back(s);
}

void Audio::Remove(AudioSource* s) { std::erase(S().sources, s); }

void RegisterAudioTypes() {
    auto& r = TypeRegistry::Instance();
    r.RegisterAsset<AudioClip>("AudioClip");
    r.RegisterComponent<AudioSource>("AudioSource");
    // Timelines find their sounds here unless something else (a test's recorder) listens.
    static TimelineAudioSink sink;
    if (!IAudioSink::Current()) IAudioSink::SetCurrent(&sink);
}

}  // namespace quill

#pragma once
// The game-wide audio switches: music and sounds are muted separately (the player's settings),
// and the backend every source plays through.
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace quill {

class AudioSource;

class Audio {
public:
    /// The backend sources play through; a silent one when none was set.
    static IAudioBackend& Backend();
    /// Sets the backend (null: the silent one). Voices of the old one are forgotten, not stopped:
    /// the old backend stops them as it closes. Looping sources start over on the new one, so a
    /// device opened after the first frame still gets the music.
    static void SetBackend(IAudioBackend* backend);

    static bool musicMuted();
    static void SetMusicMuted(bool muted);
    static bool soundMuted();
    static void SetSoundMuted(bool muted);

    /// Sources that are enabled right now (they follow the switches as they change).
    static const std::vector<AudioSource*>& ActiveSources();

private:
    friend class AudioSource;
    static void Add(AudioSource* s);
    static void Remove(AudioSource* s);
};

/// Registers the audio component and asset under their content names.
void RegisterAudioTypes();

}  // namespace quill

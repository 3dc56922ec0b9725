#pragma once
// A sound: a recorded file under the content folder, or a short sound described in content
// (tones and noise) whose samples are made in code, so the game has sounds without binary assets.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace quill {

class AudioClip : public Asset {
public:
    enum class Wave { Sine, Square, Triangle, Saw, Noise, Silence };
    /// One note of a synthesised clip; the notes of a layer play one after another.
    struct Tone {
        Wave wave = Wave::Sine;
        float frequency = 440;     // Hz; for noise, how often the noise value changes
        float endFrequency = 0;    // Hz at the end of the note (a sweep); 0 keeps `frequency`
        float duration = 0.2f;     // seconds
        float volume = 0.5f;       // 0..1
        float attack = 0.005f;     // seconds of fade-in
        float release = 0.05f;     // seconds of fade-out at the end of the note
    };

    const char* TypeName() const override { return "AudioClip"; }
    bool Deserialize(const ContentReader& r) override;

    /// Content-relative file of a recorded clip ("Sounds/surf.wav"); empty when synthesised.
    std::string file;
    /// Layers mixed together; each a sequence of notes.
    std::vector<std::vector<Tone>> layers;
    int sampleRate = 22050;
    /// Seconds. Synthesised: the longest layer; a file: from its WAV header or the "length" field.
    float length = 0;

    bool IsSynthesised() const { return file.empty(); }
    /// Mono 16-bit samples of a synthesised clip, made on first use; empty for a file clip.
    const std::vector<int16_t>& Samples() const;
    /// Makes the samples of `layers` at `rate` (noise is seeded, so the same clip always sounds the same).
    static std::vector<int16_t> Synthesise(const std::vector<std::vector<Tone>>& layers, int rate);
    /// Seconds of sound in a WAV file's header; 0 when it is not a readable WAV file.
    static float WavFileLength(const std::string& path);

    /// Whatever the audio backend made of this clip (decoded chunk); it goes with the clip.
    mutable std::shared_ptr<void> backendData;

private:
    mutable std::vector<int16_t> samples_;
    mutable bool synthesised_ = false;
};

}  // namespace quill

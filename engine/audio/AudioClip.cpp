/*
 * Reads a clip's description and turns notes into samples. Deserialize checks the fields as it
 * reads them; a bad note field is reported and replaced by its default, while a missing file, an
 * empty clip or too long a sound fails the load. Synthesis waits until Samples is first called,
 * and the result is cached until the notes are read again. For recorded files only the length is
 * worked out here, from the WAV header.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>

#include <fmt/format.h>

#include "engine/assets/ContentReader.h"
#include "engine/platform/Files.h"

namespace quill {

namespace {
constexpr float kMaxLength = 60;  // seconds; longer sounds belong in a file

// "A4", "C#5", "Eb3" to Hz (A4 = 440); 0 when the text is not a note.
float NoteFrequency(const std::string& note) {
    // Semitones above C, indexed from the letter A. Octave numbers change at C, so A and B sit at
    // the top of their octave (9 and 11).
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (note.size() < 2) return 0;
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
    if (letter < 'A' || letter > 'G') return 0;
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    if (note[i] == '#') { ++semitone; ++i; }
    else if (note[i] == 'b') { --semitone; ++i; }
    if (i >= note.size()) return 0;
    int octave = 0;
    for (; i < note.size(); ++i) {
        // The octave is tested before it grows by another digit, so it stays at 99 or less and
        // cannot overflow.
        if (!std::isdigit(static_cast<unsigned char>(note[i])) || octave > 9) return 0;
        octave = octave * 10 + (note[i] - '0');
    }
    // MIDI numbering, where C4 is 60 and A4 is 69. "C#5" gives 12 * 6 + 1 = 73, four semitones
    // above A4, or about 554.4 Hz.
    int midi = 12 * (octave + 1) + semitone;
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

// The note key wins when both keys are present. An unreadable note is reported and leaves `def` in
// place.
float ReadPitch(const ContentReader& r, const char* freqKey, const char* noteKey, float def, float nyquist) {
    float f = def;
    if (r.Has(noteKey)) {
        std::string note = r.GetString(noteKey);
        float n = NoteFrequency(note);
        if (n > 0) f = n;
        else r.Problem(noteKey, "\"" + note + "\"", "a note such as \"A4\", \"C#5\" or \"Eb3\"");
    } else if (r.Has(freqKey)) {
        f = r.GetFloat(freqKey, def);
    }
    // Zero is refused only where the default is not zero: a start frequency must be a real pitch,
    // while an end frequency of 0 means no sweep. The upper bound is half the sample rate, 11025
    // Hz at 22050, as higher pitches would fold back to wrong ones.
    if (f < 0 || f > nyquist || (f == 0 && def != 0)) {
        r.Problem(r.Has(noteKey) ? noteKey : freqKey, fmt::format("{:g}", f),
                  fmt::format("a pitch above 0 Hz and at most {:g} Hz", nyquist));
        f = def;
    }
    return f;
}

// An out-of-range value is reported and replaced by `def`, not clamped to the nearest bound.
// `loOpen` also refuses `lo` itself, which is how a duration of 0 is kept out.
float ReadRange(const ContentReader& r, const char* key, float def, float lo, float hi, bool loOpen) {
    float v = r.GetFloat(key, def);
    if (v < lo || v > hi || (loOpen && v == lo)) {
        r.Problem(key, fmt::format("{:g}", v),
                  fmt::format(fmt::runtime(loOpen ? "a number above {:g} and at most {:g}" : "a number from {:g} to {:g}"), lo, hi));
        return def;
    }
    return v;
}

AudioClip::Tone ReadTone(const ContentReader& r, int rate) {
    AudioClip::Tone t;
    t.wave = static_cast<AudioClip::Wave>(r.GetEnum("wave", static_cast<int>(t.wave),
                                                    {{"sine", static_cast<int>(AudioClip::Wave::Sine)},
                                                     {"square", static_cast<int>(AudioClip::Wave::Square)},
                                                     {"triangle", static_cast<int>(AudioClip::Wave::Triangle)},
                                                     {"saw", static_cast<int>(AudioClip::Wave::Saw)},
                                                     {"noise", static_cast<int>(AudioClip::Wave::Noise)},
                                                     {"silence", static_cast<int>(AudioClip::Wave::Silence)}}));
    float nyquist = rate / 2.0f;
    t.frequency = ReadPitch(r, "frequency", "note", t.frequency, nyquist);
    t.endFrequency = ReadPitch(r, "endFrequency", "endNote", 0, nyquist);
    t.duration = ReadRange(r, "duration", t.duration, 0, kMaxLength, true);
    t.volume = ReadRange(r, "volume", t.volume, 0, 1, false);
    t.attack = ReadRange(r, "attack", t.attack, 0, kMaxLength, false);
    t.release = ReadRange(r, "release", t.release, 0, kMaxLength, false);
    return t;
}

float LayerLength(const std::vector<AudioClip::Tone>& layer) {
    float s = 0;
    for (auto& t : layer) s += t.duration;
    return s;
}

// Builds the value from the last byte down, whatever the machine's own byte order: 44 AC 00 00
// (hex) becomes 0xAC44, which is 44100.
uint32_t ReadLE(const unsigned char* p, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}
}  // namespace

bool AudioClip::Deserialize(const ContentReader& r) {
    // Read before the notes, since ReadTone derives the highest allowed pitch from it.
    sampleRate = r.GetEnum("sampleRate", 22050, {{"11025", 11025}, {"22050", 22050}, {"44100", 44100}});
    if (r.Has("file")) {
        file = r.GetString("file");
        std::string full = Paths::Join(Paths::ContentPath(), file);
        if (file.empty() || !Files::Exists(full)) {
            r.Problem("file", "\"" + file + "\"", "a sound file under the content folder");
            return false;
        }
        // A "length" field overrides the header. A file that is not WAV and has no such field gets
        // 0, which AudioSource takes as unknown.
        length = r.Has("length") ? ReadRange(r, "length", 0, 0, 3600, false) : WavFileLength(full);
        return true;
    }

    // Three ways to write it, from the shortest: one note's fields on the clip itself,
    // "tones" (notes in a row), or "layers" of such rows mixed together.
    layers.clear();
    if (r.Has("layers")) {
        for (const ContentReader& l : r.Children("layers")) {
            std::vector<Tone> layer;
            for (const ContentReader& t : l.Children("tones")) layer.push_back(ReadTone(t, sampleRate));
            if (layer.empty()) l.Problem("tones", l.Shown("tones"), "a list of notes");
            else layers.push_back(std::move(layer));
        }
    } else if (r.Has("tones")) {
        std::vector<Tone> layer;
        for (const ContentReader& t : r.Children("tones")) layer.push_back(ReadTone(t, sampleRate));
        if (!layer.empty()) layers.push_back(std::move(layer));
    } else {
        layers.push_back({ReadTone(r, sampleRate)});
    }
    if (layers.empty()) {
        r.Problem(r.Has("layers") ? "layers" : "tones", "(empty)", "at least one note, or a \"file\"");
        return false;
    }
    length = 0;
    // Layers start together, so the longest one decides: a 0.5 s layer beside one of two 0.2 s
    // notes gives 0.5 s.
    for (auto& l : layers) length = std::max(length, LayerLength(l));
    if (length > kMaxLength) {
        r.Problem("tones", fmt::format("{:g} s", length), "at most 60 s of synthesised sound; use a file");
        return false;
    }
    // Drops samples made from earlier notes, so the next Samples call synthesises the new ones.
    synthesised_ = false;
    samples_.clear();
    return true;
}

// The reference points into the cache, whose contents change when the clip is deserialized again.
const std::vector<int16_t>& AudioClip::Samples() const {
    if (!synthesised_ && IsSynthesised()) {
        samples_ = Synthesise(layers, sampleRate);
        synthesised_ = true;
    }
    return samples_;
}

std::vector<int16_t> AudioClip::Synthesise(const std::vector<std::vector<Tone>>& layers, int rate) {
    size_t total = 0;
    for (auto& l : layers)
        total = std::max(total, static_cast<size_t>(std::lround(LayerLength(l) * static_cast<float>(rate))));
    std::vector<float> mix(total, 0.0f);
    uint32_t noise = 0x9E3779B9u;  // own generator: a sound must never move the game's random sequence
    for (auto& layer : layers) {
        size_t at = 0;
        for (const Tone& t : layer) {
            size_t n = static_cast<size_t>(std::lround(t.duration * static_cast<float>(rate)));
            double phase = 0;
            float held = 0;
            float endF = t.endFrequency > 0 ? t.endFrequency : t.frequency;
            // Notes are rounded to whole samples one by one, but `total` is rounded from the
            // layer's full length. At 11025 Hz two 0.1 s notes take 1103 samples each, 2206 in
            // all, against a total of 2205; the second test keeps the last one inside `mix`.
            for (size_t i = 0; i < n && at + i < total; ++i) {
                float sec = static_cast<float>(i) / static_cast<float>(rate);
                // Glides linearly and reaches endF exactly on the last sample: 440 to 880 over
                // three samples gives 440, 660, 880. A one-sample note would divide by zero, hence
                // the test on n.
                float f = t.frequency + (endF - t.frequency) * (n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0);
                double prev = phase;
                // Phase counts cycles and is accumulated sample by sample, so a changing frequency
                // bends the wave without a jump. Only the fraction is kept, in the range 0 to 1.
                phase += f / rate;
                phase -= std::floor(phase);
                float p = static_cast<float>(phase);
                float v = 0;
                switch (t.wave) {
                    case Wave::Sine: v = std::sin(2 * 3.14159265f * p); break;
                    case Wave::Square: v = p < 0.5f ? 1.0f : -1.0f; break;
                    // Starts at 1, falls to -1 at half a period and climbs back.
                    case Wave::Triangle: v = 4 * std::fabs(p - 0.5f) - 1; break;
                    case Wave::Saw: v = 2 * p - 1; break;
                    case Wave::Noise:
                        // Sample and hold: a new value each period, so the pitch colours the noise.
                        if (i == 0 || phase < prev) {
                            // The unsigned product wraps at 32 bits, which the generator relies
                            // on.
                            noise = noise * 1664525u + 1013904223u;
                            // The upper 24 bits, 0 to 0xFFFFFF, are mapped to about -1 to 1.
                            held = static_cast<float>(noise >> 8) / static_cast<float>(0x7FFFFF) - 1.0f;
                        }
                        v = held;
                        break;
                    case Wave::Silence: v = 0; break;
                }
                // The lower of the two fades wins, so they may overlap in a short note. With a 0.2
                // s note and a 0.05 s release, the level at 0.175 s is 0.025 / 0.05 = 0.5.
                float env = 1;
                if (t.attack > 0) env = std::min(env, sec / t.attack);
                if (t.release > 0) env = std::min(env, (t.duration - sec) / t.release);
                mix[at + i] += v * t.volume * std::clamp(env, 0.0f, 1.0f);
            }
            at += n;
        }
    }
    // Layers add up without scaling, so the sum is clamped before conversion: two layers at 0.8
    // reach 1.6 and are cut to 32767 instead of overflowing 16 bits.
    std::vector<int16_t> out(total);
    for (size_t i = 0; i < total; ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i], -1.0f, 1.0f) * 32767.0f));
    return out;
}

float AudioClip::WavFileLength(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0)
        return 0;
    uint32_t byteRate = 0;
    unsigned char chunk[8];
    // A chunk starts with a four-byte tag and a four-byte size. Unknown chunks are skipped, but
    // "fmt " has to come before "data", or there is no byte rate to divide by and the result is 0.
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        uint32_t size = ReadLE(chunk + 4, 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return 0;
            byteRate = ReadLE(fmt + 8, 4);
            // Skips whatever follows the 16 bytes just read, plus the pad byte that keeps chunks
            // on even offsets: a size of 18 skips 2, and so does 17.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // For 16-bit mono at 44100 Hz the byte rate is 88200, so 132300 bytes of data last 1.5
            // s.
            return byteRate ? static_cast<float>(size) / static_cast<float>(byteRate) : 0;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return 0;
}

}  // namespace quill

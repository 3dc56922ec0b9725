/*
 * Checks sound clips by measuring the samples they produce instead of comparing them with stored
 * audio. Inline JSON goes through the same Deserialize that content files use, and the resulting
 * 16-bit samples are then examined for length, peak and pitch, with pitch taken from the number of
 * rising zero crossings. Sample counts rest on a rate of 22050 Hz. Other cases cover refused
 * values, repeatable noise, WAV files whose length is read from the header, and loading by
 * resource path.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/assets/ContentReader.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/Files.h"
#include "engine/platform/Random.h"
#include "tests/support/EngineTest.h"

namespace quill {
namespace {

class AudioClipTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterEngineTypes();
    }
    // Reads a clip from inline JSON; `problems` counts what the reader reported.
    bool Read(const char* text, AudioClip& clip, int& problems) {
        // The reader works through a pointer to this document, so it is kept in a member and not
        // in a temporary.
        doc_ = nlohmann::json::parse(text);
        auto ctx = std::make_shared<ContentContext>();
        ctx->file = "inline.json";
        bool ok = clip.Deserialize(ContentReader(&doc_, ctx, ""));
        // The count is handed over whether or not the clip loaded, since a refused clip is also
        // expected to report why.
        problems = ctx->problems;
        return ok;
    }
    nlohmann::json doc_;
};

// Sign changes from negative to positive: one per period of a periodic wave.
int RisingCrossings(const std::vector<int16_t>& s, size_t from, size_t to) {
    // Counts inside [from, to), cut off at the end of the samples. Starting at from + 1 keeps the
    // comparison within the window, so a wave that begins at zero does not count its first rise;
    // callers allow for being one off.
    int n = 0;
    for (size_t i = from + 1; i < to && i < s.size(); ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++n;
    return n;
}

TEST_F(AudioClipTest, SynthesisedToneHasItsPitchLengthAndEnvelope) {
    AudioClip clip;
    int problems = 0;
    ASSERT_TRUE(Read(R"({"wave": "sine", "frequency": 441, "duration": 0.5, "volume": 0.5,
                         "attack": 0.01, "release": 0.1})", clip, problems));
    EXPECT_EQ(problems, 0);
    EXPECT_FLOAT_EQ(clip.length, 0.5f);
    const auto& s = clip.Samples();
    ASSERT_EQ(s.size(), 11025u);  // 0.5 s at 22050 Hz
    // 441 Hz for 0.5 s is 220.5 periods, hence 220 with one to spare.
    EXPECT_NEAR(RisingCrossings(s, 0, s.size()), 220, 1);
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    // Half volume of a full scale of 32767 is about 16384. The margin allows for samples that do
    // not fall exactly on the crest.
    EXPECT_NEAR(peak, 0.5 * 32767, 400);
    EXPECT_LT(std::abs(s.front()), 100);  // fades in
    EXPECT_LT(std::abs(s.back()), 100);   // and out
}

// The first layer holds two notes one after the other, 0.4 s in total. The silent second layer
// adds no sound but stretches the clip to 0.6 s, or 13230 samples.
TEST_F(AudioClipTest, NotesPlayInTurnAndLayersMix) {
    AudioClip clip;
    int problems = 0;
    ASSERT_TRUE(Read(R"({"layers": [
        {"tones": [{"note": "A4", "duration": 0.2}, {"note": "A5", "duration": 0.2}]},
        {"tones": [{"wave": "silence", "duration": 0.6}]}
    ]})", clip, problems));
    EXPECT_EQ(problems, 0);
    EXPECT_FLOAT_EQ(clip.length, 0.6f);  // the longest layer
    const auto& s = clip.Samples();
    ASSERT_EQ(s.size(), 13230u);
    // 0.2 s is 4410 samples, so each window covers exactly one note: 440 * 0.2 = 88 periods, then
    // 880 * 0.2 = 176.
    EXPECT_NEAR(RisingCrossings(s, 0, 4410), 88, 1);      // A4 = 440 Hz for 0.2 s
    EXPECT_NEAR(RisingCrossings(s, 4410, 8820), 176, 1);  // then an octave up
    for (size_t i = 8820; i < s.size(); ++i) ASSERT_EQ(s[i], 0) << "after the notes only silence is left";
}

// The pitch climbs 600 Hz over one second. Halfway through the first tenth it is 200 + 30 = 230
// Hz, which gives 23 periods in 0.1 s; the last tenth mirrors that with 770 Hz and 77.
TEST_F(AudioClipTest, SweepGlidesFromOnePitchToTheOther) {
    AudioClip clip;
    int problems = 0;
    ASSERT_TRUE(Read(R"({"wave": "square", "frequency": 200, "endFrequency": 800, "duration": 1})", clip, problems));
    const auto& s = clip.Samples();
    int first = RisingCrossings(s, 0, 2205);              // first tenth of a second
    int last = RisingCrossings(s, s.size() - 2205, s.size());
    EXPECT_NEAR(first, 23, 2);  // about 230 Hz on average
    EXPECT_NEAR(last, 77, 2);   // about 770 Hz
}

TEST_F(AudioClipTest, NoiseIsTheSameEveryTimeAndLeavesTheGameRandomAlone) {
    std::vector<std::vector<AudioClip::Tone>> layers{{{AudioClip::Wave::Noise, 3000, 0, 0.3f, 0.8f, 0, 0}}};
    Random::InitState(7);
    // Notes which value the seed gives first. After seeding again and making noise twice, the next
    // draw must still be that value, which shows that synthesis takes nothing from the game's
    // random sequence.
    float expected = Random::value();
    Random::InitState(7);
    auto a = AudioClip::Synthesise(layers, 22050);
    auto b = AudioClip::Synthesise(layers, 22050);
    EXPECT_EQ(a, b);
    EXPECT_EQ(Random::value(), expected);
    int distinct = 0;
    // Counts neighbouring samples that differ. About 3000 changes a second over 0.3 s would be
    // 900, so 700 leaves room for chance while still ruling out a near constant signal.
    for (size_t i = 1; i < a.size(); ++i) distinct += a[i] != a[i - 1];
    EXPECT_GT(distinct, 700);  // it changes about 3000 times a second
}

// Separates two outcomes. A single bad setting is reported and the clip still loads with samples,
// while a clip left with nothing to play, or with two 40 s tones making 80 s, is refused.
TEST_F(AudioClipTest, BadValuesAreReportedAndTheClipStaysUsable) {
    struct Case {
        const char* json;
        bool loads;
        int problems;
        const char* field;  // named in the message
    };
    const Case cases[] = {
        {R"({"wave": "sawtooth"})", true, 1, "wave"},
        {R"({"note": "H2"})", true, 1, "note"},
        {R"({"frequency": 30000})", true, 1, "frequency"},
        {R"({"duration": 0})", true, 1, "duration"},
        {R"({"volume": 2, "attack": -1})", true, 2, "volume"},
        {R"({"tones": []})", false, 1, "tones"},
        {R"({"layers": [{"tones": []}]})", false, 2, "layers"},
        {R"({"tones": [{"duration": 40}, {"duration": 40}]})", false, 1, "tones"},
        {R"({"file": "audio/NoSuchSound.wav"})", false, 1, "file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        logLines.clear();
        AudioClip clip;
        int problems = 0;
        EXPECT_EQ(Read(c.json, clip, problems), c.loads);
        EXPECT_EQ(problems, c.problems);
        ASSERT_FALSE(logLines.empty());
        // Only the opening quote is part of the search, so a longer path that starts with the
        // field, such as "layers[0].tones", matches as well.
        EXPECT_NE(logLines[0].find(std::string("\"") + c.field), std::string::npos) << logLines[0];
        if (c.loads) {
            EXPECT_GT(clip.Samples().size(), 0u);
        }
    }
}

TEST_F(AudioClipTest, FileClipTakesItsLengthFromTheWavHeader) {
    // A tiny WAV: mono, 8 kHz, 16-bit, 4000 samples = 0.5 s, with an extra chunk before the data.
    std::string dir = test::MakeTempDir("wav");
    std::string file = dir + "/Tick.wav";
    // The four underscores take the place of the RIFF size, so the length must be found without
    // relying on that number.
    std::string bytes = "RIFF____WAVEfmt ";
    // Appends the lowest n bytes of v, least significant first, as WAV headers store numbers: 8000
    // in four bytes becomes 40 1F 00 00 in hex.
    auto le = [&](uint32_t v, int n) { for (int i = 0; i < n; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF)); };
    // The format chunk: 16 bytes long, PCM, one channel, 8000 samples and 16000 bytes a second, 2
    // bytes per sample frame, 16 bits.
    le(16, 4); le(1, 2); le(1, 2); le(8000, 4); le(16000, 4); le(2, 2); le(16, 2);
    // Chunks start at even offsets. The size says 3 but 4 bytes follow, so a reader that skips
    // only 3 would miss the data chunk by one byte.
    bytes += "LIST"; le(3, 4); bytes += "abc"; bytes.push_back(0);  // odd size, padded
    // 8000 bytes at 16000 bytes a second give the expected 0.5 s.
    bytes += "data"; le(8000, 4); bytes += std::string(8000, '\0');
    ASSERT_TRUE(Files::WriteAllText(file, bytes));
    EXPECT_FLOAT_EQ(AudioClip::WavFileLength(file), 0.5f);
    EXPECT_EQ(AudioClip::WavFileLength(dir + "/missing.wav"), 0.0f);

    // The file name in the JSON is relative to the content path, so the path must point at the
    // temporary folder before the clip is read.
    Paths::SetContentPath(dir);
    AudioClip clip;
    int problems = 0;
    ASSERT_TRUE(Read(R"({"file": "Tick.wav"})", clip, problems));
    EXPECT_FALSE(clip.IsSynthesised());
    EXPECT_FLOAT_EQ(clip.length, 0.5f);
    // A file clip takes only its length from the WAV and holds no samples of its own.
    EXPECT_TRUE(clip.Samples().empty());
}

TEST_F(AudioClipTest, LoadsByResourcePath) {
    auto* clip = Resources::Load<AudioClip>("audio/Chime");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length, 0.5f);
    // at() throws when there are no layers, which fails the test instead of reading past the end.
    EXPECT_EQ(clip->layers.at(0).size(), 2u);
    EXPECT_EQ(ContentDiagnostics::Count(), 0);
}

}  // namespace
}  // namespace quill

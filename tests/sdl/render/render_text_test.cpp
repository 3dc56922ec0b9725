/*
 * Draws glyphs into offscreen frames, reads the pixels back and checks them against what the font
 * metrics promise. The fixture turns a string into positioned quads plus the bounds their ink must
 * keep to, and the first test compares those bounds with the picture. Rasterisation counts add up
 * over the frames of a test, so a count that stands still after a draw shows that the glyph images
 * were reused.
 */
#include <algorithm>
#include <vector>

#include "engine/render/Utf8.h"
#include "tests/sdl/render/SdlRenderFixture.h"

namespace quill {
namespace {

using test::SameColor;

class RenderText : public test::SdlRenderTest {
protected:
    struct Layout {
        std::vector<GlyphQuad> glyphs;
        std::vector<std::pair<float, float>> columns;  // pen x range of each drawn glyph
        Rect box;                                      // pen start to end, ascent to descent
    };
    // The pen's y is the baseline. A space moves the pen but adds neither a quad nor a column, so
    // glyphs[i] and columns[i] describe the same character, and the expected counts leave spaces
    // out.
    Layout Lay(const std::string& text, Vector2 pen, int size, Color color) {
        Layout l;
        IFontMetrics& f = backend->Fonts();
        float x = pen.x;
        for (char32_t c : DecodeUtf8(text)) {
            float adv = f.Glyph(c, size).advance;
            if (c != U' ') {
                l.glyphs.push_back({c, size, {x, pen.y}, color});
                l.columns.push_back({x, x + adv});
            }
            x += adv;
        }
        // y grows downwards, so the top edge is the baseline minus the ascent. The width takes in
        // every advance, spaces included.
        l.box = {pen.x, pen.y - f.Ascent(size), x - pen.x, f.Ascent(size) + f.Descent(size)};
        return l;
    }
    void Draw(const Layout& l) {
        backend->BeginFrame(Color::black());
        backend->DrawGlyphs(l.glyphs.data(), static_cast<int>(l.glyphs.size()));
        backend->EndFrame();
    }
};

TEST_F(RenderText, GlyphsLandInsideTheirMetricsBoxAndAreRasterisedOnce) {
    UseOffscreen(480, 160);
    ASSERT_TRUE(backend->HasFont()) << "fontconfig gave no font";
    const Color gold{1, 0.8f, 0, 1};
    Layout text = Lay("血量 12 中文", {20, 100}, 40, gold);
    ASSERT_EQ(text.glyphs.size(), 6u);
    Draw(text);
    EXPECT_EQ(backend->GlyphRasterizations(), 6);

    std::vector<uint32_t> first;
    ASSERT_TRUE(backend->ReadFrame(first));
    const Rect& b = text.box;
    int outside = 0, brightest = 0;
    Color peak = Color::black();
    std::vector<int> inkPerGlyph(text.glyphs.size(), 0);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 480; ++x) {
            uint32_t p = first[static_cast<size_t>(y) * 480 + x];
            if ((p & 0xFFFFFF) == 0) continue;
            bool inBox = x >= b.x - 1 && x <= b.x + b.width + 1 && y >= b.y - 1 && y <= b.y + b.height + 1;
            if (!inBox) {
                ++outside;
                continue;
            }
            // Each column is widened by a pixel on both sides, so ink near a border can count for
            // two neighbours.
            for (size_t g = 0; g < text.columns.size(); ++g)
                if (x >= text.columns[g].first - 1 && x < text.columns[g].second + 1) ++inkPerGlyph[g];
            // Gold has full red, so the red byte tells how strongly the glyph covers a pixel. The
            // reddest pixel is the one least mixed with the black background, and should show gold
            // itself.
            int level = static_cast<int>((p >> 16) & 0xFF);
            if (level > brightest) {
                brightest = level;
                peak = {level / 255.0f, ((p >> 8) & 0xFF) / 255.0f, (p & 0xFF) / 255.0f, 1};
            }
        }
    EXPECT_EQ(outside, 0) << "ink outside the box the metrics promise";
    for (size_t g = 0; g < inkPerGlyph.size(); ++g)
        EXPECT_GT(inkPerGlyph[g], 40) << "glyph " << g << " drew (almost) nothing";
    EXPECT_TRUE(SameColor(peak, gold, 2)) << "glyphs take the colour asked for";

    Draw(text);
    EXPECT_EQ(backend->GlyphRasterizations(), 6) << "the second frame comes from the cache";
    std::vector<uint32_t> second;
    ASSERT_TRUE(backend->ReadFrame(second));
    EXPECT_EQ(first, second);

    // These four characters were already drawn at 40, yet each needs its own image at 24: 6 + 4 =
    // 10.
    Draw(Lay("中文 12", {20, 100}, 24, gold));
    EXPECT_EQ(backend->GlyphRasterizations(), 10) << "a new size is a new glyph image";
    EXPECT_EQ(backend->GlyphAtlasCount(), 1);
}

TEST_F(RenderText, EachGlyphsInkSitsWhereItsMetricsSay) {
    // Layout trusts the metrics; the drawn image must agree, including glyphs that reach left
    // of the pen (j) or below the baseline (g, the comma).
    UseOffscreen(160, 160);
    ASSERT_TRUE(backend->HasFont());
    const Vector2 pen{50, 110};
    for (int size : {16, 40, 64})
        for (char32_t c : DecodeUtf8("血中1gj(,")) {
            GlyphQuad q{c, size, pen, Color::white()};
            backend->BeginFrame(Color::black());
            backend->DrawGlyphs(&q, 1);
            backend->EndFrame();
            std::vector<uint32_t> px;
            ASSERT_TRUE(backend->ReadFrame(px));
            // x1 and y1 are exclusive: ink in column 50 alone gives x0 = 50 and x1 = 51, a width
            // of 1 like the metrics' own. If nothing is drawn x1 stays -1, which the assertion
            // below catches before the start values reach the comparisons.
            int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
            for (int y = 0; y < 160; ++y)
                for (int x = 0; x < 160; ++x)
                    if (px[static_cast<size_t>(y) * 160 + x] & 0xFFFFFF) {
                        x0 = std::min(x0, x);
                        y0 = std::min(y0, y);
                        x1 = std::max(x1, x + 1);
                        y1 = std::max(y1, y + 1);
                    }
            ASSERT_GE(x1, 0) << "U+" << std::hex << static_cast<unsigned>(c) << " drew nothing";
            GlyphMetrics m = backend->Fonts().Glyph(c, size);
            std::string what = "U+" + std::to_string(static_cast<unsigned>(c)) + " at " + std::to_string(size);
            EXPECT_NEAR(x0, pen.x + m.bearingX, 1) << what;
            EXPECT_NEAR(x1, pen.x + m.bearingX + m.width, 1) << what;
            // bearingY counts upwards from the baseline, hence the minus. With the pen at 110, a
            // bearingY of 20 and a height of 30 put the ink from 90 to 120, ten pixels below the
            // baseline.
            EXPECT_NEAR(y0, pen.y - m.bearingY, 1) << what;
            EXPECT_NEAR(y1, pen.y - m.bearingY + m.height, 1) << what;
        }
}

TEST_F(RenderText, ManyGlyphsSpillIntoFurtherAtlases) {
    UseOffscreen(64, 64);
    ASSERT_TRUE(backend->HasFont());
    std::vector<GlyphQuad> glyphs;
    // The code points all differ, so none can reuse another's image. In 48-pixel cells a 1024
    // atlas would hold 21 × 21 = 441 of them, fewer than 700. They share one pen position because
    // only the counters matter for this frame.
    for (char32_t c = 0x4E00; c < 0x4E00 + 700; ++c) glyphs.push_back({c, 48, {8, 40}, Color::white()});
    backend->BeginFrame(Color::black());
    backend->DrawGlyphs(glyphs.data(), static_cast<int>(glyphs.size()));
    backend->EndFrame();
    EXPECT_EQ(backend->GlyphRasterizations(), 700);
    EXPECT_GE(backend->GlyphAtlasCount(), 2) << "700 glyphs of 48 px do not fit one 1024 atlas";
    // The last glyph, from a later atlas, is drawn.
    backend->BeginFrame(Color::black());
    // Drawn alone on a cleared frame, so the ink counted below can only be this glyph's.
    backend->DrawGlyphs(&glyphs.back(), 1);
    backend->EndFrame();
    std::vector<uint32_t> px;
    ASSERT_TRUE(backend->ReadFrame(px));
    int ink = 0;
    for (uint32_t p : px) ink += (p & 0xFFFFFF) != 0;
    EXPECT_GT(ink, 40);
    EXPECT_EQ(backend->GlyphRasterizations(), 700);
}

TEST_F(RenderText, AFontThatCannotOpenIsReportedAndTheOldOneKept) {
    UseOffscreen(64, 64);
    ASSERT_TRUE(backend->HasFont());
    std::string before = backend->FontPath();
    EXPECT_FALSE(backend->LoadFont(contentDir + "/render/no-such-font.ttf"));
    EXPECT_EQ(backend->FontPath(), before);
    EXPECT_EQ(CountLog("no-such-font.ttf"), 1);
}

}  // namespace
}  // namespace quill

// Rich-text parsing (malformed tags included), line layout, and the label's layout cache.
#include <gtest/gtest.h>

#include "engine/render/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace quill::test {
namespace {

// One character per letter of `styles`: '.' plain, 'r' red, 'g' green (#008000), 'c' cyan
// (#00ffff), 'h' half-transparent red; a digit d means size 10·d on top of the colour letter
// before it, '_' means a plain colour with a size.
struct ParseCase {
    const char* input;
    const char* visible;
    const char* colours;  // per visible character
    const char* sizes;    // per visible character: '.' own size, else a digit d for 10·d, or 'q' for 25
};

Color ColourOf(char c) {
    switch (c) {
        case 'r': return {1, 0, 0, 1};
        case 'g': return {0, 128 / 255.0f, 0, 1};
        case 'c': return {0, 1, 1, 1};
        case 'h': return {1, 0, 0, 128 / 255.0f};
        default: return {};
    }
}

TEST(RichTextTest, TagsColourAndSizeTheCharactersTheyEnclose) {
    const ParseCase cases[] = {
        {"plain", "plain", ".....", "....."},
        {"<color=#ff0000>-1</color>/2", "-1/2", "rr..", "...."},
        {"<color=green>衍生</color>:[冲刺]", "衍生:[冲刺]", "gg.....", "......."},
        {"移除\n<size=25>(金币:5)</size>", "移除\n(金币:5)", ".........", "...qqqqqq"},
        {"<size=40><color=#00ffff>+3</color>!</size>", "+3!", "cc.", "444"},
        {"<color=#ff000080>x</color>", "x", "h", "."},
        {"<color=\"red\">a<b</color>", "a<b", "rrr", "..."},
        {"<b>粗</b><i>斜</i>", "粗斜", "..", ".."},
        // Crossed tags: </color> does not close the inner <size>, so it and <color> stay text.
        {"<color=red><size=30>x</color></size>", "<color=red>x</color>", "....................", "...........333333333"},
        {"<color=red>ok</color> and </size> here", "ok and </size> here", "rr.................", "..................."},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.input);
        auto chars = RichText::Parse(c.input);
        std::u32string shown;
        for (auto& ch : chars) shown.push_back(ch.codepoint);
        EXPECT_EQ(EncodeUtf8(shown), c.visible);
        std::u32string colours = DecodeUtf8(c.colours), sizes = DecodeUtf8(c.sizes);
        ASSERT_EQ(chars.size(), colours.size());
        for (size_t i = 0; i < chars.size(); ++i) {
            SCOPED_TRACE(i);
            char want = static_cast<char>(colours[i]);
            EXPECT_EQ(chars[i].hasColor, want != '.');
            if (want != '.') {
                Color w = ColourOf(want);
                EXPECT_NEAR(chars[i].color.r, w.r, 1e-3f);
                EXPECT_NEAR(chars[i].color.g, w.g, 1e-3f);
                EXPECT_NEAR(chars[i].color.b, w.b, 1e-3f);
                EXPECT_NEAR(chars[i].color.a, w.a, 1e-3f);
            }
            char s = static_cast<char>(sizes[i]);
            float wantSize = s == '.' ? 0 : s == 'q' ? 25 : (s - '0') * 10.0f;
            EXPECT_EQ(chars[i].size, wantSize);
        }
    }
}

TEST(RichTextTest, MalformedTagsAreShownAsWritten) {
    const char* cases[] = {
        "<color=#ff00>x</color>",                  // bad hex
        "<color=#ff0000>unclosed",                 // never closed
        "stray</color>",                           // closed, never opened
        "<size=abc>x</size>", "<size=0>x</size>",  // bad sizes
        "<size=-3>x</size>", "<size=1.2.3>x</size>",
        "<colour=red>x</colour>",                  // unknown tag
        "<color=>x</color>", "<color>x</color>",   // missing value
        "</color=red>", "<>", "<", "a < b > c", "<<<>>>",
        "<color=#ff0000>一<color=#00ff00>二</color>",  // inner pair fine, outer never closed
    };
    for (const char* input : cases) {
        SCOPED_TRACE(input);
        auto chars = RichText::Parse(input);
        std::u32string shown;
        for (auto& ch : chars) shown.push_back(ch.codepoint);
        if (std::string(input).find("一") != std::string::npos) {
            // The matched inner pair still works; the unmatched outer tag is literal.
            EXPECT_EQ(EncodeUtf8(shown), "<color=#ff0000>一二");
            EXPECT_TRUE(chars.back().hasColor);
            EXPECT_FALSE(chars.front().hasColor);
            continue;
        }
        EXPECT_EQ(EncodeUtf8(shown), input);
        for (auto& ch : chars) EXPECT_FALSE(ch.hasColor || ch.size != 0);
    }
    // Broken UTF-8 shows replacement characters; rich text can be switched off.
    EXPECT_EQ(RichText::Parse("a\xff<color=red>b</color>").size(), 3u);
    EXPECT_EQ(RichText::Parse("a\xff").at(1).codepoint, U'\uFFFD');
    EXPECT_EQ(RichText::Parse("<color=red>b</color>", false).size(), 20u);
}

// Fixed metrics: narrow glyphs advance half the size, wide (Chinese) glyphs the whole size;
// ascent 0.8, line height 1.2 of the size.
struct LayoutFixture {
    FixedFontMetrics metrics;
    TextLayoutResult Lay(const std::string& text, float size, Vector2 rect, TextAnchor align = TextAnchor::UpperLeft,
                         bool wrap = true, bool truncate = true) {
        TextLayoutSettings s;
        s.fontSize = size;
        s.rectSize = rect;
        s.alignment = align;
        s.wrap = wrap;
        s.truncate = truncate;
        TextLayoutResult r;
        TextLayout::Build(RichText::Parse(text), s, metrics, r);
        return r;
    }
    // The text of each shown line, rebuilt from the glyphs' baselines.
    static std::vector<std::string> Lines(const TextLayoutResult& r) {
        std::vector<std::string> out;
        float y = 1;
        std::u32string cur;
        for (const LaidGlyph& g : r.glyphs) {
            if (g.pen.y != y && !cur.empty()) {
                out.push_back(EncodeUtf8(cur));
                cur.clear();
            }
            y = g.pen.y;
            cur.push_back(g.codepoint);
        }
        if (!cur.empty()) out.push_back(EncodeUtf8(cur));
        return out;
    }
};

TEST(TextLayoutTest, WrapsBetweenWordsAndBetweenChineseCharacters) {
    LayoutFixture f;
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
        bool fits;
    };
    const Case cases[] = {
        {"一二三四五六七八九十", 100, {"一二三四五", "六七八九十"}, true},
        {"一二三四，五", 80, {"一二三", "四，五"}, true},     // a comma never starts a line
        {"（一二三四五", 80, {"（一二三", "四五"}, true},      // an opening bracket never ends one
        {"hello world foo", 120, {"helloworld", "foo"}, true},  // spaces are not drawn
        {"abc 战斗 def", 60, {"abc战", "斗def"}, true},
        {"abcdefghij", 50, {"abcde", "fghij"}, false},          // a word split by force does not fit
        {"第一行\n\n第三行", 200, {"第一行", "第三行"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextLayoutResult r = f.Lay(c.text, 20, {c.width, 500});
        EXPECT_EQ(LayoutFixture::Lines(r), c.lines);
        EXPECT_EQ(r.fits, c.fits);
    }
    // The blank line still takes its height: the third line's baseline is two lines down.
    TextLayoutResult r = f.Lay("第一行\n\n第三行", 20, {200, 500});
    EXPECT_NEAR(r.glyphs.back().pen.y, -(2 * 24 + 16), 1e-3f);
}

TEST(TextLayoutTest, AlignsTruncatesAndFitsTheRectangle) {
    LayoutFixture f;
    struct Case {
        TextAnchor align;
        float x, baseline;
    };
    // "ab" at 20: 20 wide, one line 24 high with its baseline 16 below the top, in 100 × 100.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 16},      {TextAnchor::MiddleCenter, 40, 38 + 16},
        {TextAnchor::LowerRight, 80, 76 + 16}, {TextAnchor::UpperCenter, 40, 16},
    };
    for (const Case& c : cases) {
        TextLayoutResult r = f.Lay("ab", 20, {100, 100}, c.align);
        ASSERT_EQ(r.glyphs.size(), 2u);
        EXPECT_NEAR(r.glyphs[0].pen.x, c.x, 1e-3f);
        EXPECT_NEAR(r.glyphs[0].pen.y, -c.baseline, 1e-3f);
    }
    // Three lines of 24 in a height of 50: two shown; overflow keeps all three.
    TextLayoutResult cut = f.Lay("一\n二\n三", 20, {100, 50});
    EXPECT_EQ(cut.lineCount, 2);
    EXPECT_FALSE(cut.fits);
    EXPECT_EQ(f.Lay("一\n二\n三", 20, {100, 50}, TextAnchor::UpperLeft, true, false).lineCount, 3);
    // Without wrapping a long line runs on and does not fit.
    TextLayoutResult run = f.Lay("一二三四五六", 20, {100, 50}, TextAnchor::UpperLeft, false);
    EXPECT_EQ(run.lineCount, 1);
    EXPECT_FALSE(run.fits);
    EXPECT_NEAR(run.extent.x, 120, 1e-3f);

    // Best fit: eight characters in 200 × 30 fit on one line up to size 25.
    TextLayoutSettings s;
    s.rectSize = {200, 30};
    s.bestFit = true;
    s.minSize = 10;
    s.maxSize = 40;
    TextLayoutResult fit;
    TextLayout::Build(RichText::Parse("一二三四五六七八"), s, f.metrics, fit);
    EXPECT_EQ(fit.fontSize, 25);
    EXPECT_EQ(fit.lineCount, 1);
    EXPECT_TRUE(fit.fits);
    // A taller size tag raises its line; a drawing scale measures glyphs at screen size.
    TextLayoutResult mixed = f.Lay("a<size=40>B</size>", 20, {200, 100});
    EXPECT_NEAR(mixed.glyphs[0].pen.y, -32, 1e-3f);
    s = {};
    s.fontSize = 40;
    s.rectSize = {400, 100};
    s.pixelScale = 0.5f;
    TextLayout::Build(RichText::Parse("ab"), s, f.metrics, fit);
    EXPECT_EQ(fit.glyphs[0].pixelSize, 20);
    EXPECT_NEAR(fit.glyphs[1].pen.x, 20, 1e-3f);  // 10 pixels at half scale are 20 local units
}

using TextComponentTest = UiTest;

TEST_F(TextComponentTest, LayoutIsRebuiltOnlyWhenTextSizeOrScaleChange) {
    GameObject* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Label", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 80});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetText("<color=#ff0000>-1</color>/2");
    text->SetFontSize(40);

    Render();
    Render();
    Render();
    EXPECT_EQ(text->layoutBuilds(), 1);
    ASSERT_EQ(backend->glyphs.size(), 1u);
    const auto& glyphs = backend->glyphs[0].glyphs;
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_EQ(glyphs[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(glyphs[3].color, Color::white());
    EXPECT_EQ(glyphs[0].pixelSize, 40);

    struct Step {
        const char* what;
        std::function<void()> change;
        int builds;
    };
    const Step steps[] = {
        {"moved", [&] { rt->SetAnchoredPosition({120, -40}); }, 1},
        {"recoloured", [&] { text->SetColor({0, 1, 0, 1}); }, 1},
        {"same text again", [&] { text->SetText("<color=#ff0000>-1</color>/2"); }, 1},
        {"new text", [&] { text->SetText("0/2"); }, 2},
        {"new font size", [&] { text->SetFontSize(30); }, 3},
        {"resized", [&] { rt->SetSizeDelta({200, 80}); }, 4},
        {"window scaled", [&] { backend->Resize(540, 960); }, 5},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        Render();
        Render();
        EXPECT_EQ(text->layoutBuilds(), s.builds);
    }
    // At half scale the glyphs are drawn at half the pixel size.
    EXPECT_EQ(backend->glyphs[0].glyphs[0].pixelSize, 15);
}

TEST_F(TextComponentTest, ALabelSizedToItsTextFollowsItAndStaysCached) {
    GameObject* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Badge", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 60});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetFontSize(40);
    text->SetText("x12");  // three narrow glyphs: 60 wide
    auto* fit = rt->gameObject()->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    Frames(1);
    Render();
    EXPECT_NEAR(rt->size().x, 60, 1e-3f);
    int builds = text->layoutBuilds();
    Frames(5);
    Render();
    Render();
    EXPECT_EQ(text->layoutBuilds(), builds);
    text->SetText("x1234");
    Frames(1);
    EXPECT_NEAR(rt->size().x, 100, 1e-3f);
}

TEST_F(TextComponentTest, MalformedAndBrokenTextDrawsEveryCharacter) {
    GameObject* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Label", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {2000, 80});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetWrap(false);
    text->SetText("<color=#ff0000>-1");
    Render();
    ASSERT_EQ(backend->glyphs.size(), 1u);
    EXPECT_EQ(backend->glyphs[0].glyphs.size(), 17u);
    text->SetText("\xe4\xb8");  // a cut-off character
    Render();
    ASSERT_EQ(backend->glyphs.size(), 1u);
    EXPECT_EQ(backend->glyphs[0].glyphs[0].codepoint, U'\uFFFD');
}

}  // namespace
}  // namespace quill::test

/*
 * Turns a string into positioned glyphs in two cached stages and hands them to the batch. Parsing
 * fills chars_ and is repeated only after the text or the rich-text switch changes; layout fills
 * layout_ and also depends on the style, rectangle size, pixel scale and font metrics. Draw
 * supplies the real scale and stores it in drawScale_, which Layout, preferredWidth and
 * preferredHeight then use for measuring.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/assets/ContentReader.h"
#include "engine/render/Graphics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBatch.h"

namespace quill {

namespace {
// Counts builds over all Text objects, including the separate measuring builds of preferredWidth.
int64_t g_totalBuilds = 0;
}

int64_t Text::TotalLayoutBuilds() { return g_totalBuilds; }

void Text::SetText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    // Of the setters here, only this one and SetSupportRichText drop the parsed characters; the
    // others affect layout alone.
    parsed_ = false;
    Changed();
}

void Text::SetFontSize(int s) {
    if (s == fontSize_) return;
    fontSize_ = s;
    Changed();
}

void Text::SetAlignment(TextAnchor a) {
    if (a == alignment_) return;
    alignment_ = a;
    Changed();
}

void Text::SetSupportRichText(bool on) {
    if (on == richText_) return;
    richText_ = on;
    parsed_ = false;
    Changed();
}

void Text::SetWrap(bool on) {
    if (on == wrap_) return;
    wrap_ = on;
    Changed();
}

void Text::SetTruncate(bool on) {
    if (on == truncate_) return;
    truncate_ = on;
    Changed();
}

void Text::SetLineSpacing(float s) {
    if (s == lineSpacing_) return;
    lineSpacing_ = s;
    Changed();
}

void Text::SetBestFit(bool on, int minSize, int maxSize) {
    if (on == bestFit_ && minSize == minSize_ && maxSize == maxSize_) return;
    bestFit_ = on;
    minSize_ = minSize;
    maxSize_ = maxSize;
    Changed();
}

// Returns the stored layout unless something it was built from differs. Size, scale and metrics
// are compared here because they can change without a setter of this class being called. The
// returned reference is to layout_, so the next rebuild overwrites what it shows.
const TextLayoutResult& Text::LayoutAt(float pixelScale, IFontMetrics& metrics) {
    RectTransform* rt = rectTransform();
    Vector2 size = rt ? rt->size() : Vector2{};
    if (!dirty_ && size == laidSize_ && pixelScale == laidScale_ && &metrics == laidMetrics_) return layout_;
    if (!parsed_) {
        RichText::Parse(text_, richText_, chars_);
        parsed_ = true;
    }
    TextLayoutSettings s;
    s.fontSize = static_cast<float>(fontSize_);
    s.rectSize = size;
    s.alignment = alignment_;
    s.wrap = wrap_;
    s.truncate = truncate_;
    s.lineSpacing = lineSpacing_;
    s.pixelScale = pixelScale;
    s.bestFit = bestFit_;
    s.minSize = minSize_;
    s.maxSize = maxSize_;
    TextLayout::Build(chars_, s, metrics, layout_);
    dirty_ = false;
    laidSize_ = size;
    laidScale_ = pixelScale;
    laidMetrics_ = &metrics;
    ++layoutBuilds_;
    ++g_totalBuilds;
    return layout_;
}

const TextLayoutResult& Text::Layout() { return LayoutAt(drawScale_, Graphics::Backend().Fonts()); }

float Text::preferredWidth() {
    IFontMetrics& metrics = Graphics::Backend().Fonts();
    if (preferredWidthScale_ == drawScale_ && preferredMetrics_ == &metrics) return preferredWidth_;
    if (!parsed_) {
        RichText::Parse(text_, richText_, chars_);
        parsed_ = true;
    }
    TextLayoutSettings s;
    s.fontSize = static_cast<float>(fontSize_);
    // Measures the text unwrapped, into a local result, so the layout used for drawing is left as
    // it is.
    s.wrap = false;
    s.truncate = false;
    s.lineSpacing = lineSpacing_;
    s.pixelScale = drawScale_;
    TextLayoutResult r;
    TextLayout::Build(chars_, s, metrics, r);
    preferredWidth_ = r.extent.x;
    preferredWidthScale_ = drawScale_;
    preferredMetrics_ = &metrics;
    ++layoutBuilds_;
    ++g_totalBuilds;
    return preferredWidth_;
}

// Uses the full layout, so with wrapping on the height follows from the rectangle's present width.
float Text::preferredHeight() { return Layout().extent.y; }

void Text::Draw(UIBatch& batch, const Affine2D& toScreen, float alpha) {
    RectTransform* rt = rectTransform();
    if (!rt || text_.empty()) return;
    float scale = toScreen.VerticalScale();
    if (scale <= 0) return;
    // Kept so that measuring between draws uses the same scale, and can reuse the same layout, as
    // the drawing.
    drawScale_ = scale;
    const TextLayoutResult& L = LayoutAt(scale, batch.backend().Fonts());
    if (L.glyphs.empty()) return;
    Rect r = rt->rect();
    Color base = FinalColor(alpha);
    float textAlpha = color_.a * tint_.a * alpha;
    // Clearing keeps the vector's capacity, so repeated draws seldom allocate.
    quads_.clear();
    for (const LaidGlyph& g : L.glyphs) {
        Color c = base;
        // A colour tag replaces the text's own red, green and blue but still takes the tint, and
        // its alpha is multiplied in: a tag alpha of 0.5 with a text alpha of 0.8 and a group
        // alpha of 0.5 gives 0.2.
        if (g.hasColor) c = {g.color.r * tint_.r, g.color.g * tint_.g, g.color.b * tint_.b, g.color.a * textAlpha};
        if (c.a <= 0) continue;
        // Pen positions count from the rectangle's top left corner with y upwards: for a rectangle
        // from y = -50 with height 100, a pen.y of -30 lands at 20.
        Vector2 local{r.x + g.pen.x, r.y + r.height + g.pen.y};
        quads_.push_back({g.codepoint, g.pixelSize, toScreen.Apply(local), c});
    }
    batch.Glyphs(quads_.data(), static_cast<int>(quads_.size()));
}

void Text::Deserialize(const ContentReader& r) {
    Graphic::Deserialize(r);
    if (r.Has("text")) SetText(r.GetString("text"));
    int size = r.GetInt("fontSize", fontSize_);
    // A size out of range is reported and the present one stays.
    if (size < 1 || size > 1000) r.Problem("fontSize", std::to_string(size), "a size from 1 to 1000");
    else SetFontSize(size);
    SetAlignment(static_cast<TextAnchor>(r.GetEnum(
        "alignment", static_cast<int>(alignment_),
        {{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3}, {"MiddleCenter", 4},
         {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}})));
    SetSupportRichText(r.GetBool("richText", richText_));
    SetWrap(r.GetBool("wrap", wrap_));
    SetTruncate(r.GetBool("truncate", truncate_));
    SetLineSpacing(r.GetFloat("lineSpacing", lineSpacing_));
    bool fit = r.GetBool("bestFit", bestFit_);
    int lo = r.GetInt("minSize", minSize_), hi = r.GetInt("maxSize", maxSize_);
    // The range matters only when best fit is on. A bad one, such as 30 to 20, is reported and
    // turns best fit off, so the text falls back to its fixed font size.
    if (fit && (lo < 1 || hi < lo)) {
        r.Problem("maxSize", std::to_string(hi), "a best-fit range with 1 <= minSize <= maxSize");
        fit = false;
    }
    SetBestFit(fit, lo, hi);
}

}  // namespace quill

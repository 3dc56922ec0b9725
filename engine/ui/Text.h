#pragma once
// A label: rich text laid out in its rectangle. The layout is cached and rebuilt only when
// the text, a text setting, the rectangle's size, the drawing scale or the font changes.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace quill {

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string t);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool on);
    /// Wrapping at the rectangle's width (else lines overflow to the right).
    bool wrap() const { return wrap_; }
    void SetWrap(bool on);
    /// Dropping lines that do not fit the height (else they overflow below).
    bool truncate() const { return truncate_; }
    void SetTruncate(bool on);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);
    bool bestFit() const { return bestFit_; }
    void SetBestFit(bool on, int minSize, int maxSize);
    int bestFitMin() const { return minSize_; }
    int bestFitMax() const { return maxSize_; }

    /// The layout as drawn now, rebuilt first if anything it depends on changed.
    const TextLayoutResult& Layout();
    /// Width of the longest line without wrapping, and height with the current width.
    float preferredWidth();
    float preferredHeight();
    /// How many times this label has been laid out or measured (the cache is working when it
    /// stays put).
    int layoutBuilds() const { return layoutBuilds_; }
    /// Every layout of every label since start; for benchmarks.
    static int64_t TotalLayoutBuilds();

    void Draw(UIBatch& batch, const Affine2D& toScreen, float alpha) override;
    const char* TypeName() const override { return "Text"; }
    void Deserialize(const ContentReader& r) override;

private:
    void Changed() {
        dirty_ = true;
        preferredWidthScale_ = -1;
    }
    const TextLayoutResult& LayoutAt(float pixelScale, IFontMetrics& metrics);

    std::string text_;
    int fontSize_ = 32;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true, wrap_ = true, truncate_ = true, bestFit_ = false;
    float lineSpacing_ = 1;
    int minSize_ = 10, maxSize_ = 40;

    std::vector<RichChar> chars_;
    bool parsed_ = false;
    TextLayoutResult layout_;
    bool dirty_ = true;
    Vector2 laidSize_{-1, -1};
    float laidScale_ = -1;
    IFontMetrics* laidMetrics_ = nullptr;
    int layoutBuilds_ = 0;
    float drawScale_ = 1;  // the scale it was last drawn at, for layouts asked outside drawing
    float preferredWidth_ = 0, preferredWidthScale_ = -1;  // cached; -1: to be measured
    IFontMetrics* preferredMetrics_ = nullptr;
    std::vector<GlyphQuad> quads_;
};

}  // namespace quill

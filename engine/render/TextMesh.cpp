/*
 * Turns a string placed in the world into glyph quads laid out in screen pixels. SetText decodes
 * the string into code points when it changes, and Deserialize goes through it so the two stay in
 * step. Collect runs per camera: it projects the transform's position to one screen point,
 * measures the lines, then places the glyphs around that point by the anchor. The quads go to the
 * queue as one item at one depth, so a label sorts as a whole.
 */
#include "engine/render/TextMesh.h"

#include <cmath>

#include "engine/assets/ContentReader.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Utf8.h"
#include "engine/render/WorldPass.h"

namespace quill {

void TextMesh::SetText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    codepoints_ = DecodeUtf8(text_);
}

void TextMesh::Collect(const CameraView& view, RenderQueue& queue, IRenderBackend& backend) {
    if (codepoints_.empty() || color.a <= 0) return;
    Vector3 at = view.ToView(transform()->position());
    if (at.z < view.nearClip || at.z > view.farClip) return;
    int px = fontSize;
    // At 0.5 units, a y scale of 2 and 40 pixels per unit at this depth, the size is 0.5 * 2 * 40
    // = 40 pixels. The fabs keeps a mirrored transform from giving a negative size.
    if (characterSize > 0)
        px = static_cast<int>(std::lround(characterSize * std::fabs(transform()->lossyScale().y) * view.PixelsPerUnit(at.z)));
    if (px < 4 || px > 512) return;  // unreadable, or larger than any glyph worth caching

    IFontMetrics& fonts = backend.Fonts();
    float lineHeight = fonts.LineHeight(px), ascent = fonts.Ascent(px);
    // Line widths first, for the anchor.
    std::vector<float> widths{0};
    for (char32_t c : codepoints_) {
        if (c == U'\n') widths.push_back(0);
        else widths.back() += fonts.Glyph(c, px).advance;
    }
    float blockWidth = 0;
    for (float w : widths) blockWidth = std::fmax(blockWidth, w);
    float blockHeight = lineHeight * static_cast<float>(widths.size());
    // Reads the anchor as row * 3 + column, so the enum's order matters: LowerCenter is 7, giving
    // fx 0.5 and fy 1.
    int a = static_cast<int>(anchor);
    float fx = static_cast<float>(a % 3) * 0.5f, fy = static_cast<float>(a / 3) * 0.5f;
    Vector2 origin = view.ToScreen(at);
    float top = origin.y - fy * blockHeight;
    float left = origin.x - fx * blockWidth;

    glyphs_.clear();
    size_t line = 0;
    // Lines align inside the block by the same fraction: with fx 0.5, a 60 pixel line in a 100
    // pixel block starts 20 in.
    float penX = left + fx * (blockWidth - widths[0]);
    float baseline = top + ascent;
    for (char32_t c : codepoints_) {
        if (c == U'\n') {
            ++line;
            penX = left + fx * (blockWidth - widths[line]);
            baseline += lineHeight;
            continue;
        }
        float adv = fonts.Glyph(c, px).advance;
        // Rounds the drawn position but not penX, so rounding errors do not add up along the line.
        if (c != U' ' && c != U'\t') glyphs_.push_back({c, px, {std::round(penX), std::round(baseline)}, color});
        penX += adv;
    }
    queue.AddGlyphs(sortingOrder, at.z, glyphs_.data(), static_cast<int>(glyphs_.size()));
}

void TextMesh::Deserialize(const ContentReader& r) {
    Renderer::Deserialize(r);
    if (r.Has("text")) SetText(r.GetString("text"));
    fontSize = r.GetInt("fontSize", fontSize);
    characterSize = r.GetFloat("characterSize", characterSize);
    color = r.GetColor("color", color);
    anchor = static_cast<Anchor>(r.GetEnum("anchor", static_cast<int>(anchor),
                                           {{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2},
                                            {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
                                            {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}}));
}

}  // namespace quill

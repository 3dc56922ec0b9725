#pragma once
// Glyphs of one font, rasterised once per (code point, pixel size) into atlas textures and
// drawn from there ever after. Also the font's metrics, for layout.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;

namespace quill {

class SdlGlyphCache final : public IFontMetrics {
public:
    static constexpr int kAtlasSize = 1024;

    /// `keepPixels`: also keeps each atlas's pixels in memory, for drawing without SDL.
    explicit SdlGlyphCache(SDL_Renderer* renderer, bool keepPixels = false);
    ~SdlGlyphCache() override;
    SdlGlyphCache(const SdlGlyphCache&) = delete;
    SdlGlyphCache& operator=(const SdlGlyphCache&) = delete;

    /// Uses this font from now on (drops every cached glyph); false when it cannot be opened.
    bool Open(const std::string& path, int faceIndex);
    bool HasFont() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    int faceIndex() const { return faceIndex_; }

    GlyphMetrics Glyph(char32_t codepoint, int pixelSize) override;
    float Ascent(int pixelSize) override;
    float Descent(int pixelSize) override;
    float LineHeight(int pixelSize) override;

    struct Entry {
        int atlas = -1;           // -1: nothing to draw (a space, or a glyph that failed)
        int x = 0, y = 0, w = 0, h = 0;  // in the atlas
        float offsetX = 0, offsetY = 0;  // top-left of the image from the pen on the baseline
    };
    /// The glyph's place in the atlases, rasterising it on first use; null without a font.
    const Entry* Get(char32_t codepoint, int pixelSize);
    SDL_Texture* Atlas(int i) const { return atlases_[static_cast<size_t>(i)].texture; }
    /// The atlas's 0xAARRGGBB pixels, kAtlasSize to a row; null unless kept.
    const uint32_t* AtlasPixels(int i) const {
        const auto& p = atlases_[static_cast<size_t>(i)].pixels;
        return p.empty() ? nullptr : p.data();
    }
    int AtlasCount() const { return static_cast<int>(atlases_.size()); }
    /// Glyph images made so far; a frame that draws known glyphs adds none.
    int64_t Rasterizations() const { return rasterizations_; }

private:
    _TTF_Font* FontAt(int pixelSize);
    bool Place(int w, int h, int& atlas, int& x, int& y);
    void Clear();
    static uint64_t Key(char32_t c, int size) { return (static_cast<uint64_t>(size) << 32) | c; }

    struct AtlasPage {
        SDL_Texture* texture = nullptr;
        int shelfY = 0, shelfH = 0, cursorX = 0;
        std::vector<uint32_t> pixels;  // when kept
    };
    SDL_Renderer* renderer_;
    bool keepPixels_;
    std::string path_;
    int faceIndex_ = 0;
    std::unordered_map<int, _TTF_Font*> fonts_;
    std::unordered_map<uint64_t, Entry> entries_;
    std::unordered_map<uint64_t, GlyphMetrics> metrics_;
    std::vector<AtlasPage> atlases_;
    int64_t rasterizations_ = 0;
    FixedFontMetrics fallback_;
};

}  // namespace quill

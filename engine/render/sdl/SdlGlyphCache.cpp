/*
 * Rasterises glyphs with SDL_ttf and packs them into atlas textures, and answers metric queries
 * for text layout. Open sets the font path; FontAt then opens that font once per pixel size, and
 * both the metrics and the images go through it. Get renders a glyph on first use, crops it, asks
 * Place for room and records where it landed and how it sits relative to the pen. Without a usable
 * font, metrics come from the fallback and Get returns null. The textures belong to the given
 * renderer, so the cache must be destroyed before it.
 */
#include "engine/render/sdl/SdlGlyphCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/platform/Log.h"

namespace quill {

SdlGlyphCache::SdlGlyphCache(SDL_Renderer* renderer, bool keepPixels) : renderer_(renderer), keepPixels_(keepPixels) {}

SdlGlyphCache::~SdlGlyphCache() { Clear(); }

void SdlGlyphCache::Clear() {
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
    for (auto& a : atlases_) SDL_DestroyTexture(a.texture);
    atlases_.clear();
    entries_.clear();
    metrics_.clear();
}

bool SdlGlyphCache::Open(const std::string& path, int faceIndex) {
    // Tries the font before clearing anything, so a failed open leaves the current font and its
    // glyphs in use.
    TTF_Font* probe = TTF_OpenFontIndex(path.c_str(), 16, faceIndex);
    if (!probe) {
        Log::Warning("Text: cannot open font \"" + path + "\": " + TTF_GetError());
        return false;
    }
    TTF_CloseFont(probe);
    Clear();
    path_ = path;
    faceIndex_ = faceIndex;
    return true;
}

TTF_Font* SdlGlyphCache::FontAt(int size) {
    if (path_.empty() || size <= 0) return nullptr;
    auto it = fonts_.find(size);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(path_.c_str(), size, faceIndex_);
    if (!f) Log::Warning("Text: cannot open font \"" + path_ + "\" at " + std::to_string(size) + " px: " + TTF_GetError());
    // A failed open is stored as null too, so the warning is logged once per size and not on every
    // lookup.
    fonts_[size] = f;
    return f;
}

GlyphMetrics SdlGlyphCache::Glyph(char32_t c, int size) {
    TTF_Font* f = FontAt(size);
    if (!f) return fallback_.Glyph(c, size);
    uint64_t key = Key(c, size);
    if (auto it = metrics_.find(key); it != metrics_.end()) return it->second;
    GlyphMetrics m;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(f, c, &minx, &maxx, &miny, &maxy, &advance) == 0) {
        m.advance = static_cast<float>(advance);
        m.width = static_cast<float>(maxx - minx);
        m.height = static_cast<float>(maxy - miny);
        m.bearingX = static_cast<float>(minx);
        m.bearingY = static_cast<float>(maxy);
    }
    metrics_[key] = m;
    return m;
}

float SdlGlyphCache::Ascent(int size) {
    TTF_Font* f = FontAt(size);
    return f ? static_cast<float>(TTF_FontAscent(f)) : fallback_.Ascent(size);
}

float SdlGlyphCache::Descent(int size) {
    TTF_Font* f = FontAt(size);
    // SDL_ttf gives the descent as a negative number below the baseline; the sign is turned to
    // make it a distance.
    return f ? static_cast<float>(-TTF_FontDescent(f)) : fallback_.Descent(size);
}

float SdlGlyphCache::LineHeight(int size) {
    TTF_Font* f = FontAt(size);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : fallback_.LineHeight(size);
}

// Packs rectangles left to right on shelves, each as tall as its tallest glyph, and starts a new
// page when the newest one is full. Earlier pages are not tried again.
bool SdlGlyphCache::Place(int w, int h, int& atlas, int& x, int& y) {
    const int pad = 1;
    // Anything passing this test fits an empty page, so the last call to fits succeeds on a new
    // one.
    if (w + pad > kAtlasSize || h + pad > kAtlasSize) return false;
    auto fits = [&](AtlasPage& p) {
        // With the cursor at 1000, a 30 pixel glyph needs 1031 of 1024 columns and moves to the
        // next shelf.
        if (p.cursorX + w + pad > kAtlasSize) {  // next shelf
            p.shelfY += p.shelfH;
            p.shelfH = 0;
            p.cursorX = 0;
        }
        if (p.shelfY + h + pad > kAtlasSize) return false;
        x = p.cursorX;
        y = p.shelfY;
        p.cursorX += w + pad;
        p.shelfH = std::max(p.shelfH, h + pad);
        return true;
    };
    if (!atlases_.empty() && fits(atlases_.back())) {
        atlas = static_cast<int>(atlases_.size()) - 1;
        return true;
    }
    AtlasPage page;
    page.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kAtlasSize, kAtlasSize);
    if (!page.texture) {
        Log::Error(std::string("Text: cannot make a glyph atlas: ") + SDL_GetError());
        return false;
    }
    // A new texture's contents are undefined; zeros make the unused pixels and the gaps between
    // glyphs transparent.
    std::vector<uint32_t> zero(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    SDL_UpdateTexture(page.texture, nullptr, zero.data(), kAtlasSize * 4);
    SDL_SetTextureBlendMode(page.texture, SDL_BLENDMODE_BLEND);
    if (keepPixels_) page.pixels = std::move(zero);
    atlases_.push_back(std::move(page));
    atlas = static_cast<int>(atlases_.size()) - 1;
    return fits(atlases_.back());
}

// The returned pointer survives later insertions, since unordered_map does not move its elements,
// but not an Open that succeeds, which clears the map.
const SdlGlyphCache::Entry* SdlGlyphCache::Get(char32_t c, int size) {
    uint64_t key = Key(c, size);
    if (auto it = entries_.find(key); it != entries_.end()) return &it->second;
    TTF_Font* f = FontAt(size);
    if (!f) return nullptr;
    // Stored before rendering, so a glyph that fails or has no ink keeps atlas -1 and is not
    // rendered again.
    Entry& e = entries_[key];
    ++rasterizations_;
    // Rendered white, so one image can be tinted to any text colour when drawn.
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(f, c, SDL_Color{255, 255, 255, 255});
    if (!raw) return &e;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return &e;
    // Crop to the ink, so atlases hold no empty margins.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (row[x] >> 24) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    // x1 is still -1 when no pixel had any alpha, as for a space; no atlas room is taken then.
    if (x1 >= 0) {
        // The rendered image starts at the pen, moved right for a glyph reaching left of it,
        // and at the ascent line, moved up for a glyph rising above it.
        int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
        TTF_GlyphMetrics32(f, c, &minx, &maxx, &miny, &maxy, &adv);
        int ascent = TTF_FontAscent(f);
        int xstart = std::max(0, -minx), ystart = std::max(0, maxy - ascent);
        int w = x1 - x0 + 1, h = y1 - y0 + 1;
        int atlas, ax, ay;
        if (Place(w, h, atlas, ax, ay)) {
            const uint8_t* src = static_cast<const uint8_t*>(s->pixels) + y0 * s->pitch + x0 * 4;
            SDL_Rect dst{ax, ay, w, h};
            // Looked up after Place, which may add a page and move the others in memory.
            AtlasPage& page = atlases_[static_cast<size_t>(atlas)];
            // The source keeps the full image's pitch, so each row steps over the cropped margins.
            SDL_UpdateTexture(page.texture, &dst, src, s->pitch);
            if (!page.pixels.empty())
                for (int row = 0; row < h; ++row)
                    std::memcpy(&page.pixels[static_cast<size_t>(ay + row) * kAtlasSize + static_cast<size_t>(ax)],
                                src + static_cast<size_t>(row) * s->pitch, static_cast<size_t>(w) * 4);
            e.atlas = atlas;
            e.x = ax;
            e.y = ay;
            e.w = w;
            e.h = h;
            // For a glyph reaching 2 pixels left of the pen, xstart is 2 and ink in column 0 gets
            // offset -2.
            e.offsetX = static_cast<float>(x0 - xstart);
            // With an ascent of 30 and ink from row 8, the offset is -22: the image's top is 22
            // pixels above the baseline.
            e.offsetY = static_cast<float>(y0 - ascent - ystart);
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return &e;
}

}  // namespace quill

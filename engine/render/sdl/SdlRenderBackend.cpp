#include "engine/render/sdl/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <optional>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/sdl/FontFinder.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/sdl/SdlGlyphCache.h"
#include "engine/render/sdl/SoftwareRaster.h"

namespace quill {

struct SdlRenderBackend::Scratch {
    std::vector<SDL_Vertex> vertices;
    std::vector<RasterVertex> raster;
    std::vector<std::vector<std::pair<const SdlGlyphCache::Entry*, const GlyphQuad*>>> glyphRuns;  // per atlas
    std::vector<std::vector<SDL_Vertex>> glyphVertices;  // one list per atlas
    std::vector<std::vector<int>> glyphIndices;
};

// A frame's draws, copied as they come (they are small next to the pixels they fill), so that a
// frame equal to the last one is neither filled nor shown again, and one that differs in a few
// draws is filled again only where they were and are. Every value also goes into `words`,
// which the frames are compared by, each command's after its own start.
struct SdlRenderBackend::Recording {
    enum class Op : uint32_t { Triangles, Glyphs, Clip, NoClip };
    struct Command {
        Op op;
        TextureId texture;
        uint32_t first, count;  // vertices or glyphs
        uint32_t firstIndex, indexCount;
        Rect clip;
        SoftwareRaster::IntRect box{};  // every pixel the draw may touch (none for clips)
        uint32_t firstWord = 0;
    };
    struct Frame {
        Color clear;
        std::vector<Command> commands;
        std::vector<Vertex2D> vertices;
        std::vector<int> indices;
        std::vector<GlyphQuad> glyphs;
        std::vector<uint32_t> words;

        void Start(Color c) {
            commands.clear();
            vertices.clear();
            indices.clear();
            glyphs.clear();
            words.clear();
            clear = c;
            Put(c);
        }
        void Put(uint32_t w) { words.push_back(w); }
        void Put(float f) { words.push_back(std::bit_cast<uint32_t>(f)); }
        void Put(Color c) { Put(c.r), Put(c.g), Put(c.b), Put(c.a); }
        void Put(Vector2 v) { Put(v.x), Put(v.y); }
        void Add(const Command& c) {
            commands.push_back(c);
            commands.back().firstWord = static_cast<uint32_t>(words.size());
            Put(static_cast<uint32_t>(c.op)), Put(c.texture), Put(c.count), Put(c.indexCount);
            Put(c.clip.x), Put(c.clip.y), Put(c.clip.width), Put(c.clip.height);
        }
        // Whole arrays of plain values go in as their bytes: a vertex is its eight floats in
        // the order Put would write them, an index its own bits.
        template <class T>
        void PutAll(const T* values, size_t n) {
            static_assert(sizeof(T) % sizeof(uint32_t) == 0);
            const size_t at = words.size();
            words.resize(at + n * (sizeof(T) / sizeof(uint32_t)));
            if (n) std::memcpy(&words[at], values, n * sizeof(T));
        }
        // A plain comparison: a frame that differs mostly does so early, and hashing every word
        // first cost more than comparing them.
        bool operator==(const Frame& o) const { return words == o.words; }
        size_t WordEnd(size_t i) const { return i + 1 < commands.size() ? commands[i + 1].firstWord : words.size(); }
        bool SameCommand(const Frame& o, size_t i) const {
            const size_t a = commands[i].firstWord, b = o.commands[i].firstWord, n = WordEnd(i) - a;
            return n == o.WordEnd(i) - b && std::equal(words.begin() + a, words.begin() + a + n, o.words.begin() + b);
        }
    };
    Frame current, last;
    bool open = false;       // between BeginFrame and EndFrame
    bool lastValid = false;  // the frame surface holds `last`
};

namespace {
// Rounds as lround does (halves up) without its library call, which showed in frame profiles:
// a float of 0..255 plus one half is exact in double.
Uint8 Byte(float f) {
    float v = Mathf::Clamp01(f) * 255.0f;
    if (!(v > 0.0f)) return 0;
    return static_cast<Uint8>(static_cast<int>(static_cast<double>(v) + 0.5));
}
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
// The file an image path names: ".png" is implied when the path has no extension.
std::string ImageFile(const std::string& path) {
    if (Files::Exists(path) || !std::filesystem::path(path).extension().empty()) return path;
    return path + ".png";
}
Color FromArgb(uint32_t p) {
    return {static_cast<float>((p >> 16) & 0xFF) / 255.0f, static_cast<float>((p >> 8) & 0xFF) / 255.0f,
            static_cast<float>(p & 0xFF) / 255.0f, static_cast<float>(p >> 24) / 255.0f};
}
using IntRect = SoftwareRaster::IntRect;

IntRect Union(const IntRect& a, const IntRect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}
bool Overlap(const IntRect& a, const IntRect& b) {
    return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
           b.y < a.y + a.h;
}
bool Inside(const IntRect& in, const IntRect& out) {
    return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w && in.y + in.h <= out.y + out.h;
}
// Whole pixels around points in frame pixels, a pixel wider each way, kept to `limit` (the
// frame grown by a margin, so a rectangle far off the frame cannot overflow).
IntRect PixelBox(float x0, float y0, float x1, float y1, const IntRect& limit) {
    auto clampf = [](float v, int lo, int hi) {
        if (!(v >= static_cast<float>(lo))) return lo;  // NaN lands here too
        return v > static_cast<float>(hi) ? hi : static_cast<int>(v);
    };
    const int lx = clampf(std::floor(x0) - 1, limit.x, limit.x + limit.w), ly = clampf(std::floor(y0) - 1, limit.y, limit.y + limit.h);
    const int hx = clampf(std::ceil(x1) + 1, limit.x, limit.x + limit.w), hy = clampf(std::ceil(y1) + 1, limit.y, limit.y + limit.h);
    return {lx, ly, hx - lx, hy - ly};
}

// The box of `n` vertices (those `at` lists, or the first n). A corner that is not a finite
// number is drawn as if far off the frame, so it gives the whole limit.
IntRect PointsBox(const Vertex2D* v, int n, const int* at, const IntRect& limit) {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (int i = 0; i < n; ++i) {
        const Vector2 p = v[at ? at[i] : i].position;
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return limit;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return PixelBox(x0, y0, x1, y1, limit);
}

// Window pixel formats whose bytes are laid out as our ARGB frame's (alpha unused or ignored).
bool SameLayoutAsFrame(const SDL_Surface& s) {
    return s.format->format == SDL_PIXELFORMAT_ARGB8888 || s.format->format == SDL_PIXELFORMAT_RGB888;
}

// Each window pixel the mean of a 2 × 2 block of the frame, near enough what a linear shrink to
// half gives (with SSE2 two averages that each round up, four pixels at a time).
void HalveInto(const uint8_t* src, int srcPitch, uint8_t* out, int outPitch, int w, int h) {
    for (int y = 0; y < h; ++y) {
        const auto* a = src + static_cast<ptrdiff_t>(2 * y) * srcPitch;
        const auto* b = a + srcPitch;
        auto* o = out + static_cast<ptrdiff_t>(y) * outPitch;
        int x = 0;
#if defined(__SSE2__)
        for (; x + 4 <= w; x += 4) {
            const __m128i a0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 8 * x));
            const __m128i a1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 8 * x + 16));
            const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 8 * x));
            const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 8 * x + 16));
            const __m128 v0 = _mm_castsi128_ps(_mm_avg_epu8(a0, b0)), v1 = _mm_castsi128_ps(_mm_avg_epu8(a1, b1));
            const __m128i even = _mm_castps_si128(_mm_shuffle_ps(v0, v1, _MM_SHUFFLE(2, 0, 2, 0)));
            const __m128i odd = _mm_castps_si128(_mm_shuffle_ps(v0, v1, _MM_SHUFFLE(3, 1, 3, 1)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 4 * x), _mm_avg_epu8(even, odd));
        }
#endif
        for (; x < w; ++x) {
            uint32_t p[4];
            std::memcpy(&p[0], a + 8 * x, 8);
            std::memcpy(&p[2], b + 8 * x, 8);
            const uint32_t rb = (p[0] & 0x00FF00FFu) + (p[1] & 0x00FF00FFu) + (p[2] & 0x00FF00FFu) + (p[3] & 0x00FF00FFu) + 0x00020002u;
            const uint32_t g = (p[0] & 0x0000FF00u) + (p[1] & 0x0000FF00u) + (p[2] & 0x0000FF00u) + (p[3] & 0x0000FF00u) + 0x00000200u;
            const uint32_t px = 0xFF000000u | ((rb >> 2) & 0x00FF00FFu) | ((g >> 2) & 0x0000FF00u);
            std::memcpy(o + 4 * x, &px, 4);
        }
    }
}

// The frame into the window's surface at `dst`, black bars around it.
void ShowFrame(SDL_Surface& frame, SDL_Surface& win, SDL_Rect dst) {
    SDL_Rect all{0, 0, win.w, win.h};
    SDL_IntersectRect(&dst, &all, &dst);
    if (dst.w <= 0 || dst.h <= 0) return;
    if (dst.x > 0 || dst.y > 0 || dst.w < win.w || dst.h < win.h) SDL_FillRect(&win, nullptr, SDL_MapRGB(win.format, 0, 0, 0));
    if (SDL_MUSTLOCK(&win)) SDL_LockSurface(&win);
    const bool same = SameLayoutAsFrame(win) && win.pixels;
    uint8_t* at = same ? static_cast<uint8_t*>(win.pixels) + static_cast<ptrdiff_t>(dst.y) * win.pitch + dst.x * 4 : nullptr;
    if (same && dst.w == frame.w && dst.h == frame.h) {
        for (int y = 0; y < dst.h; ++y)
            std::memcpy(at + static_cast<ptrdiff_t>(y) * win.pitch,
                        static_cast<const uint8_t*>(frame.pixels) + static_cast<ptrdiff_t>(y) * frame.pitch,
                        static_cast<size_t>(dst.w) * 4);
    } else if (same && dst.w * 2 == frame.w && dst.h * 2 == frame.h) {
        HalveInto(static_cast<const uint8_t*>(frame.pixels), frame.pitch, at, win.pitch, dst.w, dst.h);
    } else if (same) {
        // Any other size: SDL's linear stretch, through a view of the window in the frame's format.
        if (SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(win.pixels, win.w, win.h, 32, win.pitch,
                                                                   SDL_PIXELFORMAT_ARGB8888)) {
            SDL_SoftStretchLinear(&frame, nullptr, view, &dst);
            SDL_FreeSurface(view);
        }
    }
    if (SDL_MUSTLOCK(&win)) SDL_UnlockSurface(&win);
    if (!same) SDL_BlitScaled(&frame, nullptr, &win, &dst);  // SDL converts the pixels itself
}

// Only `part` of the frame into a window the frame fills one to one or at half size; false,
// with nothing done, for any other fit. `shown` gets the window pixels written.
bool ShowFramePart(const SDL_Surface& frame, SDL_Surface& win, SDL_Rect dst, SoftwareRaster::IntRect part,
                   SDL_Rect& shown) {
    if (SDL_MUSTLOCK(&win) || !SameLayoutAsFrame(win) || !win.pixels) return false;
    if (dst.x != 0 || dst.y != 0 || dst.w != win.w || dst.h != win.h) return false;
    const auto* src = static_cast<const uint8_t*>(frame.pixels);
    auto* out = static_cast<uint8_t*>(win.pixels);
    if (dst.w == frame.w && dst.h == frame.h) {
        for (int y = part.y; y < part.y + part.h; ++y)
            std::memcpy(out + static_cast<ptrdiff_t>(y) * win.pitch + part.x * 4,
                        src + static_cast<ptrdiff_t>(y) * frame.pitch + part.x * 4, static_cast<size_t>(part.w) * 4);
        shown = {part.x, part.y, part.w, part.h};
        return true;
    }
    if (dst.w * 2 != frame.w || dst.h * 2 != frame.h) return false;
    // Whole 2 × 2 blocks around the part.
    const int x0 = part.x / 2, y0 = part.y / 2, x1 = (part.x + part.w + 1) / 2, y1 = (part.y + part.h + 1) / 2;
    HalveInto(src + static_cast<ptrdiff_t>(2 * y0) * frame.pitch + 2 * x0 * 4, frame.pitch,
              out + static_cast<ptrdiff_t>(y0) * win.pitch + x0 * 4, win.pitch, x1 - x0, y1 - y0);
    shown = {x0, y0, x1 - x0, y1 - y0};
    return true;
}
}  // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateWindowed(const std::string& title, int w, int h,
                                                                   std::string& error, Renderer kind) {
    std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
    // A software window needs no GL: without this hint SDL backs the window's pixels with a GL
    // context (Mesa's, on a machine without a GPU), which costs more than the drawing itself.
    if (kind == Renderer::Software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("cannot start SDL video: ") + SDL_GetError();
            return nullptr;
        }
        b->ownsVideo_ = true;
    }
    b->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  GameWindowFlags());
    if (!b->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    if (kind == Renderer::Software) {
        // The frame is copied straight into the window's own pixels: no renderer, no texture
        // and no second copy between them.
        b->softwareWindow_ = true;
        if (!SDL_GetWindowSurface(b->window_)) {
            error = std::string("cannot draw into the window: ") + SDL_GetError();
            return nullptr;
        }
        b->recording_ = std::make_unique<Recording>();
        int ow = 0, oh = 0;
        b->QueryOutputSize(ow, oh);
        if (!b->BuildSoftwareFrame(ow, oh, error)) return nullptr;
    } else {
        b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!b->renderer_) b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
        if (!b->renderer_) {
            error = std::string("cannot make a renderer: ") + SDL_GetError();
            return nullptr;
        }
        b->QueryOutputSize(b->frameW_, b->frameH_);
        b->EnsureFrameTexture();
    }
    if (!b->InitCommon(error)) return nullptr;
    return b;
}

bool SdlRenderBackend::BuildSoftwareFrame(int w, int h, std::string& error) {
    if (w <= 0 || h <= 0) {
        error = "the window has no area to draw in";
        return false;
    }
    // Everything made with the old frame's renderer goes with it, and comes back on the new one.
    std::string fontPath = glyphs_ ? glyphs_->path() : std::string();
    int fontFace = glyphs_ ? glyphs_->faceIndex() : 0;
    glyphs_.reset();
    std::vector<std::pair<std::string, TextureId>> images(byPath_.begin(), byPath_.end());
    for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
    textures_.clear();
    raster_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;

    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!surface_ || !renderer_) {
        error = std::string("cannot make a ") + std::to_string(w) + "x" + std::to_string(h) + " frame: " + SDL_GetError();
        return false;
    }
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);  // shown as it is, never blended over the window
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    frameW_ = w;
    frameH_ = h;
    if (recording_) recording_->lastValid = false;  // the new frame is blank
    needsPresent_ = true;
    showAll_ = true;
    raster_ = std::make_unique<SoftwareRaster>();
    raster_->Bind(static_cast<uint32_t*>(surface_->pixels), surface_->pitch, w, h);
    if (scratch_) {  // a rebuild after start-up: the font and images come back under the same ids
        glyphs_ = std::make_unique<SdlGlyphCache>(renderer_, true);
        if (!fontPath.empty()) glyphs_->Open(fontPath, fontFace);
        for (auto& [full, id] : images) {
            if (!id) continue;
            Texture t;
            if (MakeTexture(ImageFile(full), t)) textures_[id] = std::move(t);
        }
    }
    return true;
}

void SdlRenderBackend::ResizeFrame(int w, int h) {
    if (w == frameW_ && h == frameH_) return;
    if (!softwareWindow_) {
        frameW_ = w;
        frameH_ = h;
        EnsureFrameTexture();
        return;
    }
    std::string error;
    if (!BuildSoftwareFrame(w, h, error)) Log::Warning("Window: " + error);
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateOffscreen(int w, int h, std::string& error) {
    if (w <= 0 || h <= 0) {
        error = "offscreen size must be positive, got " + std::to_string(w) + "x" + std::to_string(h);
        return nullptr;
    }
    std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
    b->surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!b->surface_) {
        error = std::string("cannot make an offscreen surface: ") + SDL_GetError();
        return nullptr;
    }
    b->renderer_ = SDL_CreateSoftwareRenderer(b->surface_);
    if (!b->renderer_) {
        error = std::string("cannot make a software renderer: ") + SDL_GetError();
        return nullptr;
    }
    b->frameW_ = w;
    b->frameH_ = h;
    // The software renderer keeps the surface unlocked and unencoded, so it can be written directly.
    if (!SDL_MUSTLOCK(b->surface_)) {
        b->raster_ = std::make_unique<SoftwareRaster>();
        b->raster_->Bind(static_cast<uint32_t*>(b->surface_->pixels), b->surface_->pitch, w, h);
    }
    if (!b->InitCommon(error)) return nullptr;
    return b;
}

bool SdlRenderBackend::InitCommon(std::string& error) {
    scratch_ = std::make_unique<Scratch>();
    if (TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return false;
    }
    ownsTtf_ = true;
    IMG_Init(IMG_INIT_PNG);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    glyphs_ = std::make_unique<SdlGlyphCache>(renderer_, raster_ != nullptr);
    const FontChoice& font = FindCjkFont();
    if (font.path.empty()) {
        Log::Warning("Text: fontconfig knows no font at all; text will not be drawn (install fonts-wqy-microhei)");
    } else {
        if (!font.hasCjk)
            Log::Warning("Text: no font with Chinese glyphs found through fontconfig; using \"" + font.family +
                         "\" (" + font.path + "), Chinese text will not show (install fonts-wqy-microhei)");
        glyphs_->Open(font.path, font.faceIndex);
    }
    return true;
}

SdlRenderBackend::~SdlRenderBackend() {
    glyphs_.reset();
    for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
    if (frameTexture_) SDL_DestroyTexture(frameTexture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (ownsTtf_) TTF_Quit();
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlRenderBackend::QueryOutputSize(int& w, int& h) const {
    w = h = 0;
    if (softwareWindow_) SDL_GetWindowSizeInPixels(window_, &w, &h);
    else if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
}

bool SdlRenderBackend::EnsureFrameTexture() {
    if (!window_ || softwareWindow_) return false;
    if (frameTexture_) {
        int w = 0, h = 0;
        SDL_QueryTexture(frameTexture_, nullptr, nullptr, &w, &h);
        if (w == frameW_ && h == frameH_) return true;
        SDL_DestroyTexture(frameTexture_);
        frameTexture_ = nullptr;
    }
    if (frameW_ <= 0 || frameH_ <= 0) return false;
    // Without target textures the frame is drawn straight into the window; screenshots then
    // work only before Present.
    frameTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, frameW_, frameH_);
    if (frameTexture_) ++texturesCreated_;
    return frameTexture_ != nullptr;
}

void SdlRenderBackend::HandleResize() {
    if (!window_) return;
    int w = logicalW_, h = logicalH_;
    if (w <= 0 || h <= 0) QueryOutputSize(w, h);
    if (w > 0 && h > 0) ResizeFrame(w, h);
}

void SdlRenderBackend::SetLogicalSize(int w, int h) {
    logicalW_ = w > 0 && h > 0 ? w : 0;
    logicalH_ = w > 0 && h > 0 ? h : 0;
    HandleResize();
}

void SdlRenderBackend::SetVSync(bool on) {
    if (renderer_) SDL_RenderSetVSync(renderer_, on ? 1 : 0);
}

void SdlRenderBackend::SetDirectFill(bool on) {
    FlushSdl();
    directFill_ = on;
}

void SdlRenderBackend::FlushSdl() {
    if (!sdlPending_) return;
    SDL_RenderFlush(renderer_);
    sdlPending_ = false;
}

void SdlRenderBackend::BeginFrame(Color clear) {
    inFrame_ = true;
    if (!recording_) {
        BeginFrameNow(clear);
        return;
    }
    if (logicalW_ == 0) HandleResize();
    recording_->current.Start(clear);
    recording_->open = true;
}

void SdlRenderBackend::BeginFrameNow(Color clear) {
    if (window_) {
        if (logicalW_ == 0) HandleResize();
        if (!softwareWindow_) SDL_SetRenderTarget(renderer_, frameTexture_);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_Color c = ToSdl(clear);
    if (DirectFill()) {
        FlushSdl();
        raster_->SetClip(nullptr);
        raster_->Clear(SDL_MapRGBA(surface_->format, c.r, c.g, c.b, c.a));
    } else {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderClear(renderer_);
        sdlPending_ = true;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderBackend::DrawTriangles(const Vertex2D* v, int n, const int* indices, int indexCount, TextureId texture) {
    if (n <= 0 || indexCount <= 0) return;
    if (!recording_ || !recording_->open) {
        DrawTrianglesNow(v, n, indices, indexCount, texture);
        return;
    }
    Recording::Frame& f = recording_->current;
    const IntRect limit{-frameW_, -frameH_, 3 * frameW_, 3 * frameH_};
    f.Add({Recording::Op::Triangles, texture, static_cast<uint32_t>(f.vertices.size()), static_cast<uint32_t>(n),
           static_cast<uint32_t>(f.indices.size()), static_cast<uint32_t>(indexCount), {}, PointsBox(v, n, nullptr, limit)});
    f.vertices.insert(f.vertices.end(), v, v + n);
    f.indices.insert(f.indices.end(), indices, indices + indexCount);
    static_assert(sizeof(Vertex2D) == 8 * sizeof(float) && offsetof(Vertex2D, color) == 2 * sizeof(float) &&
                  offsetof(Vertex2D, uv) == 6 * sizeof(float));
    f.PutAll(v, static_cast<size_t>(n));
    f.PutAll(indices, static_cast<size_t>(indexCount));
}

void SdlRenderBackend::DrawTrianglesNow(const Vertex2D* v, int n, const int* indices, int indexCount, TextureId texture) {
    SDL_Texture* tex = nullptr;
    if (texture) {
        auto it = textures_.find(texture);
        if (it != textures_.end()) {
            const Texture& t = it->second;
            tex = t.texture;
            if (DirectFill() && n == 4 && indexCount == 6 && !t.pixels.empty()) {
                TexturedVertex quad[4];
                for (int i = 0; i < 4; ++i) {
                    SDL_Color c = ToSdl(v[i].color);
                    quad[i] = {v[i].position.x, v[i].position.y, v[i].uv.x, v[i].uv.y, c.r, c.g, c.b, c.a};
                }
                FlushSdl();
                if (raster_->DrawTexturedQuad(quad, n, indices, indexCount, {t.pixels.data(), t.w, t.h})) return;
            }
        }
    }
    if (!tex && DirectFill()) {
        FlushSdl();
        auto& out = scratch_->raster;
        out.resize(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            SDL_Color c = ToSdl(v[i].color);
            out[i] = {v[i].position.x, v[i].position.y, c.r, c.g, c.b, c.a};
        }
        raster_->DrawGeometry(out.data(), n, indices, indexCount);
        return;
    }
    auto& out = scratch_->vertices;
    out.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        out[i] = {{v[i].position.x, v[i].position.y}, ToSdl(v[i].color), {v[i].uv.x, v[i].uv.y}};
    SDL_RenderGeometry(renderer_, tex, out.data(), n, indices, indexCount);
    sdlPending_ = true;
}

void SdlRenderBackend::DrawGlyphs(const GlyphQuad* glyphs, int count) {
    if (!glyphs_->HasFont() || count <= 0) return;
    if (!recording_ || !recording_->open) {
        DrawGlyphsNow(glyphs, count);
        return;
    }
    Recording::Frame& f = recording_->current;
    // A glyph's pixels stay well within twice its size of its pen (three times to the right).
    IntRect box{};
    const IntRect limit{-frameW_, -frameH_, 3 * frameW_, 3 * frameH_};
    for (int i = 0; i < count; ++i) {
        const float s = static_cast<float>(glyphs[i].pixelSize), x = glyphs[i].penPosition.x, y = glyphs[i].penPosition.y;
        box = Union(box, PixelBox(x - 2 * s, y - 2 * s, x + 3 * s, y + 2 * s, limit));
    }
    f.Add({Recording::Op::Glyphs, 0, static_cast<uint32_t>(f.glyphs.size()), static_cast<uint32_t>(count), 0, 0, {}, box});
    f.glyphs.insert(f.glyphs.end(), glyphs, glyphs + count);
    for (int i = 0; i < count; ++i) {
        const GlyphQuad& q = glyphs[i];
        f.Put(static_cast<uint32_t>(q.codepoint)), f.Put(static_cast<uint32_t>(q.pixelSize)), f.Put(q.penPosition), f.Put(q.color);
    }
}

void SdlRenderBackend::DrawGlyphsNow(const GlyphQuad* glyphs, int count) {
    if (DirectFill()) {
        DirectGlyphs(glyphs, count);
        return;
    }
    auto& verts = scratch_->glyphVertices;
    auto& idx = scratch_->glyphIndices;
    for (auto& l : verts) l.clear();
    for (auto& l : idx) l.clear();
    const float inv = 1.0f / static_cast<float>(SdlGlyphCache::kAtlasSize);
    for (int i = 0; i < count; ++i) {
        const GlyphQuad& q = glyphs[i];
        const SdlGlyphCache::Entry* e = glyphs_->Get(q.codepoint, q.pixelSize);
        if (!e || e->atlas < 0) continue;
        if (static_cast<int>(verts.size()) <= e->atlas) {
            verts.resize(static_cast<size_t>(e->atlas) + 1);
            idx.resize(static_cast<size_t>(e->atlas) + 1);
        }
        // Whole pixels keep the glyph images crisp.
        float x0 = std::round(q.penPosition.x + e->offsetX), y0 = std::round(q.penPosition.y + e->offsetY);
        float x1 = x0 + static_cast<float>(e->w), y1 = y0 + static_cast<float>(e->h);
        float u0 = static_cast<float>(e->x) * inv, v0 = static_cast<float>(e->y) * inv;
        float u1 = static_cast<float>(e->x + e->w) * inv, v1 = static_cast<float>(e->y + e->h) * inv;
        SDL_Color c = ToSdl(q.color);
        auto& vl = verts[static_cast<size_t>(e->atlas)];
        int base = static_cast<int>(vl.size());
        vl.push_back({{x0, y0}, c, {u0, v0}});
        vl.push_back({{x1, y0}, c, {u1, v0}});
        vl.push_back({{x1, y1}, c, {u1, v1}});
        vl.push_back({{x0, y1}, c, {u0, v1}});
        idx[static_cast<size_t>(e->atlas)].insert(idx[static_cast<size_t>(e->atlas)].end(),
                                                  {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    for (size_t a = 0; a < verts.size(); ++a)
        if (!idx[a].empty()) {
            SDL_RenderGeometry(renderer_, glyphs_->Atlas(static_cast<int>(a)), verts[a].data(),
                               static_cast<int>(verts[a].size()), idx[a].data(), static_cast<int>(idx[a].size()));
            sdlPending_ = true;
        }
}

void SdlRenderBackend::DirectGlyphs(const GlyphQuad* glyphs, int count) {
    // SDL takes each glyph's quad for a rectangle and blits it from its atlas, atlas by atlas;
    // the same order and the same whole-pixel placement here.
    FlushSdl();
    auto& runs = scratch_->glyphRuns;
    for (auto& r : runs) r.clear();
    for (int i = 0; i < count; ++i) {
        const GlyphQuad& q = glyphs[i];
        const SdlGlyphCache::Entry* e = glyphs_->Get(q.codepoint, q.pixelSize);
        if (!e || e->atlas < 0 || !glyphs_->AtlasPixels(e->atlas)) continue;
        if (static_cast<int>(runs.size()) <= e->atlas) runs.resize(static_cast<size_t>(e->atlas) + 1);
        runs[static_cast<size_t>(e->atlas)].push_back({e, &q});
    }
    for (size_t a = 0; a < runs.size(); ++a) {
        const uint32_t* atlas = glyphs_->AtlasPixels(static_cast<int>(a));
        for (const auto& [e, q] : runs[a]) {
            float x0 = std::round(q->penPosition.x + e->offsetX), y0 = std::round(q->penPosition.y + e->offsetY);
            if (!(std::fabs(x0) < 1e9f && std::fabs(y0) < 1e9f)) continue;
            SDL_Color c = ToSdl(q->color);
            raster_->BlendBlit(atlas, SdlGlyphCache::kAtlasSize, {e->x, e->y, e->w, e->h}, static_cast<int>(x0),
                               static_cast<int>(y0), c.r, c.g, c.b, c.a);
        }
    }
}

void SdlRenderBackend::SetClip(const Rect* rect) {
    if (!recording_ || !recording_->open) {
        SetClipNow(rect);
        return;
    }
    recording_->current.Add({rect ? Recording::Op::Clip : Recording::Op::NoClip, 0, 0, 0, 0, 0, rect ? *rect : Rect{}});
}

void SdlRenderBackend::SetClipNow(const Rect* rect) {
    if (!rect && !partial_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        if (raster_) raster_->SetClip(nullptr);
        return;
    }
    SDL_Rect r{partial_ ? partial_->x : 0, partial_ ? partial_->y : 0, partial_ ? partial_->w : frameW_,
               partial_ ? partial_->h : frameH_};
    if (rect) {
        int x0 = static_cast<int>(std::lround(rect->x)), y0 = static_cast<int>(std::lround(rect->y));
        int x1 = static_cast<int>(std::lround(rect->x + rect->width)), y1 = static_cast<int>(std::lround(rect->y + rect->height));
        SDL_Rect own{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        // A redraw of part of the frame keeps every draw inside that part as well.
        SDL_Rect both{own.x, own.y, 0, 0};
        if (partial_) SDL_IntersectRect(&own, &r, &both);
        r = partial_ ? both : own;
    }
    SDL_RenderSetClipRect(renderer_, &r);
    if (raster_) {
        SoftwareRaster::IntRect clip{r.x, r.y, r.w, r.h};
        raster_->SetClip(&clip);
    }
}

void SdlRenderBackend::EndFrame() {
    inFrame_ = false;
    if (recording_ && recording_->open) {
        Recording& r = *recording_;
        r.open = false;
        lastUnchanged_ = r.lastValid && r.current == r.last;
        if (lastUnchanged_) return;
        IntRect dirty{0, 0, frameW_, frameH_};
        if (r.lastValid && DirectFill()) dirty = ChangedArea();
        // Changes that all lie hidden (under a panel, off the frame) leave the pixels as they are.
        const bool shows = dirty.w > 0 && dirty.h > 0;
        if (shows) Replay(dirty);
        shownArea_ = Union(shownArea_, dirty);
        std::swap(r.current, r.last);
        r.lastValid = true;
        if (!shows) return;
        needsPresent_ = true;
    }
    SDL_RenderFlush(renderer_);
    sdlPending_ = false;
    ++rasterised_;
}

namespace {
bool SameVertex(const Vertex2D& a, const Vertex2D& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.color == b.color && a.uv.x == b.uv.x &&
           a.uv.y == b.uv.y;
}
}  // namespace

namespace {
// The whole pixels of a w × h frame an untextured, opaque, upright rectangle of two triangles
// surely covers (a pixel in from its edges, and on past the frame's edges that it reaches);
// false for any other draw.
bool OpaqueRectangle(const Vertex2D* v, uint32_t n, const int* idx, uint32_t indexCount, int w, int h, IntRect& covered) {
    if (n != 4 || indexCount != 6) return false;
    for (uint32_t k = 0; k < 6; ++k)
        if (idx[k] < 0 || idx[k] > 3) return false;
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (uint32_t i = 0; i < 4; ++i) {
        if (ToSdl(v[i].color).a != 255 || !(std::fabs(v[i].position.x) < 1e6f && std::fabs(v[i].position.y) < 1e6f)) return false;
        x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
    }
    int corners = 0;  // one vertex in each corner
    for (uint32_t i = 0; i < 4; ++i) {
        const bool right = v[i].position.x == x1, bottom = v[i].position.y == y1;
        if ((!right && v[i].position.x != x0) || (!bottom && v[i].position.y != y0)) return false;
        corners |= 1 << (static_cast<int>(right) + 2 * static_cast<int>(bottom));
    }
    if (corners != 15) return false;
    // Two proper triangles that share a diagonal cover the whole rectangle.
    auto proper = [&](const int* t) { return t[0] != t[1] && t[1] != t[2] && t[0] != t[2]; };
    if (!proper(idx) || !proper(idx + 3)) return false;
    int shared = 0, sharedAt[2] = {};
    for (int a = 0; a < 3; ++a)
        for (int b = 3; b < 6; ++b)
            if (idx[a] == idx[b] && shared < 2) sharedAt[shared++] = idx[a];
    if (shared != 2) return false;
    const Vector2 p = v[sharedAt[0]].position, q = v[sharedAt[1]].position;
    if (p.x == q.x || p.y == q.y) return false;
    constexpr int kFar = 1 << 24;
    const int cx0 = x0 <= 0 ? -kFar : static_cast<int>(std::ceil(x0)) + 1;
    const int cy0 = y0 <= 0 ? -kFar : static_cast<int>(std::ceil(y0)) + 1;
    const int cx1 = x1 >= static_cast<float>(w) ? kFar : static_cast<int>(std::floor(x1)) - 1;
    const int cy1 = y1 >= static_cast<float>(h) ? kFar : static_cast<int>(std::floor(y1)) - 1;
    covered = {cx0, cy0, cx1 - cx0, cy1 - cy0};
    return covered.w > 0 && covered.h > 0;
}

IntRect Intersection(const IntRect& a, const IntRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return x1 > x0 && y1 > y0 ? IntRect{x0, y0, x1 - x0, y1 - y0} : IntRect{};
}

// A triangle that could close an upright rectangle begun by the one before it, which the
// filler then draws as one rectangle: corners on three corners of its own bounding box.
bool MayCloseRectangle(const Vertex2D* v, const int* t) {
    float x0 = v[t[0]].position.x, x1 = x0, y0 = v[t[0]].position.y, y1 = y0;
    for (int k = 1; k < 3; ++k) {
        x0 = std::min(x0, v[t[k]].position.x), x1 = std::max(x1, v[t[k]].position.x);
        y0 = std::min(y0, v[t[k]].position.y), y1 = std::max(y1, v[t[k]].position.y);
    }
    for (int k = 0; k < 3; ++k) {
        const Vector2 p = v[t[k]].position;
        if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1)) return false;
    }
    return true;
}

// One draw of plain triangles: its vertices and indices.
struct TriangleDraw {
    const Vertex2D* v;
    uint32_t count;
    const int* indices;
    uint32_t indexCount;
};

// Of two draws of plain triangles, the area that the triangles outside a common subsequence of
// them cover, then and now, each box passed through `shown` first: a pixel outside them all
// meets the same triangles in the same order. None when the draws cannot be judged so. The
// subsequence is found greedily: triangles moved in place, or a few that came or went, resume it.
template <class Shown>
std::optional<IntRect> ChangedRun(const TriangleDraw& a, const TriangleDraw& b, const IntRect& limit,
                                  std::vector<int>& match, Shown&& shown) {
    if (a.indexCount % 3 != 0 || b.indexCount % 3 != 0) return std::nullopt;
    const Vertex2D* va = a.v;
    const Vertex2D* vb = b.v;
    const int* ia = a.indices;
    const int* ib = b.indices;
    // Out-of-range indices make the backend drop the whole draw: judge it whole.
    for (uint32_t i = 0; i < a.indexCount; ++i)
        if (ia[i] < 0 || static_cast<uint32_t>(ia[i]) >= a.count) return std::nullopt;
    for (uint32_t i = 0; i < b.indexCount; ++i)
        if (ib[i] < 0 || static_cast<uint32_t>(ib[i]) >= b.count) return std::nullopt;
    const int na = static_cast<int>(a.indexCount / 3), nb = static_cast<int>(b.indexCount / 3);
    auto same = [&](int i, int j) {
        for (int k = 0; k < 3; ++k)
            if (!SameVertex(va[ia[3 * i + k]], vb[ib[3 * j + k]])) return false;
        return true;
    };
    match.assign(static_cast<size_t>(na), -1);  // the triangle of `b` each of `a` is kept as
    constexpr int kLookAhead = 8;
    for (int i = 0, j = 0; i < na && j < nb;) {
        if (same(i, j)) {
            match[static_cast<size_t>(i++)] = j++;
            continue;
        }
        int skipA = 0, skipB = 0;
        for (int k = 1; k <= kLookAhead && !skipA && !skipB; ++k) {
            if (i + k < na && same(i + k, j)) skipA = k;
            else if (j + k < nb && same(i, j + k)) skipB = k;
        }
        if (!skipA && !skipB) skipA = skipB = 1;
        i += skipA;
        j += skipB;
    }
    // The filler draws two triangles in a row that make an upright rectangle as one rectangle,
    // judged by the corners they share: a kept triangle that could close one is kept only after
    // the same kept triangle, sharing corners as it does then.
    std::vector<char> keptB(static_cast<size_t>(nb), 0);
    for (int i = 0; i < na; ++i) {
        const int j = match[static_cast<size_t>(i)];
        if (j < 0 || !MayCloseRectangle(va, ia + 3 * i)) continue;
        bool after = i == 0 ? j == 0 : j > 0 && match[static_cast<size_t>(i - 1)] == j - 1;
        for (int k = 0; k < 6 && after && i > 0; ++k) {
            const int p = ia[3 * (i - 1) + k], q = ib[3 * (j - 1) + k];  // this triangle's and the one before
            after = p - q == ia[3 * i] - ib[3 * j];
        }
        if (!after) match[static_cast<size_t>(i)] = -1;
    }
    IntRect area{};
    for (int i = 0; i < na; ++i) {
        if (const int j = match[static_cast<size_t>(i)]; j >= 0) keptB[static_cast<size_t>(j)] = 1;
        else area = Union(area, shown(PointsBox(va, 3, ia + 3 * i, limit)));
    }
    for (int j = 0; j < nb; ++j)
        if (!keptB[static_cast<size_t>(j)]) area = Union(area, shown(PointsBox(vb, 3, ib + 3 * j, limit)));
    return area;
}
}  // namespace

SoftwareRaster::IntRect SdlRenderBackend::ChangedArea() const {
    const Recording::Frame &now = recording_->current, &was = recording_->last;
    const IntRect frame{0, 0, frameW_, frameH_};
    if (!(now.clear == was.clear) || now.commands.size() != was.commands.size()) return frame;
    // Opaque panels drawn the same in both frames hide what changed beneath them (the board's
    // edge under the bars): that needs no filling again. Each with the clip it is drawn in.
    auto& covers = coverScratch_;
    covers.clear();
    {
        bool clipped = false;
        IntRect clip{};
        for (size_t i = 0; i < now.commands.size(); ++i) {
            const Recording::Command& c = now.commands[i];
            if (c.op == Recording::Op::Clip) {
                clipped = true;
                const double x0 = std::round(c.clip.x), y0 = std::round(c.clip.y);
                const double x1 = std::round(static_cast<double>(c.clip.x) + c.clip.width);
                const double y1 = std::round(static_cast<double>(c.clip.y) + c.clip.height);
                clip = std::fabs(x0) < 1e6 && std::fabs(y0) < 1e6 && std::fabs(x1) < 1e6 && std::fabs(y1) < 1e6
                           ? IntRect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)}
                           : IntRect{};
                continue;
            }
            if (c.op == Recording::Op::NoClip) {
                clipped = false;
                continue;
            }
            IntRect r;
            if (c.op != Recording::Op::Triangles || c.texture || !now.SameCommand(was, i) ||
                !OpaqueRectangle(&now.vertices[c.first], c.count, &now.indices[c.firstIndex], c.indexCount, frameW_, frameH_, r))
                continue;
            if (clipped) r = Intersection(r, clip);
            if (r.w > 0 && r.h > 0) covers.push_back({i, r});
        }
    }
    // The part of a changed draw's box that shows: within the frame, less what later panels hide
    // wholly, and less the side of it that a panel across its whole width (or height) hides.
    auto visible = [&](IntRect box, size_t command) {
        box = Intersection(box, frame);
        for (const auto& [at, rect] : covers) {
            if (at <= command || box.w <= 0) continue;
            if (Inside(box, rect)) return IntRect{};
            const int bx1 = box.x + box.w, by1 = box.y + box.h, rx1 = rect.x + rect.w, ry1 = rect.y + rect.h;
            if (rect.x <= box.x && rx1 >= bx1) {
                if (rect.y <= box.y && ry1 > box.y) box = {box.x, ry1, box.w, by1 - ry1};
                else if (ry1 >= by1 && rect.y < by1) box.h = rect.y - box.y;
            } else if (rect.y <= box.y && ry1 >= by1) {
                if (rect.x <= box.x && rx1 > box.x) box = {rx1, box.y, bx1 - rx1, box.h};
                else if (rx1 >= bx1 && rect.x < bx1) box.w = rect.x - box.x;
            }
        }
        return box.w > 0 && box.h > 0 ? box : IntRect{};
    };
    IntRect dirty{};
    for (size_t i = 0; i < now.commands.size(); ++i) {
        const Recording::Command &a = now.commands[i], &b = was.commands[i];
        if (a.op != b.op) return frame;
        if (now.SameCommand(was, i)) continue;
        if (a.op == Recording::Op::Clip || a.op == Recording::Op::NoClip) return frame;
        if (a.op == Recording::Op::Triangles && !a.texture && !b.texture) {
            // The world comes as one draw of every triangle in it: only the triangles that
            // changed, moved in the order or came or went (faces turning towards or away from
            // the camera) count.
            const IntRect limit{-frameW_, -frameH_, 3 * frameW_, 3 * frameH_};
            const TriangleDraw da{&now.vertices[a.first], a.count, &now.indices[a.firstIndex], a.indexCount};
            const TriangleDraw db{&was.vertices[b.first], b.count, &was.indices[b.firstIndex], b.indexCount};
            if (const std::optional<IntRect> area =
                    ChangedRun(da, db, limit, matchScratch_, [&](const IntRect& box) { return visible(box, i); })) {
                dirty = Union(dirty, *area);
                continue;
            }
        }
        dirty = Union(dirty, visible(Union(a.box, b.box), i));
    }
    // Untextured fills and glyphs give the same pixels however they are clipped; an image may
    // be sampled from another texel once cut, so one that reaches into the area is drawn whole:
    // the area grows over it until no image crosses its edge.
    for (bool grown = true; grown;) {
        grown = false;
        for (const Recording::Command& c : now.commands)
            if (c.op == Recording::Op::Triangles && c.texture && Overlap(c.box, dirty) && !Inside(c.box, dirty)) {
                dirty = Union(dirty, c.box);
                grown = true;
            }
    }
    const int x0 = std::max(dirty.x, 0), y0 = std::max(dirty.y, 0);
    const int x1 = std::min(dirty.x + dirty.w, frameW_), y1 = std::min(dirty.y + dirty.h, frameH_);
    if (x1 <= x0 || y1 <= y0) return {};  // nothing that shows changed
    // Past half the frame a whole redraw costs about as much and skips the bookkeeping.
    if (2 * int64_t{x1 - x0} * (y1 - y0) > int64_t{frameW_} * frameH_) return frame;
    return {x0, y0, x1 - x0, y1 - y0};
}

void SdlRenderBackend::Replay(const SoftwareRaster::IntRect& area) {
    const Recording::Frame& f = recording_->current;
    const bool whole = area.x == 0 && area.y == 0 && area.w == frameW_ && area.h == frameH_;
    if (whole) {
        BeginFrameNow(f.clear);
        partial_ = nullptr;
    } else {
        partialArea_ = area;
        partial_ = &partialArea_;
        ++rasterisedInPart_;
        FlushSdl();
        SDL_Color c = ToSdl(f.clear);
        raster_->FillRect(area, SDL_MapRGBA(surface_->format, c.r, c.g, c.b, c.a));
        SetClipNow(nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    for (const Recording::Command& c : f.commands) switch (c.op) {
            case Recording::Op::Triangles:
                if (whole || Overlap(c.box, area))
                    DrawTrianglesNow(&f.vertices[c.first], static_cast<int>(c.count), &f.indices[c.firstIndex],
                                     static_cast<int>(c.indexCount), c.texture);
                break;
            case Recording::Op::Glyphs:
                if (whole || Overlap(c.box, area)) DrawGlyphsNow(&f.glyphs[c.first], static_cast<int>(c.count));
                break;
            case Recording::Op::Clip: SetClipNow(&c.clip); break;
            case Recording::Op::NoClip: SetClipNow(nullptr); break;
        }
    partial_ = nullptr;
}

void SdlRenderBackend::Expose() {
    needsPresent_ = true;
    showAll_ = true;
}

void SdlRenderBackend::Present() {
    if (!window_) return;
    if (softwareWindow_) {
        int ow = 0, oh = 0;
        QueryOutputSize(ow, oh);
        // A new window size moves the letterbox even when the frame is the same.
        if (!needsPresent_ && ow == presentedW_ && oh == presentedH_) return;
        if (ow != presentedW_ || oh != presentedH_) showAll_ = true;
        SDL_Surface* win = SDL_GetWindowSurface(window_);
        if (!win) return;  // the window is being remade; the next Present shows the frame
        needsPresent_ = false;
        presentedW_ = ow;
        presentedH_ = oh;
        ++presented_;
        SDL_RenderFlush(renderer_);
        Rect r = PresentRect();
        SDL_Rect dst{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
                     static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height))};
        // A frame filled again only in part is shown only there, when the window was not
        // resized or exposed since the last one.
        SDL_Rect shown{};
        const bool part = !showAll_ && ShowFramePart(*surface_, *win, dst, shownArea_, shown);
        showAll_ = false;
        shownArea_ = {};
        if (part) {
            if (shown.w > 0 && shown.h > 0) SDL_UpdateWindowSurfaceRects(window_, &shown, 1);
            return;
        }
        ShowFrame(*surface_, *win, dst);
        SDL_UpdateWindowSurface(window_);
        return;
    }
    if (frameTexture_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        Rect r = PresentRect();
        SDL_Rect dst{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
                     static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height))};
        SDL_RenderCopy(renderer_, frameTexture_, nullptr, &dst);
    }
    SDL_RenderPresent(renderer_);
    ++presented_;
}

Rect SdlRenderBackend::PresentRect() const {
    int ow = frameW_, oh = frameH_;
    if (window_) QueryOutputSize(ow, oh);
    if (frameW_ <= 0 || frameH_ <= 0 || ow <= 0 || oh <= 0) return {0, 0, static_cast<float>(ow), static_cast<float>(oh)};
    float s = std::fmin(static_cast<float>(ow) / static_cast<float>(frameW_), static_cast<float>(oh) / static_cast<float>(frameH_));
    float w = static_cast<float>(frameW_) * s, h = static_cast<float>(frameH_) * s;
    return {(static_cast<float>(ow) - w) * 0.5f, (static_cast<float>(oh) - h) * 0.5f, w, h};
}

Vector2 SdlRenderBackend::WindowToFrame(Vector2 p) const {
    if (!window_) return p;
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    QueryOutputSize(ow, oh);
    if (ww <= 0 || wh <= 0) return p;
    Vector2 px{p.x * static_cast<float>(ow) / static_cast<float>(ww), p.y * static_cast<float>(oh) / static_cast<float>(wh)};
    Rect r = PresentRect();
    if (r.width <= 0 || r.height <= 0) return px;
    return {(px.x - r.x) * static_cast<float>(frameW_) / r.width, (px.y - r.y) * static_cast<float>(frameH_) / r.height};
}

bool SdlRenderBackend::ReadFrame(std::vector<uint32_t>& pixels) {
    pixels.assign(static_cast<size_t>(frameW_) * static_cast<size_t>(frameH_), 0);
    if (pixels.empty()) return false;
    SDL_RenderFlush(renderer_);
    if (surface_) {
        SDL_LockSurface(surface_);
        for (int y = 0; y < frameH_; ++y)
            std::memcpy(&pixels[static_cast<size_t>(y) * frameW_],
                        static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch,
                        static_cast<size_t>(frameW_) * 4);
        SDL_UnlockSurface(surface_);
        return true;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (frameTexture_) SDL_SetRenderTarget(renderer_, frameTexture_);
    SDL_Rect all{0, 0, frameW_, frameH_};
    bool ok = SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_ARGB8888, pixels.data(), frameW_ * 4) == 0;
    if (frameTexture_) SDL_SetRenderTarget(renderer_, previous);
    return ok;
}

Color SdlRenderBackend::PixelAt(int x, int y) {
    if (x < 0 || y < 0 || x >= frameW_ || y >= frameH_) return Color::clear();
    SDL_RenderFlush(renderer_);
    uint32_t p = 0;
    if (surface_) {
        SDL_LockSurface(surface_);
        p = *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                               static_cast<size_t>(y) * surface_->pitch + static_cast<size_t>(x) * 4);
        SDL_UnlockSurface(surface_);
        return FromArgb(p);
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (frameTexture_) SDL_SetRenderTarget(renderer_, frameTexture_);
    SDL_Rect one{x, y, 1, 1};
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, &p, 4);
    if (frameTexture_) SDL_SetRenderTarget(renderer_, previous);
    return FromArgb(p);
}

bool SdlRenderBackend::SaveScreenshot(const std::string& pngPath) {
    std::vector<uint32_t> pixels;
    if (!ReadFrame(pixels)) {
        Log::Warning("Screenshot: cannot read the frame: " + std::string(SDL_GetError()));
        return false;
    }
    std::filesystem::path parent = std::filesystem::path(pngPath).parent_path();
    if (!parent.empty()) Files::CreateDirectory(parent.string());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), frameW_, frameH_, 32, frameW_ * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    bool ok = s && IMG_SavePNG(s, pngPath.c_str()) == 0;
    if (!ok) Log::Warning("Screenshot: cannot write \"" + pngPath + "\": " + IMG_GetError());
    if (s) SDL_FreeSurface(s);
    return ok;
}

bool SdlRenderBackend::MakeTexture(const std::string& file, Texture& out) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return false;
    // ARGB for both: our quads read it as is, and SDL then blits with the same blitters as for
    // the frame, whatever layout the file had.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return false;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    if (t) {
        ++texturesCreated_;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        out = {t, s->w, s->h, {}};
        if (raster_) {
            out.pixels.resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
            for (int y = 0; y < s->h; ++y)
                std::memcpy(&out.pixels[static_cast<size_t>(y) * static_cast<size_t>(s->w)],
                            static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch),
                            static_cast<size_t>(s->w) * 4);
        }
    }
    SDL_FreeSurface(s);
    return t != nullptr;
}

TextureId SdlRenderBackend::LoadTexture(const std::string& contentPath) {
    if (contentPath.empty()) return 0;
    std::string full = Paths::Join(Paths::ContentPath(), contentPath);
    if (auto it = byPath_.find(full); it != byPath_.end()) return it->second;
    const std::string file = ImageFile(full);
    TextureId id = 0;
    if (Texture t; MakeTexture(file, t)) {
        id = nextTexture_++;
        textures_[id] = std::move(t);
    }
    if (!id) Log::Warning("Texture \"" + contentPath + "\" cannot be loaded from " + file + ": " + IMG_GetError());
    byPath_[full] = id;
    return id;
}

Vector2 SdlRenderBackend::TextureSize(TextureId id) const {
    auto it = textures_.find(id);
    if (it == textures_.end()) return {};
    return {static_cast<float>(it->second.w), static_cast<float>(it->second.h)};
}

IFontMetrics& SdlRenderBackend::Fonts() { return *glyphs_; }
bool SdlRenderBackend::LoadFont(const std::string& path, int faceIndex) { return glyphs_->Open(path, faceIndex); }
bool SdlRenderBackend::HasFont() const { return glyphs_->HasFont(); }
const std::string& SdlRenderBackend::FontPath() const { return glyphs_->path(); }
int64_t SdlRenderBackend::GlyphRasterizations() const { return glyphs_->Rasterizations(); }
int SdlRenderBackend::GlyphAtlasCount() const { return glyphs_->AtlasCount(); }

int64_t SdlRenderBackend::TexturesCreated() const { return texturesCreated_ + GlyphAtlasCount(); }

}  // namespace quill

#pragma once
// Draws frames with SDL_Renderer: into a window, or into an SDL_Surface through SDL's software
// renderer (no display needed: screenshots, tests, benchmarks). Text goes through SDL2_ttf with
// a glyph cache; images load through SDL2_image from the content folder. Offscreen, plain
// geometry and text skip SDL's per-triangle work and are drawn into the surface directly
// (SoftwareRaster), to the same pixels.
//
// A windowed backend draws each frame into a frame of its own and Present() scales it into the
// window, so the last frame can be read back (screenshots) at any time and a fixed logical
// size can be letterboxed into any window. With the software renderer (the default) that frame
// is a surface drawn exactly as offscreen, then copied (or shrunk) into the window's own pixels;
// with the accelerated one it is a target texture of the GPU renderer.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/sdl/SoftwareRaster.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace quill {

class SdlGlyphCache;

class SdlRenderBackend final : public IRenderBackend {
public:
    enum class Renderer {
        Software,     // our span filler into memory, then shown: fast on every machine, no GL loaded
        Accelerated,  // SDL's GPU renderer (falls back to SDL's software one when there is none)
    };
    /// A resizable window of w × h with a renderer; SDL video is started if it is not yet.
    /// Null, with `error` saying why, when there is no display or no renderer.
    static std::unique_ptr<SdlRenderBackend> CreateWindowed(const std::string& title, int w, int h, std::string& error,
                                                            Renderer renderer = Renderer::Software);
    /// An offscreen w × h frame drawn by the software renderer.
    static std::unique_ptr<SdlRenderBackend> CreateOffscreen(int w, int h, std::string& error);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    /// Size of the frame being drawn: the logical size when one is set, else the window's
    /// drawable size (or the offscreen surface's).
    int Width() const override { return frameW_; }
    int Height() const override { return frameH_; }
    void BeginFrame(Color clear) override;
    void DrawTriangles(const Vertex2D* vertices, int vertexCount, const int* indices, int indexCount,
                       TextureId texture) override;
    void DrawGlyphs(const GlyphQuad* glyphs, int count) override;
    void SetClip(const Rect* rect) override;
    void EndFrame() override;
    /// Content path relative to the content folder; ".png" is tried when the path has no
    /// extension. Loaded once per path; a missing image is reported once and gives 0.
    TextureId LoadTexture(const std::string& contentPath) override;
    Vector2 TextureSize(TextureId id) const override;
    /// The last frame as a PNG (folders are made as needed).
    bool SaveScreenshot(const std::string& pngPath) override;
    IFontMetrics& Fonts() override;

    /// Windowed: shows the last frame, letterboxed to the window. Offscreen: nothing. A software
    /// window shows a frame only when it changed or the window asked for it (Expose, a resize).
    void Present();
    /// The window's contents were lost (SDL_WINDOWEVENT_EXPOSED): the next Present shows the frame.
    void Expose();
    /// Software windows record each frame's draws and rasterise them at EndFrame only when they
    /// differ from the last frame's; true when the last EndFrame found them equal.
    bool LastFrameUnchanged() const { return lastUnchanged_; }
    /// Frames rasterised and frames shown so far; for tests and tools.
    int64_t FramesRasterised() const { return rasterised_; }
    /// Of those, the frames filled again only where their draws changed.
    int64_t FramesRasterisedInPart() const { return rasterisedInPart_; }
    int64_t FramesPresented() const { return presented_; }
    /// Picks up a new window size (call on SDL_WINDOWEVENT_SIZE_CHANGED); BeginFrame also notices.
    void HandleResize();
    /// Draws frames at w × h whatever the window size (0, 0: follow the window). Windowed only.
    void SetLogicalSize(int w, int h);
    /// A point in window coordinates (as SDL events give them) in frame pixels.
    Vector2 WindowToFrame(Vector2 windowPoint) const;
    /// Where the frame lands in the window's drawable area, in pixels.
    Rect PresentRect() const;
    void SetVSync(bool on);

    /// One pixel of the last frame; for tests and tools.
    Color PixelAt(int x, int y);
    /// Reads the last frame as 0xAARRGGBB pixels, row by row.
    bool ReadFrame(std::vector<uint32_t>& pixels);

    /// Replaces the font found through fontconfig; false (font unchanged) when it cannot open.
    bool LoadFont(const std::string& path, int faceIndex = 0);
    bool HasFont() const;
    const std::string& FontPath() const;
    int64_t GlyphRasterizations() const;
    int GlyphAtlasCount() const;
    /// Every texture this backend has made so far: frame, images and glyph atlas pages. A
    /// steady frame makes none.
    int64_t TexturesCreated() const;

    /// Offscreen frames fill untextured geometry and blit text themselves: the pixels SDL's
    /// software renderer would give, several times faster. Off hands them to SDL (to compare
    /// against). On by default; images still go through SDL either way.
    void SetDirectFill(bool on);
    bool DirectFill() const { return raster_ != nullptr && directFill_; }

    bool IsWindowed() const { return window_ != nullptr; }
    SDL_Window* window() const { return window_; }
    Renderer rendererKind() const { return softwareWindow_ ? Renderer::Software : Renderer::Accelerated; }
    SDL_Renderer* renderer() const { return renderer_; }

private:
    SdlRenderBackend() = default;
    bool InitCommon(std::string& error);
    bool EnsureFrameTexture();
    void QueryOutputSize(int& w, int& h) const;
    /// Runs SDL's queued draws before writing to the surface directly.
    void FlushSdl();
    void DirectGlyphs(const GlyphQuad* glyphs, int count);
    /// Software windows: (re)makes the frame surface and everything bound to its renderer.
    bool BuildSoftwareFrame(int w, int h, std::string& error);
    void ResizeFrame(int w, int h);
    // The drawing itself, now; the public calls record instead while a software window's frame is open.
    void BeginFrameNow(Color clear);
    void DrawTrianglesNow(const Vertex2D* vertices, int vertexCount, const int* indices, int indexCount, TextureId texture);
    void DrawGlyphsNow(const GlyphQuad* glyphs, int count);
    void SetClipNow(const Rect* rect);
    /// Fills `area` of the frame with this frame's draws; the rest still holds the last frame.
    void Replay(const SoftwareRaster::IntRect& area);
    /// Where this frame's draws differ from the last frame's: the whole frame, or the part of
    /// it that every changed draw, then and now, lies in.
    SoftwareRaster::IntRect ChangedArea() const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;      // offscreen frame
    SDL_Texture* frameTexture_ = nullptr; // accelerated windows: the frame as a target texture
    bool softwareWindow_ = false;         // surface_ is copied into the window's own surface
    int frameW_ = 0, frameH_ = 0;
    int logicalW_ = 0, logicalH_ = 0;
    bool ownsVideo_ = false;
    bool ownsTtf_ = false;
    bool inFrame_ = false;

    struct Texture {
        SDL_Texture* texture;
        int w, h;
        std::vector<uint32_t> pixels;  // ARGB, software frames only: upright quads are drawn from it
    };
    bool MakeTexture(const std::string& file, Texture& out);
    std::unordered_map<TextureId, Texture> textures_;
    std::unordered_map<std::string, TextureId> byPath_;
    TextureId nextTexture_ = 1;
    int64_t texturesCreated_ = 0;
    std::unique_ptr<SdlGlyphCache> glyphs_;
    struct Scratch;  // vertex buffers in SDL's own types
    std::unique_ptr<Scratch> scratch_;
    std::unique_ptr<SoftwareRaster> raster_;  // offscreen and software windows
    bool directFill_ = true;
    bool sdlPending_ = false;  // SDL may hold draws not yet on the surface
    struct Recording;           // software windows: this frame's draws and the last frame's
    std::unique_ptr<Recording> recording_;
    mutable std::vector<std::pair<size_t, SoftwareRaster::IntRect>> coverScratch_;  // ChangedArea's opaque panels
    mutable std::vector<int> matchScratch_;  // and its triangles kept from the last frame
    bool lastUnchanged_ = false;
    SoftwareRaster::IntRect partialArea_{};
    const SoftwareRaster::IntRect* partial_ = nullptr;  // while a part is filled again: that part
    bool needsPresent_ = true;
    bool showAll_ = true;                   // the next Present shows the whole frame
    SoftwareRaster::IntRect shownArea_{};   // else the part filled since the last one
    int presentedW_ = 0, presentedH_ = 0;  // the window's size at the last Present
    int64_t rasterised_ = 0, presented_ = 0, rasterisedInPart_ = 0;
};

}  // namespace quill

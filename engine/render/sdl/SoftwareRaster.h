#pragma once
// Untextured geometry and tinted blits drawn straight into a 32-bit ARGB frame, pixel for pixel
// as SDL's software renderer draws them with blending on: the same pairs of triangles become
// rectangles, the same triangle coverage rule, the same blend arithmetic. It fills spans instead
// of testing every pixel of a triangle's bounding box, and needs no scratch surface per
// triangle, which is where SDL spends most of a frame.
#include <cstdint>
#include <vector>

namespace quill {

struct RasterVertex {
    float x, y;
    uint8_t r, g, b, a;
};

struct TexturedVertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
};

/// An ARGB image, rows `width` pixels apart.
struct RasterImage {
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0;
};

class SoftwareRaster {
public:
    struct IntRect {
        int x = 0, y = 0, w = 0, h = 0;
    };

    /// Draws into `pixels` (rows `pitchBytes` apart) of width × height; lifts the clip.
    void Bind(uint32_t* pixels, int pitchBytes, int width, int height);
    /// Later draws stay inside `rect` (and the frame); null: the whole frame.
    void SetClip(const IntRect* rect);
    /// Every pixel, whatever the clip.
    void Clear(uint32_t argb);
    /// Every pixel of `rect` (within the frame), whatever the clip, as Clear sets them.
    void FillRect(IntRect rect, uint32_t argb);
    /// Triangles as SDL_RenderGeometry without a texture takes them: nothing at all is drawn
    /// when a count or an index is out of range.
    void DrawGeometry(const RasterVertex* vertices, int vertexCount, const int* indices, int indexCount);

    /// Copies `srcRect` of an ARGB image (rows `srcPitch` pixels apart) to (x, y), tinted by
    /// r g b and faded by a, as SDL blits a blended texture with colour and alpha modulation.
    void BlendBlit(const uint32_t* src, int srcPitch, IntRect srcRect, int x, int y, uint8_t r, uint8_t g, uint8_t b,
                   uint8_t a);
    /// Two triangles over four corners that make an upright rectangle with the image's axes
    /// along its sides (no flip): drawn as SDL's software renderer draws that shape, a tinted,
    /// blended, nearest-sampled copy of the UV rectangle. False, with nothing drawn, for any
    /// other shape; those still go to SDL.
    bool DrawTexturedQuad(const TexturedVertex* vertices, int vertexCount, const int* indices, int indexCount,
                          const RasterImage& image);

    /// One rectangle blended as SDL fills it (its rounding and arithmetic).
    void BlendFillRect(IntRect rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

    /// A triangle with corners in SDL's fixed point (whole pixels × 2) and a colour per corner.
    struct Triangle {
        int64_t x[3], y[3];
        const RasterVertex* c[3];
    };
    /// One triangle blended as SDL blends it.
    void BlendFillTriangle(const Triangle& t);

private:
    /// Fills `box` (within the clip) in colour `c`, blended as SDL blends triangles.
    void BlendFillBox(IntRect box, const RasterVertex& c);
    /// `srcRect` stretched over `dst` as SDL stretches a blended, modulated blit.
    void ScaledBlit(const RasterImage& image, IntRect srcRect, IntRect dst, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    static bool SameRectangle(const Triangle& a, const Triangle& b, IntRect& box);

    uint32_t* Row(int y) const { return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(pixels_) + static_cast<int64_t>(y) * pitch_); }

    uint32_t* pixels_ = nullptr;
    int pitch_ = 0, width_ = 0, height_ = 0;
    IntRect clip_;
    std::vector<uint32_t> columns_;  // source column of each destination column of a stretch
};

}  // namespace quill

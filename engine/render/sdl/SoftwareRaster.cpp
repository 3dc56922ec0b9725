#include "engine/render/sdl/SoftwareRaster.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace quill {

namespace {
// C's float-to-int conversion as x86 does it: out of range (or NaN) gives INT_MIN.
int TruncToInt(float f) {
    if (!(f > -2147483520.0f && f < 2147483520.0f)) return INT_MIN;
    return static_cast<int>(f);
}

SoftwareRaster::IntRect Intersect(const SoftwareRaster::IntRect& a, const SoftwareRaster::IntRect& b) {
    int64_t x0 = std::max<int64_t>(a.x, b.x), y0 = std::max<int64_t>(a.y, b.y);
    int64_t x1 = std::min<int64_t>(int64_t{a.x} + a.w, int64_t{b.x} + b.w);
    int64_t y1 = std::min<int64_t>(int64_t{a.y} + a.h, int64_t{b.y} + b.h);
    if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0 || x1 <= x0 || y1 <= y0) return {};
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

bool SameColor(const RasterVertex& a, const RasterVertex& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

uint32_t Argb(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return (a << 24) | (r << 16) | (g << 8) | b; }

// A translucent source pixel over `d`, with the shifts (not divisions by 255) of SDL's
// per-pixel-alpha blitter; callers handle alpha 0 and 255, which that blitter skips or copies.
inline uint32_t BlendOver(uint32_t s, uint32_t d) {
    uint32_t a = s >> 24, inv = a ^ 0xFF;
    uint32_t r = ((((s >> 16) & 0xFF) * a) >> 8) + ((((d >> 16) & 0xFF) * inv) >> 8);
    uint32_t g = ((((s >> 8) & 0xFF) * a) >> 8) + ((((d >> 8) & 0xFF) * inv) >> 8);
    uint32_t b = (((s & 0xFF) * a) >> 8) + (((d & 0xFF) * inv) >> 8);
    uint32_t al = ((a * 0xFF) >> 8) + (((d >> 24) * inv) >> 8);
    return Argb(r, g, b, al);
}

int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
    int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// n = q·d + m with 0 <= m < d, kept as n moves by a fixed step: floor(n / d) per row without
// dividing.
struct Stepper {
    int64_t q = 0, m = 0, d = 1, dq = 0, dm = 0;
    Stepper() = default;
    Stepper(int64_t n, int64_t divisor, int64_t step) : d(divisor) {
        q = FloorDiv(n, d);
        m = n - q * d;
        dq = FloorDiv(step, d);
        dm = step - dq * d;
    }
    void Next() {
        q += dq;
        m += dm;
        int64_t carry = m >= d ? 1 : 0;
        m -= carry * d;
        q += carry;
    }
};

bool IsTopLeft(int64_t ax, int64_t ay, int64_t bx, int64_t by, bool clockwise) {
    if (clockwise) return (ay == by && ax < bx) || by < ay;
    return (ay == by && bx < ax) || ay < by;
}

// A run of pixels under a translucent colour: two channels per multiply. Each product is below
// 2^16, so red and blue (alpha and green) never reach each other, and source + scaled
// destination stays below 256 per channel, so the sum never carries: the same bytes as channel
// by channel. Built for AVX2 as well where the machine has it, since a full-screen dimmer is
// this loop over every pixel of the frame.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void BlendSpan(uint32_t* px, int64_t n, uint32_t k, uint32_t s) {
    for (int64_t x = 0; x < n; ++x) {
        uint32_t d = px[x];
        uint32_t rb = (((d & 0x00FF00FFu) * k) >> 8) & 0x00FF00FFu;
        uint32_t ag = (((d >> 8) & 0x00FF00FFu) * k) & 0xFF00FF00u;
        px[x] = s + rb + ag;
    }
}

// A uniform colour ready for spans: stored as is when opaque, else SDL's per-pixel-alpha blend.
struct SpanColor {
    uint32_t solid, inv, source;
    bool opaque;
    explicit SpanColor(const RasterVertex& c)
        : solid(Argb(c.r, c.g, c.b, c.a)), inv(c.a ^ 0xFFu),
          source(Argb((c.r * uint32_t{c.a}) >> 8, (c.g * uint32_t{c.a}) >> 8, (c.b * uint32_t{c.a}) >> 8,
                      (c.a * 0xFFu) >> 8)),
          opaque(c.a == 0xFF) {}
    void Fill(uint32_t* px, int64_t n) const {
        if (opaque) {
            std::fill_n(px, n, solid);
            return;
        }
        BlendSpan(px, n, inv, source);
    }
};

// Rows of a triangle part between a left and a right bound; `span` gets each non-empty run.
template <class Span>
void RowLoop(Stepper lo, Stepper hi, int64_t first, int64_t last, int64_t width, uint8_t* row, int pitch, Span& span) {
    for (int64_t y = first; y <= last; ++y, row += pitch) {
        int64_t from = std::max<int64_t>(lo.q, 0), to = std::min<int64_t>(hi.q, width - 1);
        lo.Next();
        hi.Next();
        if (from <= to) span(reinterpret_cast<uint32_t*>(row), y, from, to);
    }
}
// Fixed-point corners further out than any frame are pulled in, so edge products stay in range.
constexpr int64_t kFarFixed = int64_t{1} << 24;

// SDL's test for a triangle that, with the one before it, makes an axis-aligned rectangle: the
// two share two corners, `a` is the top-left corner, `b` the bottom-right, and the other two
// sit on the rectangle's remaining corners.
struct QuadCorners {
    int a = -1, b = -1, c = -1, c2 = -1;
};
template <class V>
bool FindQuad(const V* v, const int (&prev)[3], int k0, int k1, int k2, QuadCorners& q) {
    int shared = 0;
    for (int p : prev) shared += (p == k0 || p == k1 || p == k2) ? 1 : 0;
    if (shared != 2) return false;
    float x0 = v[k0].x, y0 = v[k0].y, x1 = v[k1].x, y1 = v[k1].y, x2 = v[k2].x, y2 = v[k2].y;
    int a, b;
    if (x0 <= x1 && y0 <= y1) a = (x0 <= x2 && y0 <= y2) ? k0 : k2;
    else a = (x1 <= x2 && y1 <= y2) ? k1 : k2;
    if (x0 >= x1 && y0 >= y1) b = (x0 >= x2 && y0 >= y2) ? k0 : k2;
    else b = (x1 >= x2 && y1 >= y2) ? k1 : k2;
    q.a = a;
    q.b = b;
    q.c = (k0 != a && k0 != b) ? k0 : (k1 != a && k1 != b) ? k1 : k2;
    q.c2 = (prev[0] != a && prev[0] != b) ? prev[0] : (prev[1] != a && prev[1] != b) ? prev[1] : prev[2];
    auto corner = [&](int k) {
        return (v[a].x == v[k].x && v[b].y == v[k].y) || (v[a].y == v[k].y && v[b].x == v[k].x);
    };
    return corner(q.c) && corner(q.c2);
}

// A source pixel tinted by r g b, faded by a and blended over `q`, as SDL's general blitter
// does it (dividing by 255 throughout).
inline uint32_t BlendModulated(uint32_t p, uint32_t q, uint32_t r, uint32_t g, uint32_t b, uint32_t a, bool tint,
                               bool fade) {
    uint32_t sr = (p >> 16) & 0xFF, sg = (p >> 8) & 0xFF, sb = p & 0xFF, sa = p >> 24;
    if (tint) sr = sr * r / 255, sg = sg * g / 255, sb = sb * b / 255;
    if (fade) sa = sa * a / 255;
    if (sa < 255) sr = sr * sa / 255, sg = sg * sa / 255, sb = sb * sa / 255;
    uint32_t inv = 255 - sa;
    return Argb(sr + inv * ((q >> 16) & 0xFF) / 255, sg + inv * ((q >> 8) & 0xFF) / 255, sb + inv * (q & 0xFF) / 255,
                sa + inv * (q >> 24) / 255);
}
}  // namespace

void SoftwareRaster::Bind(uint32_t* pixels, int pitchBytes, int width, int height) {
    pixels_ = pixels;
    pitch_ = pitchBytes;
    width_ = width;
    height_ = height;
    SetClip(nullptr);
}

void SoftwareRaster::SetClip(const IntRect* rect) {
    IntRect frame{0, 0, width_, height_};
    clip_ = rect ? Intersect(*rect, frame) : frame;
}

void SoftwareRaster::Clear(uint32_t argb) {
    if (!pixels_) return;
    for (int y = 0; y < height_; ++y) std::fill_n(Row(y), width_, argb);
}

void SoftwareRaster::FillRect(IntRect rect, uint32_t argb) {
    const IntRect d = Intersect(rect, {0, 0, width_, height_});
    if (!pixels_ || d.w <= 0) return;
    for (int y = d.y; y < d.y + d.h; ++y) std::fill_n(Row(y) + d.x, d.w, argb);
}

void SoftwareRaster::DrawGeometry(const RasterVertex* v, int n, const int* idx, int count) {
    if (!pixels_ || count % 3 != 0 || n < 3) return;
    for (int i = 0; i < count; ++i)
        if (idx[i] < 0 || idx[i] >= n) return;
    // Triangles go out one behind: two in a row that split a rectangle of one colour are
    // filled as that rectangle (same pixels, each covered once by the top-left rule).
    Triangle pending{};
    bool hasPending = false;
    auto flushPending = [&] {
        if (hasPending) BlendFillTriangle(pending);
        hasPending = false;
    };
    auto triangle = [&](const int (&k)[3]) {
        Triangle t;
        for (int i = 0; i < 3; ++i) {
            t.x[i] = std::clamp<int64_t>(int64_t{TruncToInt(v[k[i]].x)} * 2, -kFarFixed, kFarFixed);
            t.y[i] = std::clamp<int64_t>(int64_t{TruncToInt(v[k[i]].y)} * 2, -kFarFixed, kFarFixed);
            t.c[i] = &v[k[i]];
        }
        IntRect box;
        if (hasPending && SameRectangle(pending, t, box)) {
            BlendFillBox(box, *t.c[0]);
            hasPending = false;
            return;
        }
        flushPending();
        pending = t;
        hasPending = true;
    };
    // SDL fills two neighbouring triangles as a rectangle (with its own blending) when they
    // share an edge and make an axis-aligned rectangle of one colour, judged pair by pair as here.
    int prev[3] = {-1, -1, -1};
    for (int i = 0; i < count; i += 3) {
        const int k0 = idx[i], k1 = idx[i + 1], k2 = idx[i + 2];
        if (prev[0] == -1) {
            prev[0] = k0, prev[1] = k1, prev[2] = k2;
            continue;
        }
        QuadCorners q;
        const bool quad = FindQuad(v, prev, k0, k1, k2, q) && SameColor(v[q.a], v[q.b]) && SameColor(v[q.a], v[q.c]) &&
                          SameColor(v[q.a], v[q.c2]);
        if (quad) {
            const int a = q.a, b = q.b;
            float dx = v[a].x, dy = v[a].y, dw = v[b].x - dx, dh = v[b].y - dy;
            flushPending();
            if (dw != 0.0f && dh != 0.0f)
                BlendFillRect({TruncToInt(dx), TruncToInt(dy), std::max(TruncToInt(dw), 1), std::max(TruncToInt(dh), 1)},
                              v[k0].r, v[k0].g, v[k0].b, v[k0].a);
            prev[0] = -1;
        } else {
            triangle(prev);
            prev[0] = k0, prev[1] = k1, prev[2] = k2;
        }
    }
    if (prev[0] != -1) triangle(prev);
    flushPending();
}

void SoftwareRaster::BlendFillRect(IntRect rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    IntRect d = Intersect(rect, clip_);
    if (!pixels_ || d.w <= 0 || a == 0) return;
    if (a == 0xFF) {
        const uint32_t color = Argb(r, g, b, 0xFF);
        for (int y = d.y; y < d.y + d.h; ++y) std::fill_n(Row(y) + d.x, d.w, color);
        return;
    }
    // Premultiplied source plus the destination scaled by 1 - alpha, each divided by 255.
    const uint32_t inv = 0xFFu - a;
    const uint32_t pr = r * uint32_t{a} / 255, pg = g * uint32_t{a} / 255, pb = b * uint32_t{a} / 255;
    for (int y = d.y; y < d.y + d.h; ++y) {
        uint32_t* px = Row(y) + d.x;
        for (int i = 0; i < d.w; ++i) {
            uint32_t s = px[i];
            px[i] = Argb(inv * ((s >> 16) & 0xFF) / 255 + pr, inv * ((s >> 8) & 0xFF) / 255 + pg,
                         inv * (s & 0xFF) / 255 + pb, inv * (s >> 24) / 255 + a);
        }
    }
}

void SoftwareRaster::BlendBlit(const uint32_t* src, int srcPitch, IntRect s, int x, int y, uint8_t r, uint8_t g,
                               uint8_t b, uint8_t a) {
    IntRect d = Intersect({x, y, s.w, s.h}, clip_);
    if (!pixels_ || d.w <= 0) return;
    const uint32_t* from = src + static_cast<int64_t>(s.y + d.y - y) * srcPitch + (s.x + d.x - x);
    if ((r & g & b & a) == 0xFF) {
        // Untinted: SDL's per-pixel-alpha blitter, which copies opaque pixels and skips clear
        // ones. Written without branches so the compiler can do several pixels at once.
        for (int row = 0; row < d.h; ++row, from += srcPitch) {
            uint32_t* px = Row(d.y + row) + d.x;
            for (int i = 0; i < d.w; ++i) {
                uint32_t p = from[i], q = px[i], pa = p >> 24;
                uint32_t blended = BlendOver(p, q);
                px[i] = pa == 0xFF ? p : pa == 0 ? q : blended;
            }
        }
        return;
    }
    // Tinted: SDL's general blitter, which divides by 255 throughout.
    const bool tint = (r & g & b) != 0xFF, fade = a != 0xFF;
    for (int row = 0; row < d.h; ++row, from += srcPitch) {
        uint32_t* px = Row(d.y + row) + d.x;
        for (int i = 0; i < d.w; ++i) px[i] = BlendModulated(from[i], px[i], r, g, b, a, tint, fade);
    }
}

bool SoftwareRaster::DrawTexturedQuad(const TexturedVertex* v, int n, const int* idx, int count, const RasterImage& image) {
    if (!pixels_ || !image.pixels || image.width <= 0 || image.height <= 0 || n != 4 || count != 6) return false;
    for (int i = 0; i < count; ++i)
        if (idx[i] < 0 || idx[i] >= n) return false;
    QuadCorners q;
    if (!FindQuad(v, {idx[0], idx[1], idx[2]}, idx[3], idx[4], idx[5], q)) return false;
    const TexturedVertex &A = v[q.a], &B = v[q.b];
    auto sameColor = [&](const TexturedVertex& o) { return o.r == A.r && o.g == A.g && o.b == A.b && o.a == A.a; };
    if (!sameColor(B) || !sameColor(v[q.c]) || !sameColor(v[q.c2])) return false;
    if (!(A.x < B.x && A.y < B.y && A.u < B.u && A.v < B.v)) return false;  // flat or mirrored: SDL's
    for (int k : {q.c, q.c2})
        if (v[k].u != (v[k].x == A.x ? A.u : B.u) || v[k].v != (v[k].y == A.y ? A.v : B.v)) return false;

    // SDL turns the quad into a copy: the UV rectangle in whole texels (truncated, as SDL's float
    // to int), kept to the image, onto the corners' rectangle, dropped when it misses the frame.
    const float texW = static_cast<float>(image.width), texH = static_cast<float>(image.height);
    IntRect src{TruncToInt(A.u * texW), TruncToInt(A.v * texH), 0, 0};
    src.w = TruncToInt(B.u * texW - static_cast<float>(src.x));
    src.h = TruncToInt(B.v * texH - static_cast<float>(src.y));
    src = Intersect(src, {0, 0, image.width, image.height});
    const float fx1 = std::min(B.x, static_cast<float>(width_)), fy1 = std::min(B.y, static_cast<float>(height_));
    if (src.w <= 0 || fx1 <= std::max(A.x, 0.0f) || fy1 <= std::max(A.y, 0.0f)) return true;
    const IntRect dst{TruncToInt(A.x), TruncToInt(A.y), TruncToInt(B.x - A.x), TruncToInt(B.y - A.y)};
    if (dst.w <= 0 || dst.h <= 0) return true;
    if (dst.w == src.w && dst.h == src.h) BlendBlit(image.pixels, image.width, src, dst.x, dst.y, A.r, A.g, A.b, A.a);
    else ScaledBlit(image, src, dst, A.r, A.g, A.b, A.a);
    return true;
}

void SoftwareRaster::ScaledBlit(const RasterImage& image, IntRect s, IntRect d, uint8_t r, uint8_t g, uint8_t b,
                                uint8_t a) {
    const bool tint = (r & g & b) != 0xFF, fade = a != 0xFF;
    // SDL samples the source at each destination pixel's centre in 16.16 fixed point, from the
    // first pixel of the stretch it runs.
    auto sample = [](int srcLength, int dstLength) {
        const uint32_t inc = (static_cast<uint32_t>(srcLength) << 16) / static_cast<uint32_t>(dstLength);
        return [inc](int i) { return static_cast<int>((inc / 2 + static_cast<uint64_t>(i) * inc) >> 16); };
    };
    IntRect run, from;  // the destination pixels drawn, and the source and destination that the sampling spans
    bool wholeThenBlit = d.x < 0 || d.y < 0 || int64_t{d.x} + d.w > width_ || int64_t{d.y} + d.h > height_;
    if (wholeThenBlit) {
        // Past the frame's edge SDL stretches the whole copy into a scratch image and blits
        // that one to one: the sampling spans the whole rectangle, the blend is the plain blit's.
        run = Intersect(d, clip_);
        from = d;
    } else {
        // Inside the frame SDL cuts the copy to the clip first, in doubles, rounding both
        // rectangles, and stretches the rounded source over the rounded destination.
        const double scaleW = static_cast<double>(d.w) / s.w, scaleH = static_cast<double>(d.h) / s.h;
        double sx0 = s.x, sy0 = s.y, sx1 = s.x + s.w, sy1 = s.y + s.h;
        double dx0 = d.x - clip_.x, dy0 = d.y - clip_.y, dx1 = dx0 + d.w, dy1 = dy0 + d.h;
        if (dx0 < 0) sx0 -= dx0 / scaleW, dx0 = 0;
        if (dx1 > clip_.w) sx1 -= (dx1 - clip_.w) / scaleW, dx1 = clip_.w;
        if (dy0 < 0) sy0 -= dy0 / scaleH, dy0 = 0;
        if (dy1 > clip_.h) sy1 -= (dy1 - clip_.h) / scaleH, dy1 = clip_.h;
        auto round = [](double x) { return static_cast<int>(std::round(x)); };
        s = {round(sx0), round(sy0), round(sx1 - sx0), round(sy1 - sy0)};
        d = {round(dx0 + clip_.x), round(dy0 + clip_.y), round(dx1 - dx0), round(dy1 - dy0)};
        s = Intersect(s, {0, 0, image.width, image.height});
        run = Intersect(d, clip_);
        from = d;
    }
    if (run.w <= 0 || run.h <= 0 || s.w <= 0 || s.h <= 0 || from.w <= 0 || from.h <= 0) return;
    auto column = sample(s.w, from.w);
    auto rowOf = sample(s.h, from.h);
    columns_.resize(static_cast<size_t>(run.w));
    for (int i = 0; i < run.w; ++i) columns_[static_cast<size_t>(i)] = static_cast<uint32_t>(s.x + column(run.x - from.x + i));
    const uint32_t* cols = columns_.data();
    for (int y = run.y; y < run.y + run.h; ++y) {
        const uint32_t* src = image.pixels + static_cast<int64_t>(s.y + rowOf(y - from.y)) * image.width;
        uint32_t* px = Row(y) + run.x;
        if (wholeThenBlit && !tint && !fade) {
            for (int i = 0; i < run.w; ++i) {
                uint32_t p = src[cols[i]], q = px[i], pa = p >> 24;
                uint32_t blended = BlendOver(p, q);
                px[i] = pa == 0xFF ? p : pa == 0 ? q : blended;
            }
        } else if (!tint && !fade) {
            for (int i = 0; i < run.w; ++i) {
                uint32_t p = src[cols[i]];
                px[i] = (p >> 24) == 0xFF ? p : BlendModulated(p, px[i], 0xFF, 0xFF, 0xFF, 0xFF, false, false);
            }
        } else {
            for (int i = 0; i < run.w; ++i) px[i] = BlendModulated(src[cols[i]], px[i], r, g, b, a, tint, fade);
        }
    }
}

bool SoftwareRaster::SameRectangle(const Triangle& a, const Triangle& b, IntRect& box) {
    if (!SameColor(*a.c[0], *a.c[1]) || !SameColor(*a.c[0], *a.c[2]) || !SameColor(*a.c[0], *b.c[0]) ||
        !SameColor(*b.c[0], *b.c[1]) || !SameColor(*b.c[0], *b.c[2]))
        return false;
    int64_t x0 = std::min({a.x[0], a.x[1], a.x[2]}), x1 = std::max({a.x[0], a.x[1], a.x[2]});
    int64_t y0 = std::min({a.y[0], a.y[1], a.y[2]}), y1 = std::max({a.y[0], a.y[1], a.y[2]});
    if (x0 == x1 || y0 == y1) return false;
    // Each triangle must be three distinct corners of the box, the two leaving out opposite ones.
    auto corners = [&](const Triangle& t) {
        unsigned mask = 0;
        for (int i = 0; i < 3; ++i) {
            bool left = t.x[i] == x0, right = t.x[i] == x1, top = t.y[i] == y0, bottom = t.y[i] == y1;
            if ((!left && !right) || (!top && !bottom)) return 0u;
            mask |= 1u << ((right ? 1 : 0) + (bottom ? 2 : 0));
        }
        return mask;
    };
    unsigned ma = corners(a), mb = corners(b);
    auto three = [](unsigned m) { return m == 0b0111 || m == 0b1011 || m == 0b1101 || m == 0b1110; };
    if (!three(ma) || !three(mb)) return false;
    unsigned missing = (~ma & 0xFu) | (~mb & 0xFu);
    if (missing != 0b1001 && missing != 0b0110) return false;
    box = {static_cast<int>(x0 >> 1), static_cast<int>(y0 >> 1), static_cast<int>((x1 - x0) >> 1),
           static_cast<int>((y1 - y0) >> 1)};
    return true;
}

void SoftwareRaster::BlendFillBox(IntRect box, const RasterVertex& c) {
    box = Intersect(box, clip_);
    if (box.w <= 0 || c.a == 0) return;
    SpanColor k(c);
    for (int y = box.y; y < box.y + box.h; ++y) k.Fill(Row(y) + box.x, box.w);
}

void SoftwareRaster::BlendFillTriangle(const Triangle& t) {
    if (!pixels_) return;
    const int64_t *X = t.x, *Y = t.y;
    auto cross = [&](int a, int b, int64_t cx, int64_t cy) { return (X[b] - X[a]) * (cy - Y[a]) - (Y[b] - Y[a]) * (cx - X[a]); };
    int64_t area = cross(0, 1, X[2], Y[2]);
    if (area == 0) return;
    const RasterVertex* const* c = t.c;
    const bool uniform = SameColor(*c[0], *c[1]) && SameColor(*c[1], *c[2]);
    if (uniform && c[0]->a == 0) return;

    // SDL's bounding box: the minimum corner's pixel and the extent, both rounded down.
    int64_t minX = std::min({X[0], X[1], X[2]}), maxX = std::max({X[0], X[1], X[2]});
    int64_t minY = std::min({Y[0], Y[1], Y[2]}), maxY = std::max({Y[0], Y[1], Y[2]});
    IntRect box{static_cast<int>(minX >> 1), static_cast<int>(minY >> 1), static_cast<int>((maxX - minX) >> 1),
                static_cast<int>((maxY - minY) >> 1)};
    box = Intersect(box, clip_);
    if (box.w <= 0) return;

    const bool clockwise = area > 0;
    area = std::abs(area);
    const int64_t sign = clockwise ? 1 : -1;
    // Edge functions at pixel centres (edge e faces corner e): per column, per row, and at the
    // box's first pixel, plus the top-left rule's bias.
    const int e0[3] = {1, 2, 0}, e1[3] = {2, 0, 1};
    const int64_t cx = int64_t{box.x} * 2 + 1, cy = int64_t{box.y} * 2 + 1;
    int64_t stepX[3], stepY[3], at[3], bias[3];
    for (int e = 0; e < 3; ++e) {
        int a = e0[e], b = e1[e];
        stepX[e] = sign * (Y[a] - Y[b]) * 2;
        stepY[e] = sign * (X[b] - X[a]) * 2;
        at[e] = sign * cross(a, b, cx, cy);
        bias[e] = IsTopLeft(X[a], Y[a], X[b], Y[b], clockwise) ? 0 : -1;
    }
    const SpanColor solid(*c[0]);
    auto span = [&](uint32_t* px, int64_t y, int64_t from, int64_t to) {
        if (uniform) {
            solid.Fill(px + from, to - from + 1);
            return;
        }
        for (int64_t x = from; x <= to; ++x) {
            int64_t w[3];
            for (int e = 0; e < 3; ++e) w[e] = at[e] + y * stepY[e] + x * stepX[e];
            auto mix = [&](uint8_t RasterVertex::*ch) {
                return static_cast<uint32_t>((w[0] * (c[0]->*ch) + w[1] * (c[1]->*ch) + w[2] * (c[2]->*ch)) / area);
            };
            uint32_t s = Argb(mix(&RasterVertex::r), mix(&RasterVertex::g), mix(&RasterVertex::b), mix(&RasterVertex::a));
            uint32_t sAlpha = s >> 24;
            if (sAlpha == 0xFF) px[x] = s;
            else if (sAlpha != 0) px[x] = BlendOver(s, px[x]);
        }
    };
    // Above the middle corner only the two edges from the top corner can bind, below it only
    // the two from the bottom corner (no pixel centre lies on a corner's row). Of those two, one
    // has the inside to its right (stepX > 0) and one to its left; a horizontal one leaves its
    // part without rows. Each edge keeps a half-line of a row: columns from
    // ceil(-(w + bias) / stepX) when stepX > 0, up to floor((w + bias) / -stepX) when < 0.
    auto rows = [&](int64_t first, int64_t last, int ea, int eb) {
        if (first > last) return;
        if (stepX[ea] < 0) std::swap(ea, eb);
        if (stepX[ea] <= 0 || stepX[eb] >= 0) return;
        int64_t wa = at[ea] + bias[ea] + first * stepY[ea], wb = at[eb] + bias[eb] + first * stepY[eb];
        Stepper lo(-wa + stepX[ea] - 1, stepX[ea], -stepY[ea]), hi(wb, -stepX[eb], stepY[eb]);
        auto* row = reinterpret_cast<uint8_t*>(Row(box.y + static_cast<int>(first)) + box.x);
        RowLoop(lo, hi, first, last, box.w, row, pitch_, span);
    };
    int top = 0, mid = 1, bottom = 2;
    if (Y[top] > Y[mid]) std::swap(top, mid);
    if (Y[mid] > Y[bottom]) std::swap(mid, bottom);
    if (Y[top] > Y[mid]) std::swap(top, mid);
    const int64_t midRow = Y[mid] / 2 - box.y;  // first row whose centre is below the middle corner
    auto edge = [](int i, int j) { return 3 - i - j; };  // the edge between two corners
    rows(0, std::min<int64_t>(box.h - 1, midRow - 1), edge(top, mid), edge(top, bottom));
    rows(std::max<int64_t>(0, midRow), box.h - 1, edge(mid, bottom), edge(top, bottom));
}

}  // namespace quill

/*
 * Draws a rectangle, optionally rounded or partly filled, as triangles sent to a UIBatch. Shape
 * cuts the rectangle into convex pieces, BuildMesh clips them to the fill and stores them as
 * triangle fans, and Draw maps those points to the screen with colours and texture coordinates.
 * The mesh is kept until its MeshKey changes, whereas the vertices are worked out on every draw.
 * Textures are loaded on first need and remembered for the backend they came from.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/ContentReader.h"
#include "engine/render/Graphics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBatch.h"

namespace quill {

namespace {
// Shapes are built in the rectangle's normalised space (0..1 on both axes, y up), so fills
// and gradients are plain conditions on u and v whatever the rectangle's size.
using Poly = std::vector<Vector2>;

// Keeps the part of a convex polygon where a·u + b·v + c >= 0.
void ClipHalfPlane(const Poly& in, float a, float b, float c, Poly& out) {
    // Walks the edges, keeping the corners inside and adding a point where an edge crosses the
    // line. `out` is cleared first, so it must not be the same polygon as `in`.
    out.clear();
    size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 p = in[i], q = in[(i + 1) % n];
        float dp = a * p.x + b * p.y + c, dq = a * q.x + b * q.y + c;
        if (dp >= 0) out.push_back(p);
        if ((dp >= 0) != (dq >= 0)) {
            // The two ends lie on different sides, so the divisor is not zero; dp = 0.3 and dq =
            // -0.1 put the crossing at t = 0.75.
            float t = dp / (dp - dq);
            out.push_back(p + (q - p) * t);
        }
    }
}

// The shape as convex pieces. A rounded rectangle is three bands and four quarter discs: the
// bands stay plain rectangles, which software rasterisers fill far faster than triangles.
void Shape(float w, float h, float radius, int seg, std::vector<Poly>& out) {
    out.clear();
    // The radius is cut to half the shorter side: 30 on a 200 by 40 rectangle becomes 20, so rx =
    // 0.1 and ry = 0.5. The two side bands then have no height and band() drops them.
    float r = std::min({radius, w * 0.5f, h * 0.5f});
    if (r <= 0 || w <= 0 || h <= 0) {
        out.push_back({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        return;
    }
    float rx = r / w, ry = r / h;
    auto band = [&](float u0, float v0, float u1, float v1) {
        if (u1 - u0 > 1e-6f && v1 - v0 > 1e-6f) out.push_back({{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}});
    };
    band(rx, 0, 1 - rx, 1);
    band(0, ry, rx, 1 - ry);
    band(1 - rx, ry, 1, 1 - ry);
    struct Corner { float cx, cy, start; };
    // Each arc covers 90 degrees counter-clockwise from its start angle; the lower right one runs
    // from -90 (down) to 0 (right).
    const Corner corners[4] = {{1 - rx, ry, -90}, {1 - rx, 1 - ry, 0}, {rx, 1 - ry, 90}, {rx, ry, 180}};
    for (const Corner& c : corners) {
        Poly fan{{c.cx, c.cy}};
        for (int i = 0; i <= seg; ++i) {
            float ang = (c.start + 90.0f * i / seg) * Mathf::Deg2Rad;
            fan.push_back({c.cx + std::cos(ang) * rx, c.cy + std::sin(ang) * ry});
        }
        out.push_back(std::move(fan));
    }
}

struct Scratch {
    std::vector<Poly> shape;
    std::vector<Poly> pieces;
    std::vector<Vertex2D> vertices;
};
// One set of buffers shared by all images, so their capacity is reused. The contents last only
// until the next BuildMesh or Draw, which is why the mesh itself is copied into members.
Scratch& S() {
    static Scratch s;
    return s;
}

// The radial fill's wedges, each at most 90 degrees so every piece stays convex.
void RadialPieces(const std::vector<Poly>& shape, float amount, int origin, bool clockwise, std::vector<Poly>& pieces) {
    static const float kStart[4] = {-90, 0, 90, 180};
    float start = kStart[std::clamp(origin, 0, 3)];
    float sweep = amount * 360.0f;
    // Clockwise runs towards smaller angles. Origin 2 with an amount of 0.375 covers -45 to 90,
    // cut into the wedges 0 to 90 and -45 to 0; for the third, a1 falls below a0 and the loop
    // ends.
    float lo = clockwise ? start - sweep : start;
    float hi = clockwise ? start : start + sweep;
    Poly tmp;
    // Wedges split at the quarters counted from the origin, so their seams fall on the shape's
    // own quarter lines rather than across a filled arc.
    for (int q = 0; q < 4; ++q) {
        float a0 = clockwise ? std::max(lo, start - 90.0f * (q + 1)) : start + 90.0f * q;
        float a1 = clockwise ? start - 90.0f * q : std::min(hi, start + 90.0f * (q + 1));
        if (a1 - a0 <= 1e-4f) break;
        float c0 = std::cos(a0 * Mathf::Deg2Rad), s0 = std::sin(a0 * Mathf::Deg2Rad);
        float c1 = std::cos(a1 * Mathf::Deg2Rad), s1 = std::sin(a1 * Mathf::Deg2Rad);
        // Left of the ray at a0: cross(d0, p - centre) >= 0; right of the ray at a1.
        for (const Poly& part : shape) {
            Poly piece;
            // A wedge this narrow is the overlap of two half-planes, so each part is clipped by
            // one ray and then by the other. Angles are taken in normalised space about (0.5,
            // 0.5), so 45 degrees points at a corner of the rectangle whatever its proportions.
            ClipHalfPlane(part, -s0, c0, s0 * 0.5f - c0 * 0.5f, tmp);
            ClipHalfPlane(tmp, s1, -c1, -s1 * 0.5f + c1 * 0.5f, piece);
            if (piece.size() >= 3) pieces.push_back(std::move(piece));
        }
    }
}
}  // namespace

void Image::SetSprite(const std::string& contentPath) {
    if (contentPath == sprite_) return;
    sprite_ = contentPath;
    // The load is left to the next Texture call, which has the backend at hand. Setting the same
    // path again returns above and keeps the loaded texture.
    textureTried_ = false;
    texture_ = 0;
}

TextureId Image::Texture(IRenderBackend& backend) {
    if (sprite_.empty()) return 0;
    // A texture id belongs to one backend, so a different backend forces a fresh load.
    if (textureBackend_ != &backend) {
        textureBackend_ = &backend;
        textureTried_ = false;
    }
    if (!textureTried_) {
        // Marks the attempt, not its success, so a load that yields 0 is not repeated on every
        // draw.
        textureTried_ = true;
        texture_ = backend.LoadTexture(sprite_);
    }
    return texture_;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    TextureId tex = Texture(Graphics::Backend());
    if (!rt || !tex) return;
    Vector2 s = Graphics::Backend().TextureSize(tex);
    // Only the part inside uvRect_ counts: a texture 256 wide with a uv width of 0.25 gives a
    // width of 64.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, s.x * uvRect_.width);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, s.y * uvRect_.height);
}

void Image::BuildMesh(const MeshKey& k) {
    Scratch& sc = S();
    Shape(k.w, k.h, k.radius, k.segments, sc.shape);
    sc.pieces.clear();
    if (k.type == Type::Filled && k.amount < 1) {
        if (k.method == FillMethod::Radial360) {
            RadialPieces(sc.shape, k.amount, k.origin, k.clockwise, sc.pieces);
        } else {
            // Keep u <= f (or u >= 1 - f from the far side); likewise v for vertical fills.
            bool far = k.origin == 1;
            float a = k.method == FillMethod::Horizontal ? (far ? 1.0f : -1.0f) : 0.0f;
            float b = k.method == FillMethod::Vertical ? (far ? 1.0f : -1.0f) : 0.0f;
            // At an amount of 0.3 the near side keeps -u + 0.3 >= 0, so u up to 0.3, and the far
            // side keeps u - 0.7 >= 0.
            float c = far ? k.amount - 1 : k.amount;
            for (const Poly& part : sc.shape) {
                Poly piece;
                ClipHalfPlane(part, a, b, c, piece);
                if (piece.size() >= 3) sc.pieces.push_back(std::move(piece));
            }
        }
    } else {
        sc.pieces = sc.shape;
    }
    meshPoints_.clear();
    meshIndices_.clear();
    for (const Poly& piece : sc.pieces) {
        int base = static_cast<int>(meshPoints_.size());
        meshPoints_.insert(meshPoints_.end(), piece.begin(), piece.end());
        // A fan round the first point works because the pieces are convex; four points give (0, 1,
        // 2) and (0, 2, 3), offset by base.
        for (int i = 1; i + 1 < static_cast<int>(piece.size()); ++i) meshIndices_.insert(meshIndices_.end(), {base, base + i, base + i + 1});
    }
}

void Image::Draw(UIBatch& batch, const Affine2D& toScreen, float alpha) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    if (type_ == Type::Filled && fillAmount_ <= 0) return;
    TextureId tex = Texture(batch.backend());
    if (tex && preserveAspect) {
        Vector2 ts = batch.backend().TextureSize(tex);
        float tw = ts.x * uvRect_.width, th = ts.y * uvRect_.height;
        if (tw > 0 && th > 0) {
            float sx = r.width / tw, sy = r.height / th, s = std::min(sx, sy);
            float w = tw * s, h = th * s;
            // A 50 by 50 sprite in a 200 by 100 rectangle gets scale 2 and becomes 100 by 100; a
            // pivot of 0.5 leaves 50 free on either side.
            r = {r.x + (r.width - w) * rt->pivot().x, r.y + (r.height - h) * rt->pivot().y, w, h};
        }
    }
    // The shape in normalised space is rebuilt only when what it depends on changes.
    float radius = std::min({cornerRadius_, r.width * 0.5f, r.height * 0.5f});
    // One segment for about 3 units of scaled radius: 12 at scale 2 gives 8. As a whole number it
    // also lets small scale changes reuse the mesh.
    int seg = std::clamp(static_cast<int>(std::ceil(radius * toScreen.VerticalScale() / 3.0f)), 2, 16);
    // Whatever BuildMesh reads has to be in this key, or a change to it would leave the old mesh
    // on screen. Colours, uvRect_ and the transform stay out because they are applied per vertex
    // below.
    MeshKey key{r.width, r.height, cornerRadius_, seg, type_, fillMethod_, fillOrigin_, fillAmount_, fillClockwise_};
    if (!meshValid_ || !(key == meshKey_)) {
        BuildMesh(key);
        meshKey_ = key;
        meshValid_ = true;
    }
    if (meshIndices_.empty()) return;

    Color top = FinalColor(alpha);
    Color bottom = top;
    if (useGradient_) bottom = Tinted(gradientBottom_, alpha);
    if (top.a <= 0 && bottom.a <= 0) return;
    Scratch& sc = S();
    sc.vertices.resize(meshPoints_.size());
    for (size_t i = 0; i < meshPoints_.size(); ++i) {
        Vector2 p = meshPoints_[i];
        Vertex2D& v = sc.vertices[i];
        v.position = toScreen.Apply({r.x + p.x * r.width, r.y + p.y * r.height});
        v.color = useGradient_ ? Color::Lerp(bottom, top, p.y) : top;
        // v grows downwards in the texture but upwards in the shape, hence 1 - p.y.
        v.uv = {uvRect_.x + p.x * uvRect_.width, uvRect_.y + (1 - p.y) * uvRect_.height};
    }
    batch.Triangles(tex, sc.vertices.data(), static_cast<int>(sc.vertices.size()), meshIndices_.data(),
                    static_cast<int>(meshIndices_.size()));
}

void Image::Deserialize(const ContentReader& r) {
    Graphic::Deserialize(r);
    if (r.Has("sprite")) SetSprite(r.GetString("sprite"));
    uvRect_ = r.GetRect("uvRect", uvRect_);
    preserveAspect = r.GetBool("preserveAspect", preserveAspect);
    type_ = static_cast<Type>(r.GetEnum("imageType", static_cast<int>(type_), {{"Simple", 0}, {"Filled", 1}}));
    fillMethod_ = static_cast<FillMethod>(
        r.GetEnum("fillMethod", static_cast<int>(fillMethod_), {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}}));
    // Naming a fill method without an image type is taken as asking for a filled image.
    if (r.Has("fillMethod") && !r.Has("imageType")) type_ = Type::Filled;
    // The origin names depend on the method, so it has to be read first: "Top" is 2 in a radial
    // fill but 1 in a vertical one.
    if (fillMethod_ == FillMethod::Radial360)
        fillOrigin_ = r.GetEnum("fillOrigin", fillOrigin_, {{"Bottom", 0}, {"Right", 1}, {"Top", 2}, {"Left", 3}});
    else if (fillMethod_ == FillMethod::Vertical)
        fillOrigin_ = r.GetEnum("fillOrigin", fillOrigin_, {{"Bottom", 0}, {"Top", 1}});
    else
        fillOrigin_ = r.GetEnum("fillOrigin", fillOrigin_, {{"Left", 0}, {"Right", 1}});
    float f = r.GetFloat("fillAmount", fillAmount_);
    // An amount out of range is reported, and the setter still stores it clamped: 1.4 becomes 1.
    if (f < 0 || f > 1) r.Problem("fillAmount", std::to_string(f), "a number from 0 to 1");
    SetFillAmount(f);
    fillClockwise_ = r.GetBool("fillClockwise", fillClockwise_);
    float radius = r.GetFloat("cornerRadius", cornerRadius_);
    if (radius < 0) r.Problem("cornerRadius", std::to_string(radius), "a radius of 0 or more");
    SetCornerRadius(radius);
    if (r.Has("gradientBottom")) SetGradient(r.GetColor("gradientBottom"));
}

}  // namespace quill

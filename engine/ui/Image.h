#pragma once
// A rectangle filled with a colour, a vertical gradient or a sprite, with optional rounded
// corners, and optionally only partly filled (health bars, progress bars, radial timers).
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/ui/Graphic.h"

namespace quill {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    const std::string& sprite() const { return sprite_; }
    /// A picture from the content folder ("UI/Sprites/Icon.png"); empty draws the colour.
    void SetSprite(const std::string& contentPath);
    /// The part of the sprite's texture shown, in 0..1 texture coordinates (y down).
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect r) { uvRect_ = r; }
    bool preserveAspect = false;

    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    /// Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    /// Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o) { fillOrigin_ = o; }
    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1; a bar at 1.4 health is a full bar.
    void SetFillAmount(float f) { fillAmount_ = Mathf::Clamp01(f); }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool cw) { fillClockwise_ = cw; }

    float cornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float r) { cornerRadius_ = r < 0 ? 0 : r; }
    /// With a gradient the colour is the top colour and this the bottom one.
    bool useGradient() const { return useGradient_; }
    Color gradientBottom() const { return gradientBottom_; }
    void SetGradient(Color bottom) { useGradient_ = true; gradientBottom_ = bottom; }
    void ClearGradient() { useGradient_ = false; }

    /// Sizes the rectangle to the sprite's pixel size (nothing without a loaded sprite).
    void SetNativeSize();

    void Draw(UIBatch& batch, const Affine2D& toScreen, float alpha) override;
    const char* TypeName() const override { return "Image"; }
    void Deserialize(const ContentReader& r) override;

private:
    struct MeshKey {
        float w, h, radius;
        int segments;
        Type type;
        FillMethod method;
        int origin;
        float amount;
        bool clockwise;
        bool operator==(const MeshKey&) const = default;
    };
    TextureId Texture(IRenderBackend& backend);
    void BuildMesh(const MeshKey& key);

    std::string sprite_;
    Rect uvRect_{0, 0, 1, 1};
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    float cornerRadius_ = 0;
    bool useGradient_ = false;
    Color gradientBottom_ = Color::white();
    IRenderBackend* textureBackend_ = nullptr;  // the backend `texture_` belongs to
    TextureId texture_ = 0;
    bool textureTried_ = false;
    // The shape in normalised rectangle space, as fans of triangles; kept between frames.
    MeshKey meshKey_{};
    bool meshValid_ = false;
    std::vector<Vector2> meshPoints_;
    std::vector<int> meshIndices_;
};

}  // namespace quill

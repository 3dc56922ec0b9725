#pragma once
// A billboard: a textured or plain rectangle that always faces the camera.
#include <string>

#include "engine/render/Renderer.h"

namespace quill {

class SpriteRenderer : public Renderer {
public:
    enum class Facing {
        Camera,   // parallel to the screen
        Upright,  // turns about the world's up axis only, so it keeps standing on the board
    };

    std::string sprite;         // content path of the image; empty for a plain rectangle
    Rect uvRect{0, 0, 1, 1};    // part of the image to show (normalised, v down)
    Color color = Color::white();
    Vector2 size{1, 1};         // world units, times the transform's scale
    Vector2 pivot{0.5f, 0.5f};  // the point of the rectangle at the transform's position (0, 0 bottom-left)
    Facing facing = Facing::Camera;
    bool flipX = false;

    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }

    void Collect(const CameraView& view, RenderQueue& queue, IRenderBackend& backend) override;
    const char* TypeName() const override { return "SpriteRenderer"; }
    void Deserialize(const ContentReader& r) override;
};

}  // namespace quill

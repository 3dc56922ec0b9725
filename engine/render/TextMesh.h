#pragma once
// Text at a point of the world, facing the screen: a label over a unit or a cell. Either a fixed
// pixel size, or a size in world units that shrinks with distance.
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"

namespace quill {

class TextMesh : public Renderer {
public:
    enum class Anchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

    int fontSize = 32;           // pixels, when characterSize is 0
    float characterSize = 0;     // world units per em; 0 keeps fontSize
    Color color = Color::white();
    Anchor anchor = Anchor::MiddleCenter;

    const std::string& text() const { return text_; }
    void SetText(std::string t);

    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }

    void Collect(const CameraView& view, RenderQueue& queue, IRenderBackend& backend) override;
    const char* TypeName() const override { return "TextMesh"; }
    void Deserialize(const ContentReader& r) override;

private:
    std::string text_;
    std::u32string codepoints_;
    std::vector<GlyphQuad> glyphs_;
};

}  // namespace quill

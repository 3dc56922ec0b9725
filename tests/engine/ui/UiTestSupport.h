#pragma once
// Shared by the interface tests: a backend that keeps what it was asked to draw, a fixture
// with a canvas-ready world, and short ways to build widgets and push the pointer.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace quill::test {

class UiRecordingBackend final : public IRenderBackend {
public:
    struct TriangleCall {
        std::vector<Vertex2D> vertices;
        std::vector<int> indices;
        TextureId texture;
        bool clipped;
        Rect clip;
    };
    struct GlyphCall {
        std::vector<GlyphQuad> glyphs;
        bool clipped;
        Rect clip;
    };
    UiRecordingBackend(int w, int h) : w_(w), h_(h) {}
    int Width() const override { return w_; }
    int Height() const override { return h_; }
    void Resize(int w, int h) { w_ = w; h_ = h; }
    void BeginFrame(Color) override {
        triangles.clear();
        glyphs.clear();
        order.clear();
        clipped_ = false;
    }
    void DrawTriangles(const Vertex2D* v, int nv, const int* idx, int ni, TextureId tex) override {
        triangles.push_back({{v, v + nv}, {idx, idx + ni}, tex, clipped_, clip_});
        order.push_back('T');
    }
    void DrawGlyphs(const GlyphQuad* g, int n) override {
        glyphs.push_back({{g, g + n}, clipped_, clip_});
        order.push_back('G');
    }
    void SetClip(const Rect* r) override {
        clipped_ = r != nullptr;
        if (r) clip_ = *r;
    }
    void EndFrame() override {}
    TextureId LoadTexture(const std::string& path) override {
        loads.push_back(path);
        return static_cast<TextureId>(loads.size());
    }
    Vector2 TextureSize(TextureId) const override { return {64, 32}; }
    bool SaveScreenshot(const std::string&) override { return false; }
    IFontMetrics& Fonts() override { return fonts_; }

    std::vector<TriangleCall> triangles;
    std::vector<GlyphCall> glyphs;
    std::string order;  // 'T' and 'G' in call order
    std::vector<std::string> loads;

private:
    int w_, h_;
    bool clipped_ = false;
    Rect clip_{};
    FixedFontMetrics fonts_;
};

class UiTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// A root canvas object named "Canvas" with the default reference resolution.
    GameObject* MakeCanvas(const std::string& name = "Canvas");
    /// A rect child with anchors, size and anchored position (pivot in the middle).
    RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                            Vector2 size, Vector2 pos = {});
    /// Builds the objects of a scene-shaped JSON text ({"objects": [...]}) and wakes them.
    std::vector<GameObject*> Build(const std::string& json);

    void Down(Vector2 p, int id = 0) { Send(PointerEvent::Type::Down, p, id); }
    void Move(Vector2 p, int id = 0) { Send(PointerEvent::Type::Move, p, id); }
    void Up(Vector2 p, int id = 0) { Send(PointerEvent::Type::Up, p, id); }
    void Send(PointerEvent::Type type, Vector2 p, int id = 0);
    /// Renders one frame into the recording backend.
    void Render();
    /// Screen pixels (y down) of a widget's centre.
    Vector2 ScreenCentre(const RectTransform* rt) const;

    std::unique_ptr<UiRecordingBackend> backend;
};

/// Area of the triangles drawn, in screen pixels.
float DrawnArea(const UiRecordingBackend& b);

}  // namespace quill::test

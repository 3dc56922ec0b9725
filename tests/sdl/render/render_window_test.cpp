#include <cstdlib>

#include "tests/sdl/render/SdlRenderFixture.h"

namespace quill {
namespace {

using test::SameColor;

class RenderWindow : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // No display needed: SDL's dummy driver gives windows a memory framebuffer.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
    }
    void TearDown() override {
        backend.reset();
        EngineTest::TearDown();
    }
    void Square(Color c, float x, float y, float s) {
        Vertex2D v[4] = {{{x, y}, c, {}}, {{x + s, y}, c, {}}, {{x + s, y + s}, c, {}}, {{x, y + s}, c, {}}};
        int idx[6] = {0, 1, 2, 0, 2, 3};
        backend->DrawTriangles(v, 4, idx, 6, 0);
    }
    std::unique_ptr<SdlRenderBackend> backend;
};

TEST_F(RenderWindow, ALogicalFrameIsLetterboxedAndStillReadableAfterPresent) {
    std::string error;
    backend = SdlRenderBackend::CreateWindowed("Quillstone test", 300, 200, error);
    ASSERT_NE(backend, nullptr) << error;
    EXPECT_EQ(backend->Width(), 300);
    EXPECT_EQ(backend->Height(), 200);

    backend->SetLogicalSize(150, 300);
    EXPECT_EQ(backend->Width(), 150);
    EXPECT_EQ(backend->Height(), 300);
    EXPECT_EQ(backend->PresentRect(), (Rect{100, 0, 100, 200}));
    struct Case {
        Vector2 window, frame;
    };
    const Case cases[] = {{{100, 0}, {0, 0}}, {{150, 100}, {75, 150}}, {{200, 200}, {150, 300}}, {{50, 100}, {-75, 150}}};
    for (const Case& c : cases) {
        Vector2 f = backend->WindowToFrame(c.window);
        EXPECT_NEAR(f.x, c.frame.x, 1e-3f);
        EXPECT_NEAR(f.y, c.frame.y, 1e-3f);
    }

    backend->BeginFrame({0, 1, 0, 1});
    Square({1, 0, 0, 1}, 0, 0, 50);
    backend->EndFrame();
    backend->Present();
    EXPECT_TRUE(SameColor(backend->PixelAt(10, 10), {1, 0, 0, 1}));
    EXPECT_TRUE(SameColor(backend->PixelAt(140, 290), {0, 1, 0, 1}));
    std::string png = test::MakeTempDir("render-window") + "/frame.png";
    ASSERT_TRUE(backend->SaveScreenshot(png));
    EXPECT_TRUE(SameColor(test::PngPixel(png, 10, 10), {1, 0, 0, 1}));
    EXPECT_TRUE(SameColor(test::PngPixel(png, 149, 299), {0, 1, 0, 1}));
}

TEST_F(RenderWindow, WithoutALogicalSizeTheFrameFollowsTheWindow) {
    std::string error;
    backend = SdlRenderBackend::CreateWindowed("Quillstone test", 300, 200, error);
    ASSERT_NE(backend, nullptr) << error;
    SDL_SetWindowSize(backend->window(), 240, 320);
    backend->HandleResize();
    EXPECT_EQ(backend->Width(), 240);
    EXPECT_EQ(backend->Height(), 320);
    backend->BeginFrame({0, 0, 1, 1});
    backend->EndFrame();
    backend->Present();
    EXPECT_TRUE(SameColor(backend->PixelAt(239, 319), {0, 0, 1, 1}));
}

}  // namespace
}  // namespace quill

#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Random.h"

#include "tests/sdl/render/SdlRenderFixture.h"

namespace quill {
namespace {

using test::SameColor;

class RenderWindow : public test::EngineTest, public ::testing::WithParamInterface<SdlRenderBackend::Renderer> {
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

TEST_P(RenderWindow, ALogicalFrameIsLetterboxedAndStillReadableAfterPresent) {
    std::string error;
    backend = SdlRenderBackend::CreateWindowed("Quillstone test", 300, 200, error, GetParam());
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

TEST_P(RenderWindow, WithoutALogicalSizeTheFrameFollowsTheWindow) {
    std::string error;
    backend = SdlRenderBackend::CreateWindowed("Quillstone test", 300, 200, error, GetParam());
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

// The software window draws with the same span filler as an offscreen frame: the same pixels,
// text included, and an image loaded before a resize still shows after it.
TEST_F(RenderWindow, TheSoftwareWindowDrawsTheOffscreenPixels) {
    std::string error;
    backend = SdlRenderBackend::CreateWindowed("Quillstone test", 200, 160, error, SdlRenderBackend::Renderer::Software);
    ASSERT_NE(backend, nullptr) << error;
    ASSERT_EQ(backend->rendererKind(), SdlRenderBackend::Renderer::Software);
    auto offscreen = SdlRenderBackend::CreateOffscreen(240, 320, error);
    ASSERT_NE(offscreen, nullptr) << error;
    Paths::SetContentPath(QUILL_CONTENT_DIR);
    TextureId early = backend->LoadTexture("UI/Sprites/GalleryBadge.png");
    backend->SetLogicalSize(240, 320);  // rebuilds the frame after the image was loaded
    EXPECT_NE(backend->TextureSize(early).x, 0.0f);

    Random::InitState(7);
    auto draw = [](SdlRenderBackend& b) {
        b.BeginFrame({0.1f, 0.2f, 0.3f, 1});
        for (int i = 0; i < 40; ++i) {
            Vertex2D v[3];
            for (auto& p : v) {
                p.position = {Random::Range(-20.0f, 260.0f), Random::Range(-20.0f, 340.0f)};
                p.color = {Random::value(), Random::value(), Random::value(), Random::Range(0.3f, 1.0f)};
            }
            int idx[3] = {0, 1, 2};
            b.DrawTriangles(v, 3, idx, 3, 0);
        }
        GlyphQuad g[3];
        const char32_t text[] = U"羽石A";
        for (int i = 0; i < 3; ++i) {
            g[i].codepoint = text[i];
            g[i].pixelSize = 36;
            g[i].penPosition = {20.0f + 40.0f * static_cast<float>(i), 200};
            g[i].color = {1, 1, 1, 1};
        }
        b.DrawGlyphs(g, 3);
        b.EndFrame();
    };
    uint32_t seed = Random::seed();
    draw(*backend);
    backend->Present();
    Random::InitState(seed);
    draw(*offscreen);
    std::vector<uint32_t> a, b;
    ASSERT_TRUE(backend->ReadFrame(a));
    ASSERT_TRUE(offscreen->ReadFrame(b));
    ASSERT_EQ(a.size(), b.size());
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
    EXPECT_EQ(differing, 0u);
}

// What lands in the window itself: the frame one to one, the reference frame halved into a
// half-size window (each pixel the mean of its block), and any other fit letterboxed in black.
TEST_F(RenderWindow, TheSoftwareWindowShowsTheFrameInItsOwnPixels) {
    std::string error;
    backend = SdlRenderBackend::CreateWindowed("Quillstone test", 120, 80, error, SdlRenderBackend::Renderer::Software);
    ASSERT_NE(backend, nullptr) << error;
    auto shown = [&](int x, int y) {
        SDL_Surface* win = SDL_GetWindowSurface(backend->window());
        uint32_t p = 0;
        std::memcpy(&p, static_cast<const uint8_t*>(win->pixels) + y * win->pitch + x * win->format->BytesPerPixel,
                    win->format->BytesPerPixel);
        uint8_t r = 0, g = 0, b = 0;
        SDL_GetRGB(p, win->format, &r, &g, &b);
        return std::array<int, 3>{r, g, b};
    };
    // Columns of 40, 80, 120 ... in red, 10 a column in green: a 2 × 2 block of two columns
    // averages to their middle.
    auto stripes = [&](int w, int h) {
        backend->BeginFrame({0, 0, 0, 1});
        for (int x = 0; x < w; ++x) {
            const float r = static_cast<float>((x % 4) * 40 + 40) / 255, g = static_cast<float>((x % 4) * 10) / 255;
            Vertex2D v[4] = {{{static_cast<float>(x), 0}, {r, g, 0, 1}, {}}, {{x + 1.0f, 0}, {r, g, 0, 1}, {}},
                             {{x + 1.0f, static_cast<float>(h)}, {r, g, 0, 1}, {}},
                             {{static_cast<float>(x), static_cast<float>(h)}, {r, g, 0, 1}, {}}};
            int idx[6] = {0, 1, 2, 0, 2, 3};
            backend->DrawTriangles(v, 4, idx, 6, 0);
        }
        backend->EndFrame();
        backend->Present();
    };
    struct Case {
        int frameW, frameH;
        int x, y;                   // a window pixel
        std::array<int, 3> colour;  // red, green, blue
        int tolerance;
    };
    const Case cases[] = {
        {120, 80, 0, 0, {40, 0, 0}, 0},    {120, 80, 3, 79, {160, 30, 0}, 0},   // one to one
        {240, 160, 0, 0, {60, 5, 0}, 1},   {240, 160, 1, 40, {140, 25, 0}, 1},  // halved
        {120, 160, 10, 40, {0, 0, 0}, 0},  {120, 160, 100, 40, {0, 0, 0}, 0},   // a tall frame: bars
    };
    for (const Case& c : cases) {
        backend->SetLogicalSize(c.frameW, c.frameH);
        stripes(c.frameW, c.frameH);
        auto got = shown(c.x, c.y);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(got[k], c.colour[k], c.tolerance) << c.frameW << "x" << c.frameH << " at " << c.x << "," << c.y;
    }
    EXPECT_GE(shown(60, 40)[0], 40) << "between the bars the frame is shown";
}

// A frame that differs from the last in a few draws is filled again only where they were and
// are; the frame must still come out as the whole frame drawn afresh offscreen, also where a
// stretched image or a clip crosses the part filled again, where the world's one draw gains or
// loses triangles, and where an opaque bar hides part of what changed.
TEST_F(RenderWindow, AFrameFilledAgainInPartMatchesTheWholeFrameDrawnOffscreen) {
    std::string error;
    backend = SdlRenderBackend::CreateWindowed("Quillstone test", 240, 320, error, SdlRenderBackend::Renderer::Software);
    ASSERT_NE(backend, nullptr) << error;
    auto offscreen = SdlRenderBackend::CreateOffscreen(240, 320, error);
    ASSERT_NE(offscreen, nullptr) << error;
    Paths::SetContentPath(QUILL_CONTENT_DIR);
    const TextureId image = backend->LoadTexture("UI/Sprites/GalleryBadge.png");
    ASSERT_EQ(offscreen->LoadTexture("UI/Sprites/GalleryBadge.png"), image);

    struct Tri {
        Vector2 p[3];
        Color c;
    };
    std::mt19937 rng(5);
    auto unit = [&] { return static_cast<float>(rng() % 1000) / 1000.0f; };
    std::vector<Tri> tris(30);
    for (Tri& t : tris) {
        for (Vector2& p : t.p) p = {unit() * 280 - 20, unit() * 360 - 20};
        t.c = {unit(), unit(), unit(), 0.3f + 0.7f * unit()};
    }
    Rect imageAt{30, 40, 91, 67};  // stretched from the image's own size
    tris[0] = {{{107, 47}, {133, 52}, {118, 83}}, {0.9f, 0.1f, 0.2f, 1}};  // over the image's right edge
    tris[5] = {{{60, 200}, {80, 205}, {70, 225}}, {0.2f, 0.9f, 0.4f, 0.7f}};
    Color ink{1, 1, 1, 1};
    std::vector<Tri> extra;  // more of the world's draw, after the first twenty
    const Tri underBar{{{20, 5}, {60, 8}, {40, 30}}, {0.9f, 0.9f, 0.1f, 0.8f}};
    const Tri acrossBar{{{100, 20}, {140, 25}, {120, 70}}, {0.3f, 0.1f, 0.9f, 0.6f}};
    auto draw = [&](SdlRenderBackend& b) {
        b.BeginFrame({0.1f, 0.2f, 0.3f, 1});
        // The first twenty in one draw, as the world pass sends its triangles; the rest one by
        // one under a clip.
        std::vector<Vertex2D> world;
        std::vector<int> order;
        auto add = [&](const Tri& t) {
            for (int k = 0; k < 3; ++k) {
                order.push_back(static_cast<int>(world.size()));
                world.push_back({t.p[k], t.c, {}});
            }
        };
        for (size_t i = 0; i < 20; ++i) add(tris[i]);
        for (const Tri& t : extra) add(t);
        b.DrawTriangles(world.data(), static_cast<int>(world.size()), order.data(), static_cast<int>(order.size()), 0);
        const Color bar{0.2f, 0.2f, 0.25f, 1};
        Vertex2D top[4] = {{{0, 0}, bar, {}}, {{240, 0}, bar, {}}, {{240, 40}, bar, {}}, {{0, 40}, bar, {}}};
        int two[6] = {0, 1, 2, 0, 2, 3};
        b.DrawTriangles(top, 4, two, 6, 0);
        Rect clip{40, 100, 150, 120};
        b.SetClip(&clip);
        for (size_t i = 20; i < tris.size(); ++i) {
            Vertex2D v[3];
            for (int k = 0; k < 3; ++k) v[k] = {tris[i].p[k], tris[i].c, {}};
            int idx[3] = {0, 1, 2};
            b.DrawTriangles(v, 3, idx, 3, 0);
        }
        b.SetClip(nullptr);
        const Rect& r = imageAt;
        Vertex2D q[4] = {{{r.x, r.y}, {1, 1, 1, 0.8f}, {0, 0}},
                         {{r.x + r.width, r.y}, {1, 1, 1, 0.8f}, {1, 0}},
                         {{r.x + r.width, r.y + r.height}, {1, 1, 1, 0.8f}, {1, 1}},
                         {{r.x, r.y + r.height}, {1, 1, 1, 0.8f}, {0, 1}}};
        int quad[6] = {0, 1, 2, 0, 2, 3};
        b.DrawTriangles(q, 4, quad, 6, image);
        GlyphQuad g[2] = {{U'羽', 30, {150, 260}, ink}, {U'石', 30, {185, 260}, ink}};
        b.DrawGlyphs(g, 2);
        b.EndFrame();
    };
    // Each frame changes one thing: a triangle moved a little (inside or outside the clip), the
    // image moved, the text's ink.
    const std::function<void()> changes[] = {
        [&] { tris[0].p[1].x += 3; },
        [&] { tris[3].p[0].x += 6; },
        [&] {
            for (Vector2& p : tris[5].p) p = {p.x + 40, p.y + 25};  // away from where it was
        },
        [&] { tris[25].p[1].y -= 9; },
        [&] { imageAt.x += 7; },
        [&] { ink = {1, 0.8f, 0.2f, 1}; },
        [&] { tris[10].c.a = 0.5f; },
        [&] { imageAt.y += 50; },
        [&] { tris[21].p[2] = {120, 160}; },
        [&] { extra.push_back({{{150, 150}, {190, 160}, {170, 200}}, {0.5f, 0.5f, 0.9f, 0.9f}}); },  // one more
        [&] { extra.insert(extra.begin(), {{{30, 250}, {70, 240}, {60, 290}}, {0.9f, 0.5f, 0.2f, 0.7f}}); },
        [&] { extra.push_back(underBar); },
        [&] { extra.push_back(acrossBar); },
        [&] { extra.back().p[2].y += 6; },  // part of it under the bar
        [&] { extra.erase(extra.begin()); },  // one fewer, at the front
    };
    draw(*backend);
    for (size_t step = 0; step < std::size(changes); ++step) {
        changes[step]();
        draw(*backend);
        draw(*offscreen);
        std::vector<uint32_t> a, b;
        ASSERT_TRUE(backend->ReadFrame(a));
        ASSERT_TRUE(offscreen->ReadFrame(b));
        size_t differing = 0;
        for (size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
        EXPECT_EQ(differing, 0u) << "after change " << step;
        // And the window, shown only where the frame changed, shows the whole frame.
        backend->Present();
        SDL_Surface* win = SDL_GetWindowSurface(backend->window());
        ASSERT_EQ(win->w * win->h, static_cast<int>(a.size()));
        size_t unshown = 0;
        for (int y = 0; y < win->h; ++y)
            for (int x = 0; x < win->w; ++x) {
                uint32_t p = 0;
                std::memcpy(&p, static_cast<const uint8_t*>(win->pixels) + y * win->pitch + x * 4, 4);
                unshown += (p & 0xFFFFFF) != (a[static_cast<size_t>(y) * win->w + x] & 0xFFFFFF);
            }
        EXPECT_EQ(unshown, 0u) << "after change " << step;
    }
    EXPECT_GE(backend->FramesRasterisedInPart(), 10) << "most of those frames were filled only in part";

    // What changes under the bar alone is neither filled nor shown again.
    const int64_t rasterised = backend->FramesRasterised(), presented = backend->FramesPresented();
    for (Tri& t : extra)
        if (t.c == underBar.c)
            for (Vector2& p : t.p) p.x += 5;
    draw(*backend);
    backend->Present();
    EXPECT_FALSE(backend->LastFrameUnchanged());
    EXPECT_EQ(backend->FramesRasterised(), rasterised);
    EXPECT_EQ(backend->FramesPresented(), presented);
    draw(*offscreen);
    std::vector<uint32_t> a, b;
    ASSERT_TRUE(backend->ReadFrame(a));
    ASSERT_TRUE(offscreen->ReadFrame(b));
    EXPECT_EQ(a, b);
}

// An idle software window fills and shows a frame only when its draws changed, and shows it
// again when the window asks.
TEST_F(RenderWindow, ASoftwareWindowSkipsAFrameEqualToTheLastOne) {
    std::string error;
    backend = SdlRenderBackend::CreateWindowed("Quillstone test", 160, 120, error, SdlRenderBackend::Renderer::Software);
    ASSERT_NE(backend, nullptr) << error;
    const Color bg{0.1f, 0.2f, 0.3f, 1}, red{1, 0, 0, 1};
    auto frame = [&](float squareX) {
        backend->BeginFrame(bg);
        Rect clip{0, 0, 100, 120};
        backend->SetClip(&clip);
        Square(red, squareX, 10, 30);
        backend->SetClip(nullptr);
        Square({0, 1, 0, 0.5f}, 120, 80, 20);
        backend->EndFrame();
        backend->Present();
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        bool unchanged;
        int64_t rasterised, presented;
        float squareX;  // where the red square must show
    };
    const Step steps[] = {
        {"first frame", [&] { frame(10); }, false, 1, 1, 10},
        {"the same frame again", [&] { frame(10); }, true, 1, 1, 10},
        {"one vertex moved", [&] { frame(50); }, false, 2, 2, 50},
        {"exposed: shown, not filled", [&] { backend->Expose(); frame(50); }, true, 2, 3, 50},
        {"resized: a new frame to fill", [&] { SDL_SetWindowSize(backend->window(), 150, 120); backend->HandleResize(); frame(50); },
         false, 3, 4, 50},
        {"after the resize, idle again", [&] { frame(50); }, true, 3, 4, 50},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(backend->LastFrameUnchanged(), step.unchanged) << step.what;
        EXPECT_EQ(backend->FramesRasterised(), step.rasterised) << step.what;
        EXPECT_EQ(backend->FramesPresented(), step.presented) << step.what;
        EXPECT_TRUE(SameColor(backend->PixelAt(static_cast<int>(step.squareX) + 15, 25), red)) << step.what;
        const int away = step.squareX < 30 ? 65 : 25;
        EXPECT_TRUE(SameColor(backend->PixelAt(away, 25), bg)) << step.what;
        EXPECT_TRUE(SameColor(backend->PixelAt(130, 90), {0.05f, 0.6f, 0.15f, 1})) << step.what;
    }
}

INSTANTIATE_TEST_SUITE_P(BothRenderers, RenderWindow,
                         ::testing::Values(SdlRenderBackend::Renderer::Software, SdlRenderBackend::Renderer::Accelerated),
                         [](const auto& info) {
                             return info.param == SdlRenderBackend::Renderer::Software ? "Software" : "Accelerated";
                         });

}  // namespace
}  // namespace quill

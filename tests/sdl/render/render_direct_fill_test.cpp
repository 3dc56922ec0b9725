// Offscreen frames fill untextured geometry and blit text themselves; they must come out
// exactly as SDL's software renderer draws the same calls. Each case is drawn by two backends,
// one drawing directly and one handing everything to SDL, and the frames are compared pixel for
// pixel.
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "engine/assets/SceneManager.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/EventSystem.h"
#include "tests/sdl/render/SdlRenderFixture.h"

namespace quill {
namespace {

struct Call {
    std::vector<Vertex2D> vertices;
    std::vector<int> indices;
};

class DirectFill : public test::EngineTest {
protected:
    void Open(int w, int h) {
        std::string error;
        direct = SdlRenderBackend::CreateOffscreen(w, h, error);
        ASSERT_NE(direct, nullptr) << error;
        viaSdl = SdlRenderBackend::CreateOffscreen(w, h, error);
        ASSERT_NE(viaSdl, nullptr) << error;
        viaSdl->SetDirectFill(false);
        ASSERT_TRUE(direct->DirectFill());
        ASSERT_FALSE(viaSdl->DirectFill());
        width = w;
        height = h;
    }
    void TearDown() override {
        Graphics::SetBackend(nullptr);
        direct.reset();
        viaSdl.reset();
        EngineTest::TearDown();
    }
    template <class F>
    void OnBoth(F draw) {
        draw(*direct);
        draw(*viaSdl);
    }
    // Equal frames, or the number of differing pixels and the first of them.
    ::testing::AssertionResult SameFrames() {
        std::vector<uint32_t> a, b;
        if (!direct->ReadFrame(a) || !viaSdl->ReadFrame(b)) return ::testing::AssertionFailure() << "cannot read a frame";
        int differ = 0, first = -1;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) {
                if (first < 0) first = static_cast<int>(i);
                ++differ;
            }
        if (differ == 0) return ::testing::AssertionSuccess();
        char buf[128];
        std::snprintf(buf, sizeof buf, "%d pixels differ; first at %d,%d: direct #%08x, SDL #%08x", differ,
                      first % width, first / width, a[static_cast<size_t>(first)], b[static_cast<size_t>(first)]);
        return ::testing::AssertionFailure() << buf;
    }
    // Pixels that are no longer the clear colour.
    static int DrawnPixels(SdlRenderBackend& b, Color clear) {
        std::vector<uint32_t> px;
        b.ReadFrame(px);
        b.BeginFrame(clear);
        b.EndFrame();
        std::vector<uint32_t> blank;
        b.ReadFrame(blank);
        int n = 0;
        for (size_t i = 0; i < px.size(); ++i) n += px[i] != blank[i] ? 1 : 0;
        return n;
    }
    std::unique_ptr<SdlRenderBackend> direct, viaSdl;
    int width = 0, height = 0;
};

Color Byte4(std::mt19937& rng, bool translucent) {
    auto byte = [&] { return static_cast<float>(rng() % 256) / 255.0f; };
    float a = 1;
    if (translucent) {
        uint32_t pick = rng() % 4;
        a = pick == 0 ? 0.0f : pick == 1 ? 1.0f : byte();
    }
    return {byte(), byte(), byte(), a};
}

// Calls of the kinds the interface and the world send: loose triangles, rectangles split every
// way, fans with shared vertices, runs mixing both, gradients, and calls SDL refuses.
std::vector<Call> RandomCalls(std::mt19937& rng, int w, int h, int kind) {
    std::uniform_real_distribution<float> X(-40.0f, w + 40.0f), Y(-40.0f, h + 40.0f), size(0.0f, 90.0f);
    auto coord = [&](std::uniform_real_distribution<float>& d) {
        float v = d(rng);
        return rng() % 3 == 0 ? std::round(v) : v;  // whole pixels are common too
    };
    std::vector<Call> calls;
    for (int n = 0; n < 12; ++n) {
        Call c;
        bool translucent = rng() % 2 == 0, gradient = kind == 4 || rng() % 5 == 0;
        Color base = Byte4(rng, translucent);
        auto colour = [&] { return gradient ? Byte4(rng, translucent) : base; };
        auto quad = [&] {
            float x = coord(X), y = coord(Y), qw = size(rng), qh = size(rng);
            if (rng() % 8 == 0) qw = 0;
            int b = static_cast<int>(c.vertices.size());
            Color q = rng() % 6 == 0 ? colour() : base;  // sometimes one corner differs
            c.vertices.push_back({{x, y}, base, {}});
            c.vertices.push_back({{x + qw, y}, base, {}});
            c.vertices.push_back({{x + qw, y + qh}, q, {}});
            c.vertices.push_back({{x, y + qh}, base, {}});
            // Split along either diagonal in either order, or as two overlapping halves.
            static const int orders[6][6] = {{0, 1, 2, 0, 2, 3}, {0, 1, 3, 1, 2, 3}, {2, 3, 0, 0, 1, 2},
                                             {1, 0, 3, 3, 2, 1}, {0, 1, 2, 1, 2, 3}, {0, 1, 3, 0, 2, 3}};
            for (int i : orders[rng() % 6]) c.indices.push_back(b + i);
        };
        auto triangle = [&] {
            int b = static_cast<int>(c.vertices.size());
            float cx = coord(X), cy = coord(Y);
            for (int i = 0; i < 3; ++i) c.vertices.push_back({{cx + size(rng) - 45, cy + size(rng) - 45}, colour(), {}});
            c.indices.insert(c.indices.end(), {b, b + 1, b + 2});
        };
        switch (kind) {
            case 0:
                for (int i = 0; i < 6; ++i) triangle();
                break;
            case 1:
                for (int i = 0; i < 4; ++i) quad();
                break;
            case 2: {  // a quarter disc, as rounded corners are drawn
                float cx = coord(X), cy = coord(Y), r = size(rng);
                int seg = 2 + static_cast<int>(rng() % 14), b = static_cast<int>(c.vertices.size());
                float start = 90.0f * static_cast<float>(rng() % 4);
                c.vertices.push_back({{cx, cy}, colour(), {}});
                for (int i = 0; i <= seg; ++i) {
                    float ang = (start + 90.0f * i / seg) * Mathf::Deg2Rad;
                    c.vertices.push_back({{cx + std::cos(ang) * r, cy + std::sin(ang) * r}, colour(), {}});
                }
                for (int i = 1; i <= seg; ++i) c.indices.insert(c.indices.end(), {b, b + i, b + i + 1});
                break;
            }
            case 3:
            case 4:
                for (int i = 0; i < 8; ++i) rng() % 2 ? quad() : triangle();
                break;
            default: {  // refused or empty: a stray index, a count that is not whole triangles, no area
                quad();
                uint32_t pick = rng() % 3;
                if (pick == 0) {
                    c.indices.push_back(0);
                } else if (pick == 1) {
                    c.indices[2] = static_cast<int>(c.vertices.size());
                } else {
                    for (auto& v : c.vertices) v.position = c.vertices[0].position;
                }
                break;
            }
        }
        calls.push_back(std::move(c));
    }
    return calls;
}

TEST_F(DirectFill, RandomGeometryComesOutAsSdlDrawsIt) {
    Open(320, 240);
    const char* kinds[] = {"triangles", "rectangles", "fans", "mixed", "gradients", "refused"};
    // Text plain, faded, tinted and both, since SDL blits each of those its own way.
    const Color tints[4] = {Color::white(), {1, 1, 1, 0.6f}, {1, 0.9f, 0.2f, 1}, {0.3f, 0.9f, 1, 0.7f}};
    auto text = [&](std::mt19937& rng) {
        std::vector<GlyphQuad> run;
        Vector2 pen{static_cast<float>(static_cast<int>(rng() % 300) - 60), static_cast<float>(rng() % 260)};
        Color tint = tints[rng() % 4];
        int size = rng() % 2 ? 28 : 13;
        for (char32_t c : std::u32string(U"血量 12 中文gj")) {
            run.push_back({c, size, pen, tint});
            pen.x += direct->Fonts().Glyph(c, size).advance;
        }
        return run;
    };
    ASSERT_TRUE(direct->HasFont());
    for (int kind = 0; kind < 6; ++kind)
        for (int seed = 0; seed < 12; ++seed) {
            std::mt19937 rng(static_cast<uint32_t>(kind * 1000 + seed));
            std::vector<Call> calls = RandomCalls(rng, width, height, kind);
            std::vector<GlyphQuad> clipped = text(rng), over = text(rng);
            Color clear = seed % 2 ? Color{0.1f, 0.2f, 0.3f, 1} : Color{0.6f, 0.5f, 0.4f, 0.5f};
            Rect clip{static_cast<float>(rng() % 100), static_cast<float>(rng() % 80), 150.5f, 120.4f};
            OnBoth([&](SdlRenderBackend& b) {
                b.BeginFrame(clear);
                for (size_t i = 0; i < calls.size(); ++i) {
                    // Clipped and unclipped draws, with text in between.
                    if (i == 4) b.SetClip(&clip);
                    if (i == 8) b.SetClip(nullptr);
                    if (i == 6) b.DrawGlyphs(clipped.data(), static_cast<int>(clipped.size()));
                    if (i == 10) b.DrawGlyphs(over.data(), static_cast<int>(over.size()));
                    const Call& c = calls[i];
                    b.DrawTriangles(c.vertices.data(), static_cast<int>(c.vertices.size()), c.indices.data(),
                                    static_cast<int>(c.indices.size()), 0);
                }
                b.EndFrame();
            });
            ASSERT_TRUE(SameFrames()) << kinds[kind] << ", seed " << seed;
            if (kind < 5) {
                EXPECT_GT(DrawnPixels(*direct, clear), 300) << kinds[kind] << ", seed " << seed;
            }
        }
}

TEST_F(DirectFill, EmptyAndOffFrameClipsDrawNothing) {
    Open(64, 64);
    std::vector<Vertex2D> v = {{{-10, -10}, {1, 0, 0, 1}, {}}, {{80, -10}, {0, 1, 0, 0.5f}, {}}, {{30, 90}, {0, 0, 1, 1}, {}},
                               {{80, 90}, {1, 1, 1, 1}, {}}};
    std::vector<int> idx = {0, 1, 2, 1, 3, 2};
    const Rect clips[] = {{10, 10, 0, 20}, {100, 5, 20, 20}, {-30, -30, 20, 20}, {20.4f, 20.6f, 0.2f, 0.2f}};
    for (const Rect& clip : clips) {
        OnBoth([&](SdlRenderBackend& b) {
            b.BeginFrame(Color::black());
            b.SetClip(&clip);
            b.DrawTriangles(v.data(), 4, idx.data(), 6, 0);
            b.SetClip(nullptr);
            b.EndFrame();
        });
        ASSERT_TRUE(SameFrames()) << clip.x << "," << clip.y << " " << clip.width << "x" << clip.height;
        std::vector<uint32_t> px;
        ASSERT_TRUE(direct->ReadFrame(px));
        for (uint32_t p : px) ASSERT_EQ(p, 0xFF000000u) << "a clip outside the frame or without area shows nothing";
    }
}

// Whole frames of real scenes: the widget gallery and a lit board under a clipped camera.
class DirectFillScenes : public DirectFill {
protected:
    void SetUp() override {
        DirectFill::SetUp();
        RegisterEngineTypes();
        Paths::SetContentPath(QUILL_CONTENT_DIR);
        Resources::UnloadAll();
        EventSystem::Current().Reset();
    }
    static constexpr Color kClear{0.08f, 0.09f, 0.12f, 1};
    Material materials[3];
    void RenderOnBoth() {
        OnBoth([&](SdlRenderBackend& b) {
            Graphics::SetBackend(&b);
            Graphics::RenderFrame(kClear);
        });
        Graphics::SetBackend(nullptr);
    }
};

TEST_F(DirectFillScenes, TheWidgetGalleryMatchesSdlPixelForPixel) {
    Open(540, 960);
    Graphics::SetBackend(direct.get());
    ASSERT_TRUE(SceneManager::LoadSceneNow("UIGallery"));
    Frames(2);
    RenderOnBoth();
    EXPECT_TRUE(SameFrames());
    EXPECT_GT(DrawnPixels(*direct, kClear), 540 * 960 / 2);
}

TEST_F(DirectFillScenes, ABoardUnderAClippedCameraMatchesSdlPixelForPixel) {
    Open(540, 960);
    const char* hex[3] = {"#D8B26E", "#1F6F78", "#E8F3F5"};
    for (int i = 0; i < 3; ++i) Color::FromHex(hex[i], materials[i].color);
    materials[2].color.a = 0.6f;  // see-through cells blend over what is behind them
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 7; ++y) {
            auto* cell = GameObject::Create("Hex");
            cell->transform()->SetPosition({0.8655f * x, 0, y - 0.5f * x});
            auto* r = cell->AddComponent<MeshRenderer>();
            r->mesh = Mesh::HexPrism();
            r->SetSharedMaterial(&materials[(x + 2 * y) % 3]);
        }
    auto* camGo = GameObject::Create("Main Camera");
    camGo->transform()->SetEulerAngles({55, 0, 0});
    camGo->transform()->SetPosition(Vector3{2, 0, 2} - camGo->transform()->forward() * 14);
    auto* cam = camGo->AddComponent<Camera>();
    cam->fieldOfView = 35;
    cam->rect = {0.05f, 0.3f, 0.9f, 0.65f};
    cam->clearFlags = Camera::ClearFlags::SolidColor;
    cam->backgroundColor = {0.2f, 0.1f, 0.3f, 1};
    RenderOnBoth();
    EXPECT_TRUE(SameFrames());
    EXPECT_GT(DrawnPixels(*direct, kClear), 540 * 960 / 4);
}

}  // namespace
}  // namespace quill

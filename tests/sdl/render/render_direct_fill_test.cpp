// Offscreen frames fill untextured geometry and blit text themselves; they must come out
// exactly as SDL's software renderer draws the same calls. Each case is drawn by two backends,
// one drawing directly and one handing everything to SDL, and the frames are compared pixel for
// pixel.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <optional>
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

// The arguments of one DrawTriangles call. The indices count from the call's own first vertex.
struct Call {
    std::vector<Vertex2D> vertices;
    std::vector<int> indices;
};

// Holds two backends of equal size. Open makes neither of them the active one: the tests here call
// them directly, and the scene tests switch them in through Graphics.
class DirectFill : public test::EngineTest {
protected:
    void Open(int w, int h) {
        std::string error;
        direct = SdlRenderBackend::CreateOffscreen(w, h, error);
        ASSERT_NE(direct, nullptr) << error;
        viaSdl = SdlRenderBackend::CreateOffscreen(w, h, error);
        ASSERT_NE(viaSdl, nullptr) << error;
        // The only difference between the two. The asserts below make sure of it, since two
        // backends on the same path would agree whatever they drew.
        viaSdl->SetDirectFill(false);
        ASSERT_TRUE(direct->DirectFill());
        ASSERT_FALSE(viaSdl->DirectFill());
        width = w;
        height = h;
    }
    void TearDown() override {
        // Graphics keeps a plain pointer, so it is cleared before the backends are destroyed.
        Graphics::SetBackend(nullptr);
        direct.reset();
        viaSdl.reset();
        EngineTest::TearDown();
    }
    // The drawing code runs twice, so it must do the same both times. Random values are drawn
    // before the call, never inside it, or the second backend would get other input.
    template <class F>
    void OnBoth(F draw) {
        draw(*direct);
        draw(*viaSdl);
    }
    // Equal frames, or the number of differing pixels and the first of them.
    ::testing::AssertionResult SameFrames() {
        std::vector<uint32_t> a, b;
        if (!direct->ReadFrame(a) || !viaSdl->ReadFrame(b)) return ::testing::AssertionFailure() << "cannot read a frame";
        int differ = 0, first = -1, most = 0;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) {
                if (first < 0) first = static_cast<int>(i);
                ++differ;
                // Keeps the largest difference in one channel, which tells a rounding slip from a
                // wrong shape. For #ff102030 against #ff102233 the channels differ by 0, 0, 2 and
                // 3, so it reports 3.
                for (int shift = 0; shift < 32; shift += 8)
                    most = std::max(most, std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF)));
            }
        if (differ == 0) return ::testing::AssertionSuccess();
        char buf[160];
        // Rows are stored one after another: at width 320, index 1000 is pixel 40,3.
        std::snprintf(buf, sizeof buf, "%d pixels differ, by up to %d; first at %d,%d: direct #%08x, SDL #%08x", differ,
                      most, first % width, first / width, a[static_cast<size_t>(first)], b[static_cast<size_t>(first)]);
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

// Channels are whole steps of 1/255. Of the translucent colours about a quarter get alpha 0 and a
// quarter alpha 1, the two ends where blending may take a shortcut. The braces fix the order of
// the random draws, so a seed gives the same colour again.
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
    // Positions reach 40 pixels beyond the frame on each side, so many shapes are cut by its
    // edges.
    std::uniform_real_distribution<float> X(-40.0f, w + 40.0f), Y(-40.0f, h + 40.0f), size(0.0f, 90.0f);
    // Whole coordinates put edges exactly on pixel borders, where the rule for which pixel belongs
    // to a shape matters most.
    auto coord = [&](std::uniform_real_distribution<float>& d) {
        float v = d(rng);
        return rng() % 3 == 0 ? std::round(v) : v;  // whole pixels are common too
    };
    std::vector<Call> calls;
    // The test counts on twelve calls: it changes the clip at calls 4 and 8 and draws text at 6
    // and 10.
    for (int n = 0; n < 12; ++n) {
        Call c;
        bool translucent = rng() % 2 == 0, gradient = kind == 4 || rng() % 5 == 0;
        Color base = Byte4(rng, translucent);
        // A gradient call picks a new colour each time this is asked, any other call gets its base
        // colour back.
        auto colour = [&] { return gradient ? Byte4(rng, translucent) : base; };
        // Adds corners clockwise from the top left. The indices start at b, so a quad can follow
        // other shapes in one call: after a triangle b is 3, and 0, 1, 2 become 3, 4, 5.
        auto quad = [&] {
            float x = coord(X), y = coord(Y), qw = size(rng), qh = size(rng);
            // One in eight has no width and so covers nothing.
            if (rng() % 8 == 0) qw = 0;
            int b = static_cast<int>(c.vertices.size());
            // In a call without gradient colour() returns base, so the corner can differ only in
            // gradient calls.
            Color q = rng() % 6 == 0 ? colour() : base;  // sometimes one corner differs
            c.vertices.push_back({{x, y}, base, {}});
            c.vertices.push_back({{x + qw, y}, base, {}});
            c.vertices.push_back({{x + qw, y + qh}, q, {}});
            c.vertices.push_back({{x, y + qh}, base, {}});
            // Split along either diagonal in either order, or as two overlapping halves.
            static const int orders[6][6] = {{0, 1, 2, 0, 2, 3}, {0, 1, 3, 1, 2, 3}, {2, 3, 0, 0, 1, 2},
                                             {1, 0, 3, 3, 2, 1}, {0, 1, 2, 1, 2, 3}, {0, 1, 3, 0, 2, 3}};
            // The first four orders fill the rectangle. The last two cover one side twice and
            // leave a gap at the other: 0 1 2 and 1 2 3 overlap at the right edge. Code that took
            // any two triangles on four corners for a rectangle would fail here.
            for (int i : orders[rng() % 6]) c.indices.push_back(b + i);
        };
        auto triangle = [&] {
            int b = static_cast<int>(c.vertices.size());
            float cx = coord(X), cy = coord(Y);
            // Each corner lies up to 45 pixels from the centre either way, so the triangles turn
            // in either direction and may be thin.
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
                // Between 2 and 15 segments, starting at one of the four quarter turns.
                int seg = 2 + static_cast<int>(rng() % 14), b = static_cast<int>(c.vertices.size());
                float start = 90.0f * static_cast<float>(rng() % 4);
                c.vertices.push_back({{cx, cy}, colour(), {}});
                for (int i = 0; i <= seg; ++i) {
                    float ang = (start + 90.0f * i / seg) * Mathf::Deg2Rad;
                    c.vertices.push_back({{cx + std::cos(ang) * r, cy + std::sin(ang) * r}, colour(), {}});
                }
                // Every triangle shares the centre b. With 2 segments the rim has vertices 1 to 3
                // and the fan is 0 1 2, 0 2 3.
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
                    // Seven indices, so the last triangle is incomplete.
                    c.indices.push_back(0);
                } else if (pick == 1) {
                    // The quad's vertices are 0 to 3, so this index of 4 is the first one past the
                    // end.
                    c.indices[2] = static_cast<int>(c.vertices.size());
                } else {
                    // All corners fall on one point, which leaves valid indices but no area.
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
    // Indexed by `kind`, so the order must match the cases in RandomCalls.
    const char* kinds[] = {"triangles", "rectangles", "fans", "mixed", "gradients", "refused"};
    // Text plain, faded, tinted and both, since SDL blits each of those its own way.
    const Color tints[4] = {Color::white(), {1, 1, 1, 0.6f}, {1, 0.9f, 0.2f, 1}, {0.3f, 0.9f, 1, 0.7f}};
    auto text = [&](std::mt19937& rng) {
        std::vector<GlyphQuad> run;
        // Cast to int before 60 is taken away, because the unsigned result would wrap round
        // instead of going negative. Runs may start left of the frame or below it.
        Vector2 pen{static_cast<float>(static_cast<int>(rng() % 300) - 60), static_cast<float>(rng() % 260)};
        Color tint = tints[rng() % 4];
        int size = rng() % 2 ? 28 : 13;
        for (char32_t c : std::u32string(U"血量 12 中文gj")) {
            run.push_back({c, size, pen, tint});
            // Both backends draw this one run, so the glyph positions are the same for both.
            pen.x += direct->Fonts().Glyph(c, size).advance;
        }
        return run;
    };
    ASSERT_TRUE(direct->HasFont());
    for (int kind = 0; kind < 6; ++kind)
        for (int seed = 0; seed < 12; ++seed) {
            // Every pair of kind and seed has its own number: kind 3 with seed 7 gives 3007. A
            // failure prints both, so that one case can be run again.
            std::mt19937 rng(static_cast<uint32_t>(kind * 1000 + seed));
            std::vector<Call> calls = RandomCalls(rng, width, height, kind);
            std::vector<GlyphQuad> clipped = text(rng), over = text(rng);
            // Even seeds clear to a half-transparent colour, so the frame's own alpha is compared
            // as well.
            Color clear = seed % 2 ? Color{0.1f, 0.2f, 0.3f, 1} : Color{0.6f, 0.5f, 0.4f, 0.5f};
            // The fractional size puts the far edges of the clip between pixels, where both sides
            // must round alike.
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
                    // Texture 0 stands for no texture.
                    b.DrawTriangles(c.vertices.data(), static_cast<int>(c.vertices.size()), c.indices.data(),
                                    static_cast<int>(c.indices.size()), 0);
                }
                b.EndFrame();
            });
            ASSERT_TRUE(SameFrames()) << kinds[kind] << ", seed " << seed;
            // Guards against two frames that agree because both are empty. Refused calls may draw
            // nothing, so no least number is asked of that kind.
            if (kind < 5) {
                EXPECT_GT(DrawnPixels(*direct, clear), 300) << kinds[kind] << ", seed " << seed;
            }
        }
}

TEST_F(DirectFill, EmptyAndOffFrameClipsDrawNothing) {
    Open(64, 64);
    // The shape lies across the places of the first and last clips, so only the clip can keep it
    // from showing there.
    std::vector<Vertex2D> v = {{{-10, -10}, {1, 0, 0, 1}, {}}, {{80, -10}, {0, 1, 0, 0.5f}, {}}, {{30, 90}, {0, 0, 1, 1}, {}},
                               {{80, 90}, {1, 1, 1, 1}, {}}};
    std::vector<int> idx = {0, 1, 2, 1, 3, 2};
    // In turn: no width, right of the 64-pixel frame, ending at -10 above and left of it, and a
    // sliver from 20.4 to 20.6 across.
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

// Upright sprite quads are copied from the image by the backend itself; every size, scale,
// tint, clip and edge must come out as SDL's own copy of the same quad.
TEST_F(DirectFill, UprightSpriteQuadsComeOutAsSdlDrawsThem) {
    Open(240, 180);
    std::string dir = test::MakeTempDir("sprite-quads");
    // A fixed seed gives the same image and the same random cases on every run.
    std::mt19937 rng(7);
    {  // 37 x 23 texels of every kind: opaque, clear and see-through
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(s, nullptr);
        auto* px = static_cast<uint32_t*>(s->pixels);
        for (int i = 0; i < 37 * 23; ++i) {
            // About a quarter of the texels are clear and a quarter opaque. Clear ones keep a
            // random colour, so a copy that let it through would show.
            uint32_t pick = rng() % 4, a = pick == 0 ? 0u : pick == 1 ? 255u : rng() % 256;
            px[i] = (a << 24) | (rng() & 0xFFFFFFu);
        }
        ASSERT_EQ(IMG_SavePNG(s, (dir + "/Mixed.png").c_str()), 0);
        SDL_FreeSurface(s);
    }
    // The folder becomes the content path so that the name "Mixed" finds the file just saved.
    Paths::SetContentPath(dir);
    const TextureId onDirect = direct->LoadTexture("Mixed"), onSdl = viaSdl->LoadTexture("Mixed");
    ASSERT_NE(onDirect, 0u);
    // The draws below pass one id to both backends, so the two must have given out the same.
    ASSERT_EQ(onDirect, onSdl);

    // `at` is in pixels, while `uv` is a share of the image: x 0.25 and width 0.5 take its middle
    // half.
    struct Quad {
        Rect at;
        Rect uv{0, 0, 1, 1};
        Color tint = Color::white();
        bool mirrored = false;  // u runs right to left
        float turn = 0;         // degrees about the centre
    };
    struct Case {
        const char* name;
        std::vector<Quad> quads;
        // Without a value the whole frame is open.
        std::optional<Rect> clip;
    };
    const Color faded{1, 1, 1, 0.55f}, tinted{1, 0.6f, 0.2f, 1}, both{0.4f, 0.8f, 1, 0.7f};
    // The checks at the end go by position: entries 8 and 9 must draw nothing, and the first
    // eleven are the fixed ones. A new entry has to keep that, or the numbers there must change
    // too.
    std::vector<Case> cases = {
        {"one to one", {{{10, 12, 37, 23}}, {{60.7f, 40.2f, 37, 23}, {0, 0, 1, 1}, tinted}}, {}},
        {"enlarged", {{{5, 5, 200, 150}}, {{30, 20, 111, 46}, {0, 0, 1, 1}, faded}}, {}},
        {"shrunk", {{{20, 30, 13, 9}}, {{50, 30, 18.6f, 11.3f}, {0, 0, 1, 1}, both}}, {}},
        {"stretched one way", {{{3, 7, 37, 140}}, {{60, 7, 170, 23}, {0, 0, 1, 1}, tinted}}, {}},
        {"part of the image", {{{10, 10, 90, 60}, {0.25f, 0.1f, 0.5f, 0.7f}}, {{120, 40, 16, 16}, {0.5f, 0.5f, 0.2f, 0.2f}, faded}}, {}},
        {"past every edge", {{{-30, -20, 300, 220}, {0, 0, 1, 1}, faded}, {{200, 150, 80, 50}}, {{-12.5f, 100, 40, 30}, {0, 0, 1, 1}, both}}, {}},
        {"clipped inside the frame", {{{10, 10, 200, 150}}, {{40, 40, 37, 23}, {0, 0, 1, 1}, tinted}}, Rect{33.4f, 27.6f, 101, 77}},
        {"clipped and past the edge", {{{-20, -20, 150, 120}, {0, 0, 1, 1}, both}}, Rect{5, 5, 60, 200}},
        {"clip without area", {{{10, 10, 100, 100}}}, Rect{50, 50, 0, 30}},
        {"less than a pixel", {{{10.2f, 10.2f, 0.6f, 40}}, {{50, 50, 30, 0.4f}}}, {}},
        {"mirrored and turned go to SDL", {{{20, 20, 80, 60}, {0, 0, 1, 1}, tinted, true}, {{120, 40, 70, 50}, {0, 0, 1, 1}, faded, false, 20}}, {}},
    };
    // Then random ones: positions, scales, tints and clips of every kind.
    std::uniform_real_distribution<float> pos(-60, 260), len(1, 160), unit(0, 1);
    for (int n = 0; n < 40; ++n) {
        Case c{"random", {}, {}};
        for (int q = 0; q < 4; ++q) {
            Quad quad;
            quad.at = {pos(rng), pos(rng), len(rng), len(rng)};
            // One in three keeps the image's own size on whole pixels, the plain copy without
            // scaling.
            if (rng() % 3 == 0) quad.at = {std::round(quad.at.x), std::round(quad.at.y), 37, 23};
            if (rng() % 3 == 0) {
                float u = unit(rng) * 0.5f, v = unit(rng) * 0.5f;
                // The start is at most 0.5 and the size at most 0.1 + 0.4, so the part never
                // reaches past the image's edge at 1.
                quad.uv = {u, v, 0.1f + unit(rng) * 0.4f, 0.1f + unit(rng) * 0.4f};
            }
            uint32_t t = rng() % 4;
            quad.tint = t == 0 ? Color::white() : t == 1 ? faded : t == 2 ? tinted : both;
            c.quads.push_back(quad);
        }
        if (rng() % 2) c.clip = Rect{pos(rng) * 0.5f, pos(rng) * 0.5f, len(rng), len(rng)};
        cases.push_back(std::move(c));
    }

    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        OnBoth([&](SdlRenderBackend& b) {
            b.BeginFrame({0.3f, 0.5f, 0.2f, 0.8f});
            if (c.clip) b.SetClip(&*c.clip);
            for (const Quad& q : c.quads) {
                Rect r = q.at, uv = q.uv;
                // Swapping the two u values mirrors the picture while the corners stay where they
                // are.
                float u0 = q.mirrored ? uv.x + uv.width : uv.x, u1 = q.mirrored ? uv.x : uv.x + uv.width;
                Vertex2D v[4] = {{{r.x, r.y}, q.tint, {u0, uv.y}},
                                 {{r.x + r.width, r.y}, q.tint, {u1, uv.y}},
                                 {{r.x + r.width, r.y + r.height}, q.tint, {u1, uv.y + uv.height}},
                                 {{r.x, r.y + r.height}, q.tint, {u0, uv.y + uv.height}}};
                if (q.turn != 0) {
                    float s = std::sin(q.turn * Mathf::Deg2Rad), co = std::cos(q.turn * Mathf::Deg2Rad);
                    Vector2 mid{r.x + r.width / 2, r.y + r.height / 2};
                    for (Vertex2D& p : v) {
                        Vector2 d = p.position - mid;
                        // Turns each corner about the quad's middle. At 90 degrees an offset of
                        // (10, 0) becomes (0, 10), which is clockwise on screen because y runs
                        // downwards.
                        p.position = {mid.x + d.x * co - d.y * s, mid.y + d.x * s + d.y * co};
                    }
                }
                b.DrawTriangles(v, 4, order, 6, onDirect);
            }
            b.SetClip(nullptr);
            b.EndFrame();
        });
        ASSERT_TRUE(SameFrames()) << c.name << " (case " << k << ")";
        // Must repeat the colour given to BeginFrame above.
        const int drawn = DrawnPixels(*direct, {0.3f, 0.5f, 0.2f, 0.8f});
        // Random cases are left out of both checks, since their quads may all miss the clip.
        if (k == 8 || k == 9) {
            EXPECT_EQ(drawn, 0) << c.name;
        } else if (k < 11) {
            EXPECT_GT(drawn, 100) << c.name;
        }
    }
}

// Whole frames of real scenes: the widget gallery and a lit board under a clipped camera.
class DirectFillScenes : public DirectFill {
protected:
    void SetUp() override {
        DirectFill::SetUp();
        // The types are registered before a scene is loaded, because the scene's components are
        // made from them.
        RegisterEngineTypes();
        Paths::SetContentPath(QUILL_CONTENT_DIR);
        Resources::UnloadAll();
        EventSystem::Current().Reset();
    }
    static constexpr Color kClear{0.08f, 0.09f, 0.12f, 1};
    // The renderers point to these, so they must outlive the board.
    Material materials[3];
    // No frame is stepped between the two drawings, so both backends see the scene in the same
    // state.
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
    // A backend is active while the scene loads and runs its two frames, so the interface is laid
    // out for this frame.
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
    // FromHex comes first because it writes the colour that the next line makes see-through.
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
    // Leaves 27 columns free at each side, 288 rows below and 48 above, so the cut falls inside
    // the frame on all four sides.
    cam->rect = {0.05f, 0.3f, 0.9f, 0.65f};
    cam->clearFlags = Camera::ClearFlags::SolidColor;
    cam->backgroundColor = {0.2f, 0.1f, 0.3f, 1};
    RenderOnBoth();
    EXPECT_TRUE(SameFrames());
    // The camera's background alone fills about 486 x 624 = 303264 pixels, well over the 129600
    // asked for.
    EXPECT_GT(DrawnPixels(*direct, kClear), 540 * 960 / 4);
}

}  // namespace
}  // namespace quill

/*
 * Draws small scenes into a recording backend of 1000 by 1000 pixels and checks which triangles
 * and glyphs come out, in what order and colour, and where. The fixture installs the backend
 * before each test and removes it afterwards; its helpers build cameras, meshes and materials, and
 * Render runs one frame, whose record replaces the last. Pixel expectations follow from
 * perspective projection: at depth d one world unit covers 500 / tan(fov / 2) / d pixels. Two
 * tests skip rendering to check line points or material sharing on the components themselves, and
 * another does so for colours.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/WorldPass.h"
#include "tests/engine/render/RecordingBackend.h"
#include "tests/support/EngineTest.h"

namespace quill {
namespace {

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

class WorldRenderTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Graphics::SetBackend(&screen);
    }
    // Undoes SetUp in reverse order. Graphics has to let go of the backend here, because screen is
    // a member that dies with the fixture.
    void TearDown() override {
        Graphics::SetBackend(nullptr);
        EngineTest::TearDown();
    }
    Camera* MakeCamera(Vector3 pos, Vector3 euler, float fov = 60) {
        auto* go = GameObject::Create("Camera");
        go->transform()->SetPosition(pos);
        go->transform()->SetEulerAngles(euler);
        auto* cam = go->AddComponent<Camera>();
        cam->fieldOfView = fov;
        return cam;
    }
    MeshRenderer* MakeMesh(std::shared_ptr<const Mesh> mesh, Vector3 pos, Material* mat) {
        auto* go = GameObject::Create("Mesh");
        go->transform()->SetPosition(pos);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = std::move(mesh);
        r->SetSharedMaterial(mat);
        return r;
    }
    // The fixture owns the material. Each one has its own heap block, so the returned pointer
    // stays valid when the vector grows.
    Material* NewMaterial(Color c) {
        materials_.push_back(std::make_unique<Material>());
        materials_.back()->color = c;
        return materials_.back().get();
    }
    void Render() { Graphics::RenderFrame(); }

    test::RecordingBackend screen{1000, 1000};
    std::vector<std::unique_ptr<Material>> materials_;
};

// The default tolerance is one step of an 8-bit channel, which absorbs shading and conversion
// rounding; alpha is compared as well.
bool SameColor(Color a, Color b, float tol = 1.0f / 255) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol &&
           std::fabs(a.a - b.a) <= tol;
}

TEST_F(WorldRenderTest, OnlyFacesTurnedToTheCameraAreDrawn) {
    struct Case {
        const char* name;
        std::shared_ptr<const Mesh> mesh;
        Vector3 camPos, camEuler;
        bool twoSided;
        int triangles;
    };
    // A hexagonal cap takes 4 triangles and a rectangular side takes 2, so the whole prism has 2 *
    // 4 + 6 * 2 = 20. From the front and above, one cap and three sides are visible: 4 + 3 * 2 =
    // 10. A positive pitch looks down, so 90 faces the top from above.
    const Case cases[] = {
        {"prism from straight above: the top", Mesh::HexPrism(), {0, 5, 0}, {90, 0, 0}, false, 4},
        {"prism from straight below: the bottom", Mesh::HexPrism(), {0, -5, 0}, {-90, 0, 0}, false, 4},
        {"prism from the front and above: top and three sides", Mesh::HexPrism(), {0, 3, -4}, {37, 0, 0}, false, 4 + 3 * 2},
        {"box from a corner: three faces", Mesh::Box(), {4, 4, -4}, {35.26f, -45, 0}, false, 6},
        {"box from the front: one face", Mesh::Box(), {0, 0, -5}, {0, 0, 0}, false, 2},
        {"two-sided prism: everything", Mesh::HexPrism(), {0, 3, -4}, {37, 0, 0}, true, 20},
    };
    for (const Case& c : cases) {
        Camera* cam = MakeCamera(c.camPos, c.camEuler);
        Material* m = NewMaterial(kRed);
        m->twoSided = c.twoSided;
        MeshRenderer* r = MakeMesh(c.mesh, {}, m);
        Render();
        EXPECT_EQ(screen.TriangleCount(), c.triangles) << c.name;
        // Both objects must go before the next case, or its frame would also contain this mesh and
        // be drawn by this camera.
        DestroyImmediate(cam->gameObject());
        DestroyImmediate(r->gameObject());
    }
}

TEST_F(WorldRenderTest, MirroredMeshesStillShowTheirOutside) {
    MakeCamera({0, 5, 0}, {90, 0, 0});
    MeshRenderer* r = MakeMesh(Mesh::HexPrism(), {}, NewMaterial(kRed));
    // A negative scale on one axis reverses the winding of the triangles. Culling by winding alone
    // would then drop the top and draw the bottom. Both caps have 4 triangles, so the count cannot
    // tell them apart and the colour is checked too.
    r->transform()->SetLocalScale({-1, 1, 1});
    Render();
    EXPECT_EQ(screen.TriangleCount(), 4);
    auto colors = screen.TriangleColors();
    ASSERT_FALSE(colors.empty());
    EXPECT_TRUE(SameColor(colors[0], kRed)) << "the top, fully lit, not the bottom";
}

TEST_F(WorldRenderTest, TopsShowTheirExactColourAndSidesAreShadedApart) {
    MakeCamera({0, 3, -4}, {37, 0, 0});
    Color sand{0.85f, 0.7f, 0.43f, 1};
    MakeMesh(Mesh::HexPrism(), {}, NewMaterial(sand));
    Render();
    auto colors = screen.TriangleColors();
    // The same view as in the face-count table: 4 triangles for the top and 2 for each of three
    // sides.
    ASSERT_EQ(colors.size(), 10u);
    int tops = 0;
    std::vector<float> sides;
    for (Color c : colors) {
        if (SameColor(c, sand)) ++tops;
        else {
            EXPECT_LT(c.r, sand.r);
            EXPECT_GT(c.r, 0.3f * sand.r) << "a side in shadow is still visible";
            // Shading has to scale the channels alike, so green over red stays at 0.7 / 0.85,
            // about 0.824, however dark the side is.
            EXPECT_NEAR(c.g / c.r, sand.g / sand.r, 1e-4f) << "shading keeps the hue";
            sides.push_back(c.r);
        }
    }
    EXPECT_EQ(tops, 4);
    std::sort(sides.begin(), sides.end());
    // After sorting, last minus first is the spread between the lightest and the darkest side.
    EXPECT_GT(sides.back() - sides.front(), 0.05f) << "faces turned differently read differently";
}

TEST_F(WorldRenderTest, FartherThingsDrawFirstUnlessTheirSortingOrderIsHigher) {
    MakeCamera({0, 6, -6}, {45, 0, 0});
    Material *red = NewMaterial(kRed), *green = NewMaterial(kGreen), *blue = NewMaterial(kBlue);
    // Without lighting each prism keeps one exact colour, which the == comparisons in order()
    // need.
    red->lit = green->lit = blue->lit = false;
    MakeMesh(Mesh::HexPrism(), {0, 0, -1}, red);   // nearest
    MakeMesh(Mesh::HexPrism(), {0, 0, 2}, blue);   // farthest
    MakeMesh(Mesh::HexPrism(), {0, 0, 0.5f}, green);
    Render();
    // Collapses each run of equal colours into one entry, so three meshes drawn one after another
    // give three entries. If their triangles were interleaved, a colour would show up again and
    // the comparison would fail.
    auto order = [&] {
        std::vector<Color> firsts;
        for (Color c : screen.TriangleColors())
            if (firsts.empty() || !(firsts.back() == c)) firsts.push_back(c);
        return firsts;
    };
    EXPECT_EQ(order(), (std::vector<Color>{kBlue, kGreen, kRed}));
    EXPECT_EQ(screen.draws.size(), 1u) << "untextured neighbours go out in one call";

    auto* sprite = GameObject::Create("Marker")->AddComponent<SpriteRenderer>();
    // By distance alone the sprite would be drawn first, so its place at the end can come only
    // from its sorting order.
    sprite->transform()->SetPosition({0, 0, 4});  // behind everything
    sprite->color = kRed;
    sprite->sortingOrder = 1;
    Render();
    auto colors = screen.TriangleColors();
    ASSERT_GE(colors.size(), 2u);
    EXPECT_TRUE(SameColor(colors[colors.size() - 1], kRed) && SameColor(colors[colors.size() - 2], kRed))
        << "the sprite's two triangles come last";
    EXPECT_TRUE(SameColor(colors[0], kBlue));
}

TEST_F(WorldRenderTest, TrianglesCrossingTheNearPlaneAreCutThere) {
    // A huge floor under a low camera: part of it lies behind the eye.
    Camera* cam = MakeCamera({0, 1, 0}, {20, 0, 0});
    Material* m = NewMaterial(kGreen);
    MakeMesh(Mesh::Quad(200), {}, m);
    Render();
    ASSERT_GT(screen.TriangleCount(), 0);
    float minY = 1e9f;
    for (const Vertex2D& v : screen.UsedVertices()) {
        // Projection divides by depth. A vertex level with the eye would give an infinite
        // position, and one behind it would land mirrored on the wrong side, so the cut has to
        // happen before the division.
        ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
        EXPECT_LT(std::fabs(v.position.x), 1e6f);
        minY = std::fmin(minY, v.position.y);
    }
    // The floor's horizon sits 20° above the centre line: it must not fold over the top.
    float k = 500 / std::tan(30 * Mathf::Deg2Rad);
    // Screen y grows downwards, so the smallest y is the highest point drawn. Here k is about 866
    // and the horizon lies at 500 - 866 * 0.364, about 185 pixels from the top. The floor ends at
    // a finite distance and so stops slightly below that, which the tolerance of 15 allows for.
    EXPECT_NEAR(minY, 500 - k * std::tan(20 * Mathf::Deg2Rad), 15) << "far edge at the horizon, near 200 away";
    EXPECT_EQ(screen.clips.front(), cam->pixelRect()) << "drawing is clipped to the viewport";
}

TEST_F(WorldRenderTest, CamerasSkipLayersOutsideTheirMask) {
    Camera* cam = MakeCamera({0, 5, 0}, {90, 0, 0});
    MeshRenderer* r = MakeMesh(Mesh::HexPrism(), {}, NewMaterial(kRed));
    r->gameObject()->layer = 5;
    // First the mask holds all layers except 5, then layer 5 alone. The same mesh must vanish and
    // come back, which shows that the zero is the mask's doing.
    cam->cullingMask = ~(1u << 5);
    Render();
    EXPECT_EQ(screen.TriangleCount(), 0);
    cam->cullingMask = 1u << 5;
    Render();
    EXPECT_EQ(screen.TriangleCount(), 4);
    // The layer still matches the mask here, so only the disabled component can empty the frame.
    r->SetEnabled(false);
    Render();
    EXPECT_EQ(screen.TriangleCount(), 0);
}

// Bounds of the drawn quad of a single sprite or line segment.
Rect QuadBounds(const std::vector<Vertex2D>& vs) {
    // The bounds start inside out, so the first vertex sets all four. Callers check the vertex
    // count first, since no vertices would give a negative size.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& v : vs) {
        x0 = std::fmin(x0, v.position.x);
        y0 = std::fmin(y0, v.position.y);
        x1 = std::fmax(x1, v.position.x);
        y1 = std::fmax(y1, v.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

TEST_F(WorldRenderTest, BillboardsFaceTheScreenWhateverTheCameraTurn) {
    const Vector3 eulers[] = {{0, 0, 0}, {50, 0, 0}, {35, 120, 0}, {-20, -70, 0}};
    for (Vector3 e : eulers) {
        Camera* cam = MakeCamera({1, 2, 3}, e, 40);
        auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
        const float d = 6;
        // The sprite sits on the view axis, so whatever the turn its centre must land at the
        // middle of the screen, (500, 500), at a depth of exactly d.
        sprite->transform()->SetPosition(cam->transform()->position() + cam->transform()->forward() * d);
        sprite->size = {1, 2};
        Render();
        auto vs = screen.UsedVertices();
        // Two triangles of three indices each; the quad itself has four corners.
        ASSERT_EQ(vs.size(), 6u);
        float k = 500 / std::tan(20 * Mathf::Deg2Rad) / d;  // pixels per unit at that depth
        Rect b = QuadBounds(vs);
        // With a field of view of 40, k is 500 / tan(20°) / 6, about 229 pixels per unit, so the 1
        // by 2 sprite covers about 229 by 458 pixels. A quad tilted against the screen would come
        // out foreshortened.
        EXPECT_NEAR(b.width, 1 * k, 0.01f) << "pitch " << e.x << " yaw " << e.y;
        EXPECT_NEAR(b.height, 2 * k, 0.01f) << "pitch " << e.x << " yaw " << e.y;
        EXPECT_NEAR(b.x + b.width / 2, 500, 0.01f);
        EXPECT_NEAR(b.y + b.height / 2, 500, 0.01f);
        DestroyImmediate(cam->gameObject());
        DestroyImmediate(sprite->gameObject());
    }
}

TEST_F(WorldRenderTest, UprightBillboardsStandOnTheirFootPoint) {
    Camera* cam = MakeCamera({0, 6, -6}, {45, 20, 0}, 40);
    auto* sprite = GameObject::Create("Unit")->AddComponent<SpriteRenderer>();
    sprite->facing = SpriteRenderer::Facing::Upright;
    // This pivot is the middle of the bottom edge, so the object's position is the foot point.
    sprite->pivot = {0.5f, 0};
    sprite->size = {0.8f, 1.2f};
    sprite->transform()->SetPosition({1, 0, 2});
    Render();
    auto& d = screen.draws.at(0).vertices;  // top-left, top-right, bottom-right, bottom-left
    ASSERT_EQ(d.size(), 4u);
    // The head is 1.2 units above the foot along the world's up axis, not the screen's, which is
    // what separates an upright sprite from one that faces the screen.
    Vector3 foot = cam->WorldToScreenPoint({1, 0, 2}), head = cam->WorldToScreenPoint({1, 1.2f, 2});
    // The middle of a projected edge matches the projected middle only if both ends have the same
    // depth, so these checks also hold the sprite's width parallel to the screen.
    Vector2 bottomMid = (d[2].position + d[3].position) * 0.5f, topMid = (d[0].position + d[1].position) * 0.5f;
    EXPECT_NEAR(bottomMid.x, foot.x, 1e-2f);
    EXPECT_NEAR(bottomMid.y, foot.y, 1e-2f);
    EXPECT_NEAR(topMid.x, head.x, 1e-2f);
    EXPECT_NEAR(topMid.y, head.y, 1e-2f);
}

TEST_F(WorldRenderTest, LinesAreAsWideAsTheirWorldWidthAtTheirDepth) {
    MakeCamera({0, 0, 0}, {0, 0, 0}, 60);
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositions({{-1, 0, 5}, {1, 0, 5}});
    line->SetWidth(0.4f);
    line->startColor = kRed;
    line->endColor = kBlue;
    Render();
    auto vs = screen.UsedVertices();
    ASSERT_EQ(vs.size(), 6u);
    // About 866 / 5 = 173 pixels per unit, which makes the line about 69 pixels thick and 346
    // long. The exact length also rules out caps that stick out past the end points.
    float k = 500 / std::tan(30 * Mathf::Deg2Rad) / 5;
    Rect b = QuadBounds(vs);
    EXPECT_NEAR(b.height, 0.4f * k, 1e-3f);
    EXPECT_NEAR(b.width, 2 * k, 1e-3f);
    for (const Vertex2D& v : vs) {
        // The ends project to about x = 327 and x = 673, so comparing with the screen's middle
        // tells them apart.
        bool leftEnd = v.position.x < 500;
        EXPECT_TRUE(SameColor(v.color, leftEnd ? kRed : kBlue));
    }
}

TEST_F(WorldRenderTest, LineJointsMeetWithoutGapsOrOverlaps) {
    MakeCamera({0, 10, 0}, {90, 0, 0}, 60);
    auto* line = GameObject::Create("Route")->AddComponent<LineRenderer>();
    line->SetPositions({{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}});
    // Looping adds a fourth segment from the last point back to the first, so the square closes
    // and all four corners are joints.
    line->loop = true;
    line->SetWidth(0.5f);
    Render();
    ASSERT_EQ(screen.draws.size(), 1u);
    auto& v = screen.draws[0].vertices;
    ASSERT_EQ(v.size(), 16u) << "four segments of four corners";
    // Segment s ends where segment s+1 starts, on both sides of the line.
    for (int s = 0; s < 4; ++s) {
        // Each segment stores its corners as start and end on one side, then end and start on the
        // other. So corner 1 must meet corner 0 of the next segment, and corner 2 its corner 3.
        // The modulo joins segment 3 to segment 0.
        int next = (s + 1) % 4;
        EXPECT_NEAR(Vector2::Distance(v[s * 4 + 1].position, v[next * 4 + 0].position), 0, 1e-3f) << s;
        EXPECT_NEAR(Vector2::Distance(v[s * 4 + 2].position, v[next * 4 + 3].position), 0, 1e-3f) << s;
    }
    // A right-angle mitre reaches sqrt(2) half-widths out from the corner point.
    Vector3 corner = Camera::main()->WorldToScreenPoint({2, 0, -2});
    float halfWidthPx = 0.25f * 500 / std::tan(30 * Mathf::Deg2Rad) / 10;
    // The half width is 0.25 * 866 / 10, about 21.7 pixels, so the mitre tip lies about 30.6
    // pixels from the corner point.
    EXPECT_NEAR(Vector2::Distance(v[1].position, {corner.x, corner.y}), halfWidthPx * std::sqrt(2.0f), 1e-2f);
}

TEST_F(WorldRenderTest, LinePointCountGrowsWithTheLastPoint) {
    LineRenderer line;
    line.SetPositionCount(2);
    EXPECT_EQ(line.GetPosition(1), Vector3{});
    line.SetPosition(1, {1, 2, 3});
    line.SetPosition(5, {9, 9, 9});  // out of range: nothing
    // The two new points copy the last one, {1, 2, 3}. Filling them with zeros would make a longer
    // line run back to the origin.
    line.SetPositionCount(4);
    EXPECT_EQ(line.positions(), (std::vector<Vector3>{{}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}}));
    line.SetPositionCount(1);
    EXPECT_EQ(line.positionCount(), 1);
}

TEST_F(WorldRenderTest, WorldTextIsCentredOnItsPointAndScalesWithDistance) {
    MakeCamera({0, 0, 0}, {0, 0, 0}, 60);
    auto* text = GameObject::Create("Label")->AddComponent<TextMesh>();
    text->transform()->SetPosition({0, 0, 5});
    text->SetText("ab \n中");
    text->fontSize = 20;
    Render();
    // Fixed metrics: latin 10 px wide, CJK 20, lines 24 apart, ascent 16.
    ASSERT_EQ(screen.glyphs.size(), 3u) << "spaces take room but draw nothing";
    EXPECT_EQ(screen.glyphs[0].codepoint, U'a');
    // The line "ab " is 10 + 10 + 10 = 30 wide with its trailing space, so it starts at 500 - 15 =
    // 485. The second line is 20 wide and starts at 490. Two lines of 24 make 48, so the block
    // starts at y = 500 - 24 = 476, and the pen sits on the baseline 16 lower.
    EXPECT_EQ(screen.glyphs[0].penPosition, (Vector2{485, 476 + 16}));
    EXPECT_EQ(screen.glyphs[1].penPosition, (Vector2{495, 476 + 16}));
    EXPECT_EQ(screen.glyphs[2].penPosition, (Vector2{490, 476 + 24 + 16}));
    EXPECT_EQ(screen.glyphs[2].pixelSize, 20);

    text->SetText("x");
    // With a character size set, glyphs are measured in world units: 0.5 at depth 5 is about 87
    // pixels, and at depth 10 about 43. The tolerance of 1 covers rounding to whole pixels.
    text->characterSize = 0.5f;
    Render();
    int near = screen.glyphs.at(0).pixelSize;
    text->transform()->SetPosition({0, 0, 10});
    Render();
    EXPECT_NEAR(near, 0.5f * 500 / std::tan(30 * Mathf::Deg2Rad) / 5, 1);
    EXPECT_NEAR(screen.glyphs.at(0).pixelSize, near / 2.0f, 1) << "twice as far, half the size";
}

TEST_F(WorldRenderTest, EveryRendererTakesColourThroughTheColourInterface) {
    std::vector<IColorTarget*> targets;
    auto* go = GameObject::Create("Thing");
    // No material is assigned to this renderer, yet the colour set through the interface must
    // still be read back.
    targets.push_back(go->AddComponent<MeshRenderer>());
    targets.push_back(go->AddComponent<SpriteRenderer>());
    targets.push_back(go->AddComponent<LineRenderer>());
    targets.push_back(go->AddComponent<TextMesh>());
    Color half{0.2f, 0.4f, 0.6f, 0.5f};
    for (IColorTarget* t : targets) {
        t->SetColor(half);
        EXPECT_EQ(t->GetColor(), half) << dynamic_cast<Component*>(t)->TypeName();
    }
}

TEST_F(WorldRenderTest, ChangingOneRenderersMaterialLeavesTheSharedOneAlone) {
    Material* sand = NewMaterial({0.8f, 0.7f, 0.4f, 1});
    MeshRenderer* a = MakeMesh(Mesh::HexPrism(), {}, sand);
    MeshRenderer* b = MakeMesh(Mesh::HexPrism(), {1, 0, 0}, sand);
    // The first call to material() gives the renderer a copy of its own and puts it in place of
    // the shared one; later calls return that copy. Reading sharedMaterial() makes no copy.
    Material* own = a->material();
    EXPECT_NE(own, sand);
    EXPECT_EQ(a->sharedMaterial(), own);
    EXPECT_EQ(a->material(), own) << "made once";
    a->SetColor(kRed);
    EXPECT_EQ(own->color, kRed);
    EXPECT_EQ(sand->color, (Color{0.8f, 0.7f, 0.4f, 1}));
    // The second renderer still uses the shared material, so it would show the change if SetColor
    // had written to that one.
    EXPECT_EQ(b->GetColor(), sand->color);

    // A cell remembers its own material, shows a tint, then goes back to it.
    Material* remembered = a->sharedMaterial();
    a->SetSharedMaterial(NewMaterial(kBlue));
    EXPECT_EQ(a->GetColor(), kBlue);
    a->SetSharedMaterial(remembered);
    // The renderer's own copy has to outlive the time it is not assigned. If SetSharedMaterial
    // freed it, the remembered pointer would dangle.
    EXPECT_EQ(a->GetColor(), kRed);
}

}  // namespace
}  // namespace quill

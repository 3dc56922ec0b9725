/*
 * Follows an image from a file in the content folder to pixels on screen, both on a sprite and on
 * a mesh. Each test writes the same two-coloured picture to a temporary folder and makes that the
 * content path before anything is loaded from it. The left and right halves differ, so a mirrored
 * image shows up as swapped colours at two sampled pixels.
 */
#include "engine/core/GameObject.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/sdl/render/SdlRenderFixture.h"

namespace quill {
namespace {

using test::SameColor;

class RenderTexture : public test::SdlRenderTest {
protected:
    // An 8x4 image: red left half, blue right half, written as content.
    void WriteHalves() {
        std::string dir = test::MakeTempDir("render-tex");
        Files::CreateDirectory(dir + "/Sprites");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect left{0, 0, 4, 4}, right{4, 0, 4, 4};
        // SDL_FillRect stores the value as it stands, so it must follow the surface's ARGB order:
        // opaque red here, opaque blue below.
        SDL_FillRect(s, &left, 0xFFFF0000u);
        SDL_FillRect(s, &right, 0xFF0000FFu);
        ASSERT_EQ(IMG_SavePNG(s, (dir + "/Sprites/Halves.png").c_str()), 0);
        SDL_FreeSurface(s);
        Paths::SetContentPath(dir);
    }
};

TEST_F(RenderTexture, ImagesLoadOnceFromTheContentFolderAndMissingOnesAreReportedOnce) {
    UseOffscreen(64, 64);
    WriteHalves();
    TextureId id = backend->LoadTexture("Sprites/Halves");
    ASSERT_NE(id, 0u);
    EXPECT_NE(backend->LoadTexture("Sprites/Halves.png"), 0u) << "the extension may be written out";
    EXPECT_EQ(backend->LoadTexture("Sprites/Halves"), id);
    EXPECT_EQ(backend->TextureSize(id), (Vector2{8, 4}));
    // 0 is the id of a failed load. The second request must fail as well, but without a second log
    // entry.
    EXPECT_EQ(backend->LoadTexture("Sprites/Missing"), 0u);
    EXPECT_EQ(backend->LoadTexture("Sprites/Missing"), 0u);
    EXPECT_EQ(CountLog("Sprites/Missing"), 1);
}

TEST_F(RenderTexture, SpritesShowTheirImageTheRightWayRoundAndTinted) {
    UseOffscreen(200, 200);
    WriteHalves();
    auto* camGo = GameObject::Create("Camera");
    camGo->AddComponent<Camera>()->fieldOfView = 60;
    auto* sprite = GameObject::Create("Flag")->AddComponent<SpriteRenderer>();
    sprite->transform()->SetPosition({0, 0, 4});
    sprite->sprite = "Sprites/Halves";
    // Four units from the camera a 60 degree view is about 4.6 units high, or 43 pixels a unit.
    // The sprite then covers roughly x 57 to 143 and y 78 to 122, so 80 and 120 fall in different
    // halves and y = 20 lies above it.
    sprite->size = {2, 1};
    struct Case {
        bool flip;
        Color tint, left, right;
    };
    const Case cases[] = {
        {false, Color::white(), {1, 0, 0, 1}, {0, 0, 1, 1}},
        {true, Color::white(), {0, 0, 1, 1}, {1, 0, 0, 1}},
        {false, {1, 1, 1, 0.5f}, {0.5f, 0, 0, 1}, {0, 0, 0.5f, 1}},  // half see-through over black
    };
    for (const Case& c : cases) {
        // One sprite serves all cases, so each pass sets both fields and nothing carries over from
        // the case before.
        sprite->flipX = c.flip;
        sprite->color = c.tint;
        Graphics::RenderFrame(Color::black());
        EXPECT_TRUE(SameColor(backend->PixelAt(80, 100), c.left, 2)) << "flip " << c.flip << " alpha " << c.tint.a;
        EXPECT_TRUE(SameColor(backend->PixelAt(120, 100), c.right, 2)) << "flip " << c.flip << " alpha " << c.tint.a;
        EXPECT_TRUE(SameColor(backend->PixelAt(100, 20), Color::black())) << "above the sprite";
    }
}

TEST_F(RenderTexture, TexturedMaterialsMapTheirImageOntoTheMesh) {
    UseOffscreen(200, 200);
    WriteHalves();
    auto* camGo = GameObject::Create("Camera");
    camGo->transform()->SetPosition({0, 5, 0});
    // Pitched straight down from 5 units up, the view shows about 35 pixels a unit on the floor.
    // Pixel 70 is 30 left of the centre, some 0.87 units towards -X, and 130 is as far the other
    // way.
    camGo->transform()->SetEulerAngles({90, 0, 0});
    camGo->AddComponent<Camera>()->fieldOfView = 60;
    Material m;
    m.texture = "Sprites/Halves";
    auto* floor = GameObject::Create("Floor")->AddComponent<MeshRenderer>();
    floor->mesh = Mesh::Quad(4);
    floor->SetSharedMaterial(&m);
    Graphics::RenderFrame(Color::black());
    EXPECT_TRUE(SameColor(backend->PixelAt(70, 100), {1, 0, 0, 1}, 2)) << "-X shows the left of the image";
    EXPECT_TRUE(SameColor(backend->PixelAt(130, 100), {0, 0, 1, 1}, 2));
}

}  // namespace
}  // namespace quill

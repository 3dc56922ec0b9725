/*
 * Builds a small board of hexagonal prisms, views it through a tilted camera and checks the pixels
 * that were really drawn. BuildBoard notes each cell's centre and colour, and the first test
 * projects those centres through the camera and compares the pixel found there with the noted
 * colour, in the frame and again in the saved picture. The second test gives the camera one
 * quarter of the frame and checks that nothing is drawn outside it. UseOffscreen has to run first,
 * as there is no backend to draw on before it.
 */
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "tests/sdl/render/SdlRenderFixture.h"

namespace quill {
namespace {

using test::SameColor;

class RenderBoard : public test::SdlRenderTest {
protected:
    // Cells at the board's coordinate rule, each with one of five colours, no two neighbours alike.
    void BuildBoard(int columns, int rows) {
        const char* palette[5] = {"#D8B26E", "#1F6F78", "#4A4038", "#E8F3F5", "#6B4FA0"};
        for (int i = 0; i < 5; ++i) {
            materials_[i].name = palette[i];
            Color::FromHex(palette[i], materials_[i].color);
        }
        auto* board = GameObject::Create("Board");
        for (int x = 0; x < columns; ++x)
            for (int y = 0; y < rows; ++y) {
                auto* cell = GameObject::Create("Hex", board->transform());
                // Each column moves 0.8655 along x and half a cell back along z, so cell (2, 3)
                // sits at (1.731, 0, 2).
                cell->transform()->SetPosition({0.8655f * x, 0, y - 0.5f * x});
                auto* r = cell->AddComponent<MeshRenderer>();
                r->mesh = Mesh::HexPrism();
                // Neighbours differ by 1 (next x), 2 (next y) or 3 (both), none a multiple of 5,
                // so their colours differ. Cell (2, 3) gives 8 % 5 = 3.
                r->SetSharedMaterial(&materials_[(x + 2 * y) % 5]);
                cells.push_back({cell->transform()->position(), materials_[(x + 2 * y) % 5].color});
            }
    }
    Camera* BattleCamera(Vector3 target) {
        auto* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetEulerAngles({55, 0, 0});
        // The angles must be set first, because forward() follows from them. Stepping back along
        // it keeps the target in the middle of the view.
        go->transform()->SetPosition(target - go->transform()->forward() * 16);
        auto* cam = go->AddComponent<Camera>();
        cam->fieldOfView = 30;
        cam->rect = {0, 0.46f, 1, 1};
        return cam;
    }
    struct Cell {
        Vector3 centre;
        Color color;
    };
    std::vector<Cell> cells;
    // The renderers keep pointers to these, so they live in the fixture, which outlasts the
    // scene's objects.
    Material materials_[5];
};

TEST_F(RenderBoard, EachProjectedCellCentreShowsItsCellColourOnScreenAndInTheScreenshot) {
    UseOffscreen(540, 960);
    BuildBoard(5, 6);
    Camera* cam = BattleCamera({1.73f, 0, 1.5f});
    const Color clear{0.08f, 0.09f, 0.12f, 1};
    Graphics::RenderFrame(clear);

    Rect view = cam->pixelRect();
    std::vector<Vector2> centres;
    for (const Cell& c : cells) {
        Vector3 s = cam->WorldToScreenPoint(c.centre);
        ASSERT_TRUE(view.Contains({s.x, s.y})) << "the whole board is in view";
        // Rounded down to the pixel that holds the point, and kept so that the picture is checked
        // at the same place.
        int px = static_cast<int>(std::floor(s.x)), py = static_cast<int>(std::floor(s.y));
        centres.push_back({static_cast<float>(px), static_cast<float>(py)});
        EXPECT_TRUE(SameColor(backend->PixelAt(px, py), c.color)) << "cell at " << c.centre.x << "," << c.centre.z;
    }
    EXPECT_TRUE(SameColor(backend->PixelAt(2, 2), clear)) << "off the board";
    EXPECT_TRUE(SameColor(backend->PixelAt(270, 959), clear)) << "the hand's part of the screen";
    // The view takes the top 0.54 * 960 = 518.4 rows, so this is row 521, just below it.
    EXPECT_TRUE(SameColor(backend->PixelAt(270, static_cast<int>(view.height) + 3), clear));

    // The shots folder is not made here, so saving has to create it.
    std::string png = test::MakeTempDir("render-board") + "/shots/board.png";
    ASSERT_TRUE(backend->SaveScreenshot(png));
    for (size_t i = 0; i < cells.size(); ++i)
        EXPECT_TRUE(SameColor(test::PngPixel(png, static_cast<int>(centres[i].x), static_cast<int>(centres[i].y)),
                              cells[i].color))
            << "screenshot, cell " << i;
}

TEST_F(RenderBoard, TheViewportClipsTheBoardAndSolidClearFillsOnlyItsRect) {
    UseOffscreen(400, 400);
    BuildBoard(6, 6);
    Camera* cam = BattleCamera({2, 0, 1.5f});
    cam->rect = {0.5f, 0.5f, 0.5f, 0.5f};  // top-right quarter
    cam->fieldOfView = 60;
    cam->clearFlags = Camera::ClearFlags::SolidColor;
    cam->backgroundColor = {0, 0, 1, 1};
    Graphics::RenderFrame(Color::black());
    int inView = 0;
    for (int y = 0; y < 400; y += 4)
        for (int x = 0; x < 400; x += 4) {
            Color c = backend->PixelAt(x, y);
            // The camera's rect counts upwards from the bottom while pixel rows count downwards,
            // so its upper half is y < 200.
            bool inside = x >= 200 && y < 200;
            if (!inside) EXPECT_TRUE(SameColor(c, Color::black())) << x << "," << y;
            else inView += SameColor(c, Color::black()) ? 0 : 1;
        }
    // Every fourth pixel is sampled both ways, which makes 200 / 4 = 50 columns and 50 rows in the
    // quarter.
    EXPECT_EQ(inView, 50 * 50) << "the camera's quarter is covered by background and board";
    EXPECT_TRUE(SameColor(backend->PixelAt(201, 1), {0, 0, 1, 1}));
}

}  // namespace
}  // namespace quill

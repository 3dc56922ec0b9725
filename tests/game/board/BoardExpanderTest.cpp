/*
 * Loads small board scenes and checks the cells that their "expand" description turns into: names,
 * positions, looks, links to neighbours and reported mistakes. Loading a scene creates the cell
 * objects under the Chessboard object; Init then fills the board's own table, so the tests call it
 * before they look cells up. Renderers and materials are read after one frame has run. The scenes
 * cover a text map, a coordinate list with a template, and a board full of errors.
 */
#include "game/board/BoardExpander.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ContentReader.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Files.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "game/board/BoardLayout.h"
#include "game/board/BoardTypes.h"
#include "game/board/ChessboardManager.h"
#include "tests/support/EngineTest.h"

namespace quill::test {
namespace {

class BoardExpanderTest : public EngineTest {
protected:
    // The types are registered before any scene is loaded, as the scenes name them. Unloading all
    // resources after the path change keeps assets cached under another content path out of these
    // tests.
    void SetUp() override {
        EngineTest::SetUp();
        RegisterEngineTypes();
        RegisterRenderTypes();
        RegisterBoardTypes();
        Paths::SetContentPath(contentDir + "/board");
        Resources::UnloadAll();
    }
    // Returns null when the scene has no Chessboard, so callers assert on the result. EXPECT is
    // used because a fatal gtest assertion cannot stand in a function that returns a value.
    ChessboardManager* Load(const std::string& scene) {
        EXPECT_TRUE(SceneManager::LoadSceneNow(scene));
        GameObject* go = GameObject::Find("Chessboard");
        return go ? go->GetComponent<ChessboardManager>() : nullptr;
    }
    std::vector<std::string> ChildNames(GameObject* go) {
        std::vector<std::string> out;
        for (Transform* c : go->transform()->children()) out.push_back(c->gameObject()->name());
        return out;
    }
};

TEST_F(BoardExpanderTest, MapBecomesNamedPositionedCells) {
    ChessboardManager* board = Load("MapBoard");
    ASSERT_NE(nullptr, board);
    EXPECT_EQ(0, ContentDiagnostics::Count());
    EXPECT_EQ(board, ChessboardManager::instanes.Get());
    GameObject* root = board->gameObject();
    // Cells follow the map from the top row down and from left to right. Height on the board is y
    // - x/2: 1 for (0,1) and (2,2), 0.5 for (1,1) and (3,2), 0 for (0,0) and (2,1).
    EXPECT_EQ((std::vector<std::string>{"Hex_0_1", "Hex_2_2", "Hex_1_1", "Hex_3_2", "Hex_0_0", "Hex_2_1"}),
              ChildNames(root));
    for (Transform* c : root->transform()->children()) {
        int x = 0, y = 0;
        // Turns the position back into coordinates and compares them with the name, so the two
        // cannot drift apart.
        BoardLayout::PointOf(c->position(), x, y);
        EXPECT_EQ("Hex_" + std::to_string(x) + "_" + std::to_string(y), c->gameObject()->name());
        EXPECT_NE(nullptr, c->gameObject()->GetComponent<BaseHex>());
        Transform* body = c->Find("BaseChild");
        ASSERT_NE(nullptr, body);
        auto* renderer = body->gameObject()->GetComponent<MeshRenderer>();
        ASSERT_NE(nullptr, renderer);
        EXPECT_NE(nullptr, renderer->mesh);
    }

    board->Init();
    EXPECT_EQ(6u, board->ChessboardData().size());
    BaseHex* middle = board->GetBaseHex(1, 1);
    ASSERT_NE(nullptr, middle);
    // Four of the five other cells touch (1,1); (3,2) is two steps away in x.
    EXPECT_EQ(4, middle->dirDict().Count());
    // The scene refers to a cell that exists only after expansion, so this also shows that the
    // reference was resolved afterwards.
    EXPECT_EQ(board->GetBaseHex(2, 1), board->orderHex.Get());
    EXPECT_EQ(Resources::Load<Material>("Materials/Ember"), board->redMat);
    EXPECT_EQ((Color{0, 1, 1, 1}), board->cyanMat->color);

    // Cells show their colourings through the renderer the board gave them.
    Frames(1);
    // Kept to show that popping the only tint brings back the very same material.
    Material* own = middle->hexRender->sharedMaterial();
    middle->PushTintage(BaseTintage::EnemyAttack);
    EXPECT_EQ(board->redMat, middle->hexRender->sharedMaterial());
    middle->PopTintage();
    EXPECT_EQ(own, middle->hexRender->sharedMaterial());
}

TEST_F(BoardExpanderTest, ListOfCellsWithATemplateForTheirLooks) {
    ChessboardManager* board = Load("ListBoard");
    ASSERT_NE(nullptr, board);
    EXPECT_EQ(0, ContentDiagnostics::Count());
    GameObject* root = board->gameObject();
    EXPECT_EQ((std::vector<std::string>{"Hex_0_0", "Hex_0_1", "Hex_1_1"}), ChildNames(root));
    board->Init();
    Frames(1);
    BaseHex* cell = board->GetBaseHex(0, 1);
    ASSERT_NE(nullptr, cell);
    EXPECT_EQ(BaseType::BaseNormal, cell->baseType);
    EXPECT_EQ(nullptr, cell->transform()->Find("BaseChild")) << "the template brings its own looks";
    ASSERT_TRUE(cell->hexRender) << "found as Base/BaseChild01";
    EXPECT_EQ(Resources::Load<Material>("Materials/Stone"), cell->oriMat);
    // Exactly one BaseHex may sit on a cell, even though its looks come from a template.
    EXPECT_EQ(1u, cell->gameObject()->GetComponents<BaseHex>().size());
}

TEST_F(BoardExpanderTest, BadBoardsAreReportedAndTheGoodCellsKept) {
    ChessboardManager* board = Load("BadBoard");
    ASSERT_NE(nullptr, board);
    struct {
        const char* text;
    } expected[] = {
        {"= [1, 0]: expected each cell once"},
        {"= [2]: expected a pair of whole numbers [x, y]"},
        {"= [1.5,2]: expected a pair of whole numbers [x, y]"},
        {"= [0, 6000]: expected y between -4999 and 4999"},
        {"orderHex\" = \"Objs\": expected the path of a cell"},
        {"character 2 ('.') is between cells"},
        {"= 'x' on line 1: expected '.' for a cell or a space"},
        {"= none: expected \"cells\" or \"map\""},
    };
    for (const auto& e : expected) EXPECT_EQ(1, CountLog(e.text)) << e.text;
    // Together with the loop this means each mistake is reported once and nothing else is: eight
    // texts, eight diagnostics.
    EXPECT_EQ(static_cast<int>(std::size(expected)), ContentDiagnostics::Count());
    EXPECT_EQ(4, CountLog("Scenes/BadBoard.json: field \"objects[1].expand.cells\""));

    // The repeated [1, 0] is reported, but its first mention still yields one cell.
    EXPECT_EQ((std::vector<std::string>{"Hex_0_0", "Hex_1_0"}), ChildNames(board->gameObject()));
    EXPECT_EQ((std::vector<std::string>{"Hex_2_1"}), ChildNames(GameObject::Find("Letters")));
    board->Init();
    EXPECT_EQ(nullptr, board->orderHex.Get());
    // Counts only the two cells under Chessboard; the one under Letters does not belong to this
    // board.
    EXPECT_EQ(2u, board->ChessboardData().size());
}

}  // namespace
}  // namespace quill::test

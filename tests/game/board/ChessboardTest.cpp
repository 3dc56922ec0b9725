/*
 * Checks the board from cell placement to what callers read off a cell: world positions become
 * coordinates and keys, Init collects the children of a board object and links neighbours, and
 * queries, free-cell searches, colouring and surfaces then work on the linked cells. Boards come
 * either from TestBoard, which runs Init itself, or are built by hand, where the children must
 * exist before Init is called. The range searches for free cells write into the finder's one
 * shared range list, so such a result holds only until the next range search.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/board/BoardExpander.h"
#include "game/board/BoardLayout.h"
#include "game/board/HexFinder.h"
#include "game/board/IBuild.h"
#include "game/board/ItemObj.h"
#include "tests/game/board/BoardFixture.h"
#include "tests/support/EngineTest.h"

namespace quill::test {
namespace {

class ChessboardTest : public EngineTest {};

// A building that only occupies its cell.
class StandingBuild : public IBuild {
public:
    Vector3 GetModelCenterPosition() override { return {}; }
    Vector3 GetHeadPosition() override { return {}; }
    Vector3 GetFootPosition() override { return {}; }
    std::vector<Component*> GetAllRender() override { return {}; }
    BaseHex* GetStandHex() override { return nullptr; }
    void SetStandHex(BaseHex*) override {}
    void LeaveStandHex() override {}
    bool IsName(const std::string&) override { return false; }
    void OnEnterBuild(IUnit*, FunctionParams) override {}
    void OnFinishBuild() override {}
    void OnEnter(IUnit*, FunctionParams) override {}
    void OnHold(IUnit*, FunctionParams) override {}
    void OnPass(IUnit*, FunctionParams) override {}
    void OnLeave(IUnit*, FunctionParams) override {}
};

// Joins the directions in the order dirDict iterates them, so a comparison checks the link order
// as well as which neighbours exist.
std::string Dirs(const BaseHex* hex) {
    std::string out;
    for (const auto& e : hex->dirDict()) out += (out.empty() ? "" : " ") + ToString(e.dir);
    return out;
}

TEST_F(ChessboardTest, CoordinatesComeFromTheWorldPositionRoundingHalvesToEven) {
    struct Case {
        Vector3 position;
        int x, y;
    } cases[] = {
        {{0.8655f, 0, 0.5f}, 1, 1},     {{0.8655f, 0, -0.5f}, 1, 0},
        {{-0.8655f, 0, -0.5f}, -1, -1}, {{0.8655f, 0, 0}, 1, 0},   // y = round(0.5) = 0
        {{0.8655f, 0, 1}, 1, 2},                                   // y = round(1.5) = 2
        {{0, 0, 2.5f}, 0, 2},                                      // halves go to the even neighbour
        {{0, 0, -0.5f}, 0, 0},          {{0.43275f, 0, 0}, 0, 0},  // x = round(0.5) = 0
        {{0.86f, 0, 0.1f}, 1, 1},                                  // near a cell still reads as that cell
    };
    for (const Case& c : cases) {
        int x = 0, y = 0;
        BoardLayout::PointOf(c.position, x, y);
        EXPECT_EQ(c.x, x) << c.position.x << "," << c.position.z;
        EXPECT_EQ(c.y, y) << c.position.x << "," << c.position.z;
    }
    // The board places every collected cell by that rule.
    TestBoard b(std::vector<std::array<int, 2>>{{-3, 4}, {5, -2}});
    ASSERT_EQ(2u, b.board->ChessboardData().size());
    EXPECT_EQ(-3, b.board->ChessboardData()[0].xPoint);
    EXPECT_EQ(4, b.board->ChessboardData()[0].yPoint);
    // Keys are x * 10000 + y: -3 * 10000 + 4 = -29996 and 5 * 10000 - 2 = 49998.
    EXPECT_EQ(-29996, b.board->ChessboardData()[0].xyKey);
    EXPECT_EQ(49998, b.board->ChessboardData()[1].xyKey);
    EXPECT_EQ((std::array<int, 2>{5, -2}), b.At(5, -2)->chessPoint);
    EXPECT_EQ(nullptr, b.At(0, 0));
}

// Debug drawing on request: each cell carries its own coordinates, once, however often asked.
TEST_F(ChessboardTest, CoordinatesAreShownOnEachCellOnRequest) {
    TestBoard b(std::vector<std::array<int, 2>>{{-3, 4}, {5, -2}});
    EXPECT_EQ(nullptr, b.At(-3, 4)->transform()->Find("Coords")) << "not unless asked";
    b.board->showCoordinates = true;
    // Init has already run once inside TestBoard; the further runs show that repeating it adds no
    // second label.
    b.board->Init();
    b.board->Init();
    for (auto [x, y, text] : {std::tuple{-3, 4, "-3,4"}, std::tuple{5, -2, "5,-2"}}) {
        quill::Transform* cell = b.At(x, y)->transform();
        int labels = 0;
        // Counted by name over all children, because Find returns one match and would hide a
        // second label.
        for (quill::Transform* child : cell->children()) labels += child->gameObject()->name() == "Coords";
        EXPECT_EQ(1, labels) << text;
        auto* label = cell->Find("Coords")->gameObject()->GetComponent<quill::TextMesh>();
        ASSERT_NE(nullptr, label);
        EXPECT_EQ(text, label->text());
    }
}

TEST_F(ChessboardTest, NeighboursAreLinkedInTheFixedOrder) {
    std::vector<std::array<int, 2>> grid;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) grid.push_back({x, y});
    TestBoard b(grid);
    // The centre of the 3 by 3 block has six neighbours, not eight: (2, 0) and (0, 2) are two
    // steps away. Searches walk dirDict in this order, so it decides which of several equally
    // short routes is found.
    EXPECT_EQ("RightDown LeftUp Up Down RightUp LeftDown", Dirs(b.At(1, 1)));
    EXPECT_EQ("RightDown Up RightUp", Dirs(b.At(0, 0)));
    EXPECT_EQ("LeftUp Up", Dirs(b.At(2, 0)));
    EXPECT_EQ("RightDown Down", Dirs(b.At(0, 2)));
    EXPECT_EQ(b.At(2, 2), b.At(1, 1)->dirDict().TryGet(HexDir::RightUp));
    EXPECT_EQ(b.At(0, 0), b.At(1, 1)->dirDict().TryGet(HexDir::LeftDown));

    // Asked the other way round, the direction of a neighbour comes out; anything else is no
    // neighbour, with LeftUp left in the out value.
    BaseHex* centre = b.At(1, 1);
    for (const auto& e : centre->dirDict()) EXPECT_EQ(e.dir, centre->GetHexCorrelate(e.hex));
    // Starts as something other than LeftUp, so the check below sees a value that the failed call
    // wrote.
    HexDir d = HexDir::Down;
    EXPECT_FALSE(centre->GetHexCorrelate(b.At(2, 0), d));  // two steps away
    EXPECT_EQ(HexDir::LeftUp, d);
    EXPECT_EQ(HexDir::None, centre->GetHexCorrelate(centre));
}

// Init walks the children by index: A is 0, Lamp 1, Off 2, Dup 3, Far 4, Alias 5 and B 6. A
// rejected child logs one error and the walk goes on, while the inactive Off is skipped without
// any, so the expected messages follow the child order.
TEST_F(ChessboardTest, StrayChildrenDuplicateCellsAndCellsPastAnyBoardAreReported) {
    GameObject* root = GameObject::Create("Chessboard");
    auto* board = root->AddComponent<ChessboardManager>();
    auto child = [&](const std::string& name, int x, int y, bool cell) {
        GameObject* go = GameObject::Create(name, root->transform());
        go->transform()->SetPosition(BoardLayout::CellPosition(x, y));
        if (cell) go->AddComponent<BaseHex>();
        return go;
    };
    GameObject* first = child("A", 1, 1, true);
    child("Lamp", 0, 0, false);
    child("Off", 2, 1, true)->SetActive(false);
    GameObject* dup = child("Dup", 1, 1, true);
    // Past any board: one too far to round to a coordinate, one whose key would be (2, 1)'s.
    child("Far", 0, 0, true)->transform()->SetPosition({1e20f, 0, 1e20f});
    child("Alias", 1, 10001, true);
    GameObject* late = child("B", 2, 1, true);
    board->Init();

    std::vector<std::string> errors;
    for (size_t i = 0; i < logLines.size(); ++i)
        if (logTypes[i] == LogType::Error) errors.push_back(logLines[i]);
    // The number in the first message is the child index. The duplicate's message has its key 1 *
    // 10000 + 1 = 10001, its index and its name; the far cells show their coordinates limited to
    // 5000.
    EXPECT_EQ((std::vector<std::string>{"没有BaseHex : 1", "错误序号 : 10001   3   Dup", "格子离棋盘太远 : Far (5000, 5000)",
                                        "格子离棋盘太远 : Alias (1, 5000)"}),
              errors);
    EXPECT_EQ(2u, board->ChessboardData().size());
    // Times 10000 these do not fit a 32-bit int, and the lookup still has to answer null rather
    // than hit some other cell's key.
    EXPECT_EQ(nullptr, board->GetBaseHex(2000000000, -2000000000));
    EXPECT_EQ(first->GetComponent<BaseHex>(), board->GetBaseHex(1, 1));
    EXPECT_EQ(late->GetComponent<BaseHex>(), board->GetBaseHex(2, 1)) << "the inactive cell is skipped";
    EXPECT_FLOAT_EQ(3.0f, dup->transform()->position().y);
    EXPECT_TRUE(dup->GetComponent<BaseHex>()->dirDict().Empty());
    EXPECT_EQ("RightDown", Dirs(board->GetBaseHex(1, 1)));
}

// Each case puts one thing on a fresh single cell. In this table only the empty cell is easy, and
// harmful goes with a negative response. Staying fails for a Player or Enemy unit or where the
// surface forbids it, so an untagged unit takes away easy but not stay. A destroyed enemy that
// never left still keeps the cell from being easy, though its tag no longer counts.
TEST_F(ChessboardTest, CellQueriesReadWhatStandsOnTheCell) {
    StandingBuild building;
    struct Case {
        const char* what;
        std::function<void(TestBoard&, BaseHex*)> put;
        bool easy, harmful;
        int response;
        bool stay, enemy, player, fightTarget;
    } cases[] = {
        {"nothing", [](TestBoard&, BaseHex*) {}, true, false, 0, true, false, false, false},
        {"spike", [](TestBoard& b, BaseHex* h) { b.PutSurface(h, -2); }, false, true, -2, true, false, false,
         false},
        {"hero on a surface that lets it stay",
         [](TestBoard& b, BaseHex* h) {
             // The surface's stay flags default to true, so the refusal to stay comes from the
             // hero alone.
             b.PutSurface(h, 0);
             b.PutUnit(h, "Player");
         },
         false, false, 0, false, false, true, true},
        {"enemy", [](TestBoard& b, BaseHex* h) { b.PutUnit(h, "Enemy"); }, false, false, 0, false, true,
         false, true},
        {"untagged unit", [](TestBoard& b, BaseHex* h) { b.PutUnit(h, "Untagged"); }, false, false, 0, true,
         false, false, false},
        {"enemy destroyed without leaving",
         [](TestBoard& b, BaseHex* h) { DestroyImmediate(b.PutUnit(h, "Enemy")->gameObject()); }, false,
         false, 0, true, false, false, false},
        {"one item", [](TestBoard&, BaseHex* h) { h->ItemsIn.push_back(ItemObj::Gold(1)); }, false, false, 0,
         true, false, false, false},
        {"building", [&](TestBoard&, BaseHex* h) { h->BuildIn = &building; }, false, false, 0, true, false,
         false, false},
        {"rock that is a fight target",
         [](TestBoard& b, BaseHex* h) {
             FakeSurface* s = b.PutSurface(h, -3);
             s->stay[0] = false;
             s->fightTarget = true;
         },
         false, true, -3, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Instance().Reset();
        TestBoard b(std::vector<std::array<int, 2>>{{0, 0}});
        BaseHex* h = b.At(0, 0);
        c.put(b, h);
        EXPECT_EQ(c.easy, h->IsEasyBase(MoveType::Walk));
        EXPECT_EQ(c.harmful, h->IsHarmful(MoveType::Walk));
        EXPECT_EQ(c.response, h->GetRespone(MoveType::Walk));
        EXPECT_EQ(c.stay, h->CanStayin(MoveType::Walk));
        EXPECT_EQ(c.enemy, h->HasAICharacter());
        EXPECT_EQ(c.player, h->HasPlayer());
        EXPECT_EQ(c.fightTarget, h->HasFightTarget());
        // Terrain answers per move type; these surfaces leave flyers alone.
        EXPECT_FALSE(h->IsHarmful(MoveType::Fly));
        EXPECT_EQ(0, h->GetRespone(MoveType::Fly));
    }
}

TEST_F(ChessboardTest, FreeCellSearchesLeaveOutItemsBuildingsAndUnits) {
    // S's neighbours, found in the order i, u, r; results come reversed.
    TestBoard b({
        "u",
        "  r",
        "S",
        "  i",
        "",
    });
    BaseHex* s = b.Cell('S');
    StandingBuild building;
    // The item cell is no free cell although nothing keeps a walker off it.
    b.Cell('i')->ItemsIn.push_back(ItemObj::Gold(1));
    // Both bounds are 1, so only the direct neighbours count. Of r, u, i in reversed order the
    // item cell is filtered out, which leaves r u.
    auto* list = b.board->GetEasyBaseRange(s, 1, 1);
    ASSERT_NE(nullptr, list);
    EXPECT_EQ("r u", b.Names(*list));
    EXPECT_EQ(&HexFinder::rangeList(), list) << "the shared range list, filtered in place";
    // Two free cells: the draw never reaches the last one.
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        // Many seeds, because a single draw could land on r by chance even if u were possible.
        Random::InitState(seed);
        EXPECT_EQ(b.Cell('r'), b.board->GetOneEasyBaseInRange(s, 1, 1));
    }
    b.Cell('r')->BuildIn = &building;
    EXPECT_EQ(b.Cell('u'), b.board->GetOneEasyBaseInRange(s, 1, 1)) << "a single free cell is always chosen";
    b.PutUnit(b.Cell('u'), "Enemy");
    // With r built on, u occupied and i holding an item, nothing is free: the answer is null, not
    // an empty list, so callers must test the pointer first.
    EXPECT_EQ(nullptr, b.board->GetEasyBaseRange(s, 1, 1));
    EXPECT_EQ(nullptr, b.board->GetOneEasyBaseInRange(s, 1, 1));
}

TEST_F(ChessboardTest, EasyNeighbourListIsTheCellsOwnAndReused) {
    TestBoard b({
        "  E",
        "l   r",
        "  S",
        "m   d",
        "  w",
        "",
    });
    BaseHex* s = b.Cell('S');
    b.PutSurface(b.Cell('w'), -2);
    auto& list = s->GetSurroundEasyBaseList();
    // E holds an enemy and w is a spike, so both drop out. The rest keep the link order RightDown,
    // LeftUp, RightUp, LeftDown and are not reversed as range results are.
    EXPECT_EQ("d l r m", b.Names(list));
    b.Cell('d')->ItemsIn.push_back(ItemObj::Gold(2));
    auto& again = s->GetSurroundEasyBaseList();
    // The second call refilled the vector the first returned, so list already shows the new
    // contents; a caller that needs the old result must copy it.
    EXPECT_EQ(&list, &again);
    EXPECT_EQ("l r m", b.Names(list));
}

TEST_F(ChessboardTest, DestroyedCellsDropOutOfTheBoard) {
    TestBoard b({
        "S",
        "  a",
        "    T",
    });
    BaseHex* a = b.Cell('a');
    // Copied by value, since a is not to be read once its object is destroyed.
    const auto at = a->chessPoint;
    BaseHex* s = b.Cell('S');
    BaseHex* t = b.Cell('T');
    DestroyImmediate(a->gameObject());
    EXPECT_EQ(nullptr, b.At(at[0], at[1]));
    // The middle cell was the only neighbour of both S and T, so their dictionaries empty out
    // instead of keeping a pointer to it.
    EXPECT_TRUE(s->dirDict().Empty());
    EXPECT_TRUE(t->dirDict().Empty());
    // From a start without neighbours the search visits no other cell, so there is no nearest cell
    // to fall back to and the route is empty.
    EXPECT_EQ("", b.Names(HexFinder::SearchRoute(s, t, MoveType::Walk, false, 0, {})));
}

TEST_F(ChessboardTest, ColouringStackShowsItsTopWithTheBoardsMaterials) {
    GameObject* root = GameObject::Create("Chessboard");
    auto* board = root->AddComponent<ChessboardManager>();
    // Cells made this way get a renderer, unlike those of TestBoard, so the materials can be
    // checked.
    BoardExpander::CreateCell(root, 0, 0, nullptr, nullptr);
    BoardExpander::CreateCell(root, 1, 0, nullptr, nullptr);
    board->Init();
    Frames(1);  // cells find their renderer when they start
    BaseHex* h = board->GetBaseHex(0, 0);
    ASSERT_TRUE(h->hexRender);
    Material* own = h->hexRender->sharedMaterial();
    ASSERT_NE(nullptr, own);
    EXPECT_EQ(own, h->oriMat);

    struct Case {
        BaseTintage t;
        Material* mat;
    } cases[] = {{BaseTintage::EnemyAttack, board->redMat},
                 {BaseTintage::EnemyRoute, board->whiteMat},
                 {BaseTintage::EnemySkill, board->pinkMat},
                 {BaseTintage::PlayerDemonstrate, board->cyanMat}};
    // Nothing is popped in between, so after the loop all four colourings are stacked with
    // PlayerDemonstrate on top.
    for (const Case& c : cases) {
        h->PushTintage(c.t);
        EXPECT_EQ(c.t, h->PeetTintage());
        EXPECT_EQ(c.mat, h->hexRender->sharedMaterial()) << "colouring " << static_cast<int>(c.t);
    }
    h->PushTintage(BaseTintage::None);
    EXPECT_EQ(4u, h->TintageStack().size()) << "None is never pushed";
    h->PopTintage();
    EXPECT_EQ(board->pinkMat, h->hexRender->sharedMaterial());
    h->PopTintage();
    h->PopTintage();
    h->PopTintage();
    EXPECT_EQ(BaseTintage::None, h->PeetTintage());
    EXPECT_EQ(own, h->hexRender->sharedMaterial()) << "popping the last restores the cell's own";

    // Clearing an empty stack changes nothing, not even a material set by someone else.
    Material other;
    h->hexRender->SetSharedMaterial(&other);
    h->ClearTintage();
    h->PopTintage();
    EXPECT_EQ(&other, h->hexRender->sharedMaterial());
    // The material other is a local of this test while the renderer belongs to the scene, so the
    // cell's own goes back before other disappears.
    h->hexRender->SetSharedMaterial(own);

    // The turn start clears every cell.
    BaseHex* k = board->GetBaseHex(1, 0);
    h->PushTintage(BaseTintage::EnemyAttack);
    k->PushTintage(BaseTintage::EnemyRoute);
    // Two entries on k and one on h: a clear that popped just once would leave k coloured.
    k->PushTintage(BaseTintage::EnemyAttack);
    board->ClearAllOpertionType();
    EXPECT_TRUE(h->TintageStack().empty());
    EXPECT_TRUE(k->TintageStack().empty());
    EXPECT_EQ(own, h->hexRender->sharedMaterial());
    EXPECT_EQ(k->oriMat, k->hexRender->sharedMaterial());

    // A cell without a renderer keeps its stack all the same.
    TestBoard plain(std::vector<std::array<int, 2>>{{5, 5}});
    BaseHex* bare = plain.At(5, 5);
    Frames(1);
    bare->PushTintage(BaseTintage::EnemySkill);
    EXPECT_FALSE(bare->hexRender);
    EXPECT_EQ(BaseTintage::EnemySkill, bare->PeetTintage());
}

TEST_F(ChessboardTest, SurfacesTakeTheCellUnderThem) {
    TestBoard b(std::vector<std::array<int, 2>>{{0, 0}, {1, 1}});
    GameObject* go = GameObject::Create("Rock");
    // Off centre but still (1, 1): x is 0.9655 / 0.8655, about 1.12, which rounds to 1, and z 0.3
    // plus about half a cell for the column rounds to 1.
    go->transform()->SetPosition(BoardLayout::CellPosition(1, 1) + Vector3{0.1f, 0.5f, -0.2f});
    auto* rock = go->AddComponent<FakeSurface>();
    b.board->RegisterSurface(rock);
    EXPECT_EQ(rock, b.At(1, 1)->SurfaceIn);
    EXPECT_EQ(nullptr, b.At(0, 0)->SurfaceIn);

    GameObject* offGo = GameObject::Create("StrayTree");
    offGo->transform()->SetPosition(BoardLayout::CellPosition(4, 0));
    auto* off = offGo->AddComponent<FakeSurface>();
    b.board->RegisterSurface(off);
    // Null shows that SetStandHex was not called for a surface with no cell under it; the error
    // names the object instead.
    EXPECT_EQ(nullptr, off->standHex);
    EXPECT_EQ(1, CountLog("地形不在格子上 : StrayTree"));
}

}  // namespace
}  // namespace quill::test

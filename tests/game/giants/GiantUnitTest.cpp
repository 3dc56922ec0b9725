// The three-cell body: how it lies for each facing, turning in place, moving where the whole
// body fits, telling all three cells and waiting for them, sea, pushes and death.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "game/cards/Card.h"
#include "game/units/StandardState.h"
#include "game/units/UnitRelays.h"
#include "tests/game/giants/GiantTestSupport.h"

namespace quill::test {
namespace {

// The six directions a giant can be turned to. HexDir has further values, such as Left and Right
// for the head type and TriUp, which are not facings.
constexpr HexDir kSix[] = {HexDir::LeftUp,    HexDir::Up,      HexDir::LeftDown,
                           HexDir::RightDown, HexDir::RightUp, HexDir::Down};

// Every cell within two steps of H = (2, 2).
std::vector<std::array<int, 2>> Grid() {
    // With the head on (2, 2) all six neighbours exist, so no layout tried on this grid contains a
    // null cell.
    std::vector<std::array<int, 2>> cells;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) cells.push_back({x, y});
    return cells;
}

// The stored facings are not unit length, so they are compared component by component.
bool SameRotation(Quaternion a, Quaternion b) {
    // A quaternion and its negation describe the same rotation but count as different here; the
    // stored constant itself is expected.
    return std::abs(a.x - b.x) < 1e-6f && std::abs(a.y - b.y) < 1e-6f && std::abs(a.z - b.z) < 1e-6f &&
           std::abs(a.w - b.w) < 1e-6f;
}

using GiantBodyTest = GiantTest;

TEST_F(GiantBodyTest, EachFacingLaysTheBodyAndTurnsBodyAndOutline) {
    struct Case {
        HexDir head, facing;
        HexDir body0, body1;
        const Quaternion* bodyRotation;
        const Quaternion* outlineRotation;
    };
    using D = HexDir;
    // Each head type has three layouts. Up and LeftUp share one for a Right head, so the seven
    // rows cover all six layouts and one shared pair.
    const Case cases[] = {
        {D::Right, D::Up, D::RightDown, D::Down, &Global::DirGiantLeftUp, &Global::DirY240},
        {D::Right, D::LeftUp, D::RightDown, D::Down, &Global::DirGiantLeftUp, &Global::DirY240},
        {D::Right, D::Down, D::Up, D::RightUp, &Global::DirGiantLeftDown, &Global::DirY120},
        {D::Right, D::RightUp, D::LeftDown, D::LeftUp, &Global::DirGiantRight, &Global::DirY0},
        {D::Left, D::LeftDown, D::RightUp, D::RightDown, &Global::DirGiantLeft, &Global::DirY0},
        {D::Left, D::Up, D::Down, D::LeftDown, &Global::DirGiantRightUp, &Global::DirY120},
        {D::Left, D::RightDown, D::LeftUp, D::Up, &Global::DirGiantRightDown, &Global::DirY240},
    };
    TestBoard board(Grid());
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.head) + " facing " + ToString(c.facing));
        BaseHex* h = board.At(2, 2);
        // The cells come from the table and not from BodyAt, which asks GiantUnit for the layout
        // and would repeat a mistake made there.
        const HexList cells{h, h->dirDict().TryGet(c.body0), h->dirDict().TryGet(c.body1)};
        GiantUnit* g = MakeGiant(cells, c.head, c.facing);
        EXPECT_EQ(g->bodyHexArray[0], c.body0);
        EXPECT_EQ(g->bodyHexArray[1], c.body1);
        EXPECT_EQ(g->GetStandHexArray(), cells);
        for (BaseHex* cell : cells) EXPECT_TRUE(cell->UnitIn.Is(g));
        EXPECT_TRUE(SameRotation(g->bodyTr->rotation(), *c.bodyRotation));
        ASSERT_TRUE(g->outlineObj);
        EXPECT_EQ(g->outlineObj->name(),
                  c.head == D::Left ? "GiantLeftOutline(Clone)" : "GiantRightOutline(Clone)");
        EXPECT_TRUE(SameRotation(g->outlineObj->transform()->rotation(), *c.outlineRotation));
        EXPECT_EQ(g->transform()->position(), g->GetStandePosition(h)) << "stands at the body's centre";
        // The next case puts its giant on the same centre cell, so the cells must be free again by
        // then.
        g->DestroyUnit();
        for (BaseHex* cell : cells) EXPECT_FALSE(cell->UnitIn.HasUnit());
    }
}

TEST_F(GiantBodyTest, TurningKeepsTheThreeCellsAndRelabelsTheHead) {
    // From every facing to every facing, for both head types: the same three cells stay
    // occupied, and the new head with the new body directions names exactly them, in order.
    TestBoard board(Grid());
    BaseHex* h = board.At(2, 2);
    for (HexDir head : {HexDir::Right, HexDir::Left}) {
        for (HexDir from : kSix) {
            for (HexDir to : kSix) {
                SCOPED_TRACE(ToString(head) + " " + ToString(from) + " -> " + ToString(to));
                const HexList before = BodyAt(h, head, from);
                GiantUnit* g = MakeGiant(before, head, from);
                g->SetRotation(to);
                const HexList after = g->GetStandHexArray();
                // Compared as sets, because a turn into another group changes the order: the head
                // moves to a different one of the three cells.
                EXPECT_EQ(std::set<BaseHex*>(after.begin(), after.end()),
                          std::set<BaseHex*>(before.begin(), before.end()));
                // Works the cells out afresh from the new head and the stored body directions. A
                // match shows that bodyHexArray was updated together with the cell list.
                const auto again = g->GetTempStandeBase(g->HeadHex());
                EXPECT_EQ(HexList(again.begin(), again.end()), after);
                EXPECT_EQ(g->rotationType, to);
                if (GiantUnit::FacingGroup(head, from) == GiantUnit::FacingGroup(head, to)) {
                    EXPECT_EQ(after, before) << "a turn within a group only records the facing";
                }
                g->DestroyUnit();
            }
        }
    }
}

TEST_F(GiantBodyTest, TurningReordersHeadAndBodyCells) {
    TestBoard board(Grid());
    BaseHex* h = board.At(2, 2);
    auto n = [](BaseHex* c, HexDir d) { return c->dirDict().TryGet(d); };

    // A Right giant facing Up has its body at H's RightDown and Down neighbours.
    GiantUnit* g = MakeGiant(BodyAt(h, HexDir::Right, HexDir::Up), HexDir::Right, HexDir::Up);
    // With H on (2, 2) these are (3, 2) and (2, 1).
    BaseHex* b1 = n(h, HexDir::RightDown);
    BaseHex* b2 = n(h, HexDir::Down);
    g->SetRotation(HexDir::Down);  // anticlockwise: (body 2, head, body 1)
    EXPECT_EQ(g->GetStandHexArray(), (HexList{b2, h, b1}));
    // Seen from the new head on (2, 1), H lies Up and (3, 2) lies RightUp, which is the layout of
    // a Right giant facing Down.
    EXPECT_EQ(g->bodyHexArray, (std::array<HexDir, 2>{HexDir::Up, HexDir::RightUp}));
    g->DestroyUnit();

    // Starts from a new giant, so that this turn too begins at Up and not at the result of the
    // previous one.
    g = MakeGiant(BodyAt(h, HexDir::Right, HexDir::Up), HexDir::Right, HexDir::Up);
    g->SetRotation(HexDir::RightUp);  // the former RightDown cell leads; the body is Down cell and H
    EXPECT_EQ(g->GetStandHexArray(), (HexList{b1, b2, h}));
    // From the new head on (3, 2), the cell (2, 1) lies LeftDown and H lies LeftUp.
    EXPECT_EQ(g->bodyHexArray, (std::array<HexDir, 2>{HexDir::LeftDown, HexDir::LeftUp}));
    g->DestroyUnit();

    // A value that is no direction: nothing moves, the body shows the LeftDown rotation, and
    // since that value is what was recorded, the next turn re-labels nothing.
    g = MakeGiant(BodyAt(h, HexDir::Right, HexDir::Up), HexDir::Right, HexDir::Up);
    const HexList cells = g->GetStandHexArray();
    g->SetRotation(HexDir::TriUp);
    EXPECT_EQ(g->GetStandHexArray(), cells);
    EXPECT_EQ(g->bodyHexArray, (std::array<HexDir, 2>{HexDir::RightDown, HexDir::Down}));
    EXPECT_EQ(g->rotationType, HexDir::TriUp);
    EXPECT_TRUE(SameRotation(g->bodyTr->rotation(), Global::DirLeftDown));
    // The outline still has the rotation that belongs to facing Up.
    EXPECT_TRUE(SameRotation(g->outlineObj->transform()->rotation(), Global::DirY240));
    g->SetRotation(HexDir::Down);
    EXPECT_EQ(g->GetStandHexArray(), cells);
}

// A Right giant facing Down: head H, body at H's Up (1) and RightUp (2). Moving Down, the head
// goes H, d, e; at d the body covers H and a, at e it covers d and x.
// clang-format off
const std::vector<std::string> kLane = {
    "1",
    "  2",
    "H",
    "  a",
    "d",
    "  x",
    "e",
};
// clang-format on

TEST_F(GiantBodyTest, AStepNeedsRoomForTheWholeBody) {
    struct Case {
        const char* name;
        char x;  // what stands on the body cell of the second step ('-': no cell there)
        const char* track;
    };
    const Case cases[] = {
        {"free", 'x', "H d e"},
        {"an enemy on the body cell", 'E', "H d"},
        {"rock under the body cell", '#', "H d"},
        {"the board ends under the body", '-', "H d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> map = kLane;
        // Row 5 holds the RightUp neighbour of e, which the body needs at the second stop only. An
        // empty row leaves the other cells where they are.
        map[5] = c.x == '-' ? "" : std::string("  ") + c.x;
        TestBoard board(map);
        GiantUnit* g =
            MakeGiant(BodyAt(board.Cell('H'), HexDir::Right, HexDir::Down), HexDir::Right, HexDir::Down);
        // The track starts with the head's own cell and lists head cells only. The first step to d
        // puts the body on H and a; H is still occupied by the giant itself, which must not block
        // it. Only the second step depends on x, so a blocked x shortens the track to "H d".
        g->CalcutaleMoveTrack(2, HexDir::Down, g->HeadHex(), MoveType::Walk);
        EXPECT_EQ(board.Names(g->trackList), c.track);
        g->DestroyUnit();
    }
}

TEST_F(GiantBodyTest, AMoveTellsAllThreeCellsAndWaitsForEachOfThem) {
    TestBoard board(kLane);
    for (char c : std::string("12Hadxe")) PutSurface(board.Cell(c), std::string(1, c));
    LoggingSurface* slow = dynamic_cast<LoggingSurface*>(board.Cell('a')->SurfaceIn);
    // Cell a belongs to the body at the stop on d. Its surface now keeps its answer back until
    // Release, which shows whether the move waits for body cells and not just for the head.
    slow->hold = true;
    GiantUnit* g =
        MakeGiant(BodyAt(board.Cell('H'), HexDir::Right, HexDir::Down), HexDir::Right, HexDir::Down);
    // Placing the giant already tells its cells that it has entered, so those entries are dropped
    // before the move.
    events.clear();
    g->CalcutaleMoveTrack(2, HexDir::Down, g->HeadHex(), MoveType::Walk);
    bool done = false;
    // The giant and the flag are passed as parameters because a coroutine copies these into its
    // frame. Captures would live in the temporary lambda, which is gone before the move ends.
    g->StartCoroutine([](GiantUnit* u, bool* d) -> Routine {
        co_await u->ImplementMove();
        *d = true;
    }(g, &done));
    // No frame has run yet: the routine goes as far as its first wait inside StartCoroutine, and
    // by then the old cells are already given up.
    EXPECT_EQ(Cells(board, g), "null null null") << "between cells while moving";
    Frames(90);
    EXPECT_FALSE(done) << "a passed cell has not answered yet";
    // The giant has arrived at d and stands there; the step to e does not begin while an answer is
    // outstanding.
    EXPECT_EQ(g->transform()->position(), g->GetStandePosition(board.Cell('d')));
    slow->Release();
    ASSERT_TRUE(RunUntil([&] { return done; }, 30));
    // Within each stop the head is told first, then the two body cells in the order of
    // bodyHexArray. At d that is d, H, a and at e it is e, d, x. So H is passed after it was left,
    // and d is first passed by the head and then entered by the body.
    EXPECT_EQ(events, (std::vector<std::string>{"H leave", "1 leave", "2 leave", "d pass", "H pass", "a pass",
                                                "e enter", "d enter", "x enter"}));
    EXPECT_EQ(Cells(board, g), "e d x");
    for (char c : std::string("12Ha")) EXPECT_FALSE(board.Cell(c)->UnitIn.HasUnit()) << c;
    for (char c : std::string("edx")) EXPECT_TRUE(board.Cell(c)->UnitIn.Is(g)) << c;
    EXPECT_EQ(g->transform()->position(), g->GetStandePosition(board.Cell('e')));
}

TEST_F(GiantBodyTest, ANotificationForACellOffTheBoardDoesNotWait) {
    // At the edge a head cell has no room for the body; telling it must still end.
    TestBoard board(kLane);
    GiantUnit* g =
        MakeGiant(BodyAt(board.Cell('H'), HexDir::Right, HexDir::Down), HexDir::Right, HexDir::Down);
    // A limit of 0.1 seconds is six frames, so the routine can only finish in time if the two
    // missing cells are not waited for.
    EXPECT_TRUE(Run(g, g->OnEnterBase(board.Cell('1')), 0.1f));
    EXPECT_EQ(Cells(board, g), "1 null null");
}

TEST_F(GiantBodyTest, SeaDrownsOnlyWhenTwoCellsOfOneStopAreSea) {
    struct Case {
        const char* name;
        const char* sea;
        bool dies;
        const char* cells;  // where it ends
    };
    // The stop on d covers d, H and a, the one on e covers e, d and x. With "ax" each stop has one
    // sea cell, so the count must start again at every stop. With "aH" both are passed at d: the
    // giant dies there, never enters e, and is left without cells.
    const Case cases[] = {
        {"one entered cell", "x", false, "e d x"},
        {"two entered cells", "ex", true, "e d x"},
        {"one passed and one entered cell", "ax", false, "e d x"},
        {"two passed cells", "aH", true, "null null null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBoard board(kLane);
        for (const char* s = c.sea; *s; ++s) {
            GameObject* go = GameObject::Create("Sea");
            go->AddComponent<SeaSurface>()->SetStandHex(board.Cell(*s));
        }
        // Made after the sea is in place, so it enters H at once. In the "aH" case that is a
        // single sea cell, and the giant lives to start its move.
        GiantUnit* g =
            MakeGiant(BodyAt(board.Cell('H'), HexDir::Right, HexDir::Down), HexDir::Right, HexDir::Down);
        g->CalcutaleMoveTrack(2, HexDir::Down, g->HeadHex(), MoveType::Walk);
        // The routine has to finish even when the giant drowns on the way, or whoever awaits the
        // move would hang.
        ASSERT_TRUE(Run(g, g->ImplementMove()));
        EXPECT_EQ(g->isDead, c.dies);
        EXPECT_EQ(Cells(board, g), c.cells);
        g->DestroyUnit();
    }

    // Placed with two of its cells in the sea, it dies there and is settled like any death.
    TestBoard board(kLane);
    for (char s : std::string("12"))
        GameObject::Create("Sea")->AddComponent<SeaSurface>()->SetStandHex(board.Cell(s));
    // Without this the list would also hold the giants that drowned in the cases above.
    signedDead.clear();
    GiantUnit* g =
        MakeGiant(BodyAt(board.Cell('H'), HexDir::Right, HexDir::Down), HexDir::Right, HexDir::Down);
    EXPECT_TRUE(g->isDead);
    EXPECT_EQ(signedDead, std::vector<IUnit*>{g});
}

TEST_F(GiantBodyTest, APushEndsAtOnceAndMovesNothing) {
    TestBoard board(kLane);
    GiantUnit* g =
        MakeGiant(BodyAt(board.Cell('H'), HexDir::Right, HexDir::Down), HexDir::Right, HexDir::Down);
    const Vector3 at = g->transform()->position();
    int calls = 0;
    // The push hits a body cell, not the head, and must be answered for the whole giant.
    board.Cell('1')->TakePushPower(nullptr, nullptr, 3, HexDir::Down,
                                   FunctionParams([&calls](const ParamList&) { ++calls; }));
    EXPECT_EQ(calls, 1);
    // Another second shows that no second answer and no delayed movement follows.
    Frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Cells(board, g), "H 1 2");
    EXPECT_EQ(g->transform()->position(), at);
    EXPECT_FLOAT_EQ(g->combat->health, 20) << "no collision either";
}

TEST_F(GiantBodyTest, DeathKeepsTheStatesButGivesHeldCardsBack) {
    TestBoard board(kLane);
    std::vector<std::shared_ptr<Card>> back;
    // Catches the cards that a dying unit hands back, so that they can be counted.
    UnitRelays::StateHoldCardToDeck = [&](const std::shared_ptr<Card>& c) { back.push_back(c); };
    GiantUnit* g =
        MakeGiant(BodyAt(board.Cell('H'), HexDir::Right, HexDir::Down), HexDir::Right, HexDir::Down);
    StandardState pact;
    pact.ID = "ST_Pact";
    pact.acType = StateType::ActionBetweenBase;
    pact.acTime = StateTimePoint::OnRoundBegin;
    pact.count = 3;
    auto card = std::make_shared<Card>();
    pact.saveCard = card;
    g->TakeState(nullptr, nullptr, &pact, HexDir::None, ZoneType::Single);
    ASSERT_EQ(g->stateList.size(), 1u);
    // The giant's state refers to the very same card object, which is what makes a second
    // hand-back possible at all.
    EXPECT_EQ(g->stateList[0]->saveCard, card);

    // The damage of 50 is far more than the 20 health MakeGiant gives by default, so one hit
    // kills.
    g->combat->TakeDamage(nullptr, nullptr, 50, HexDir::None, ZoneType::Single);
    EXPECT_TRUE(g->isDead);
    EXPECT_EQ(signedDead, std::vector<IUnit*>{g});
    EXPECT_EQ(back, std::vector<std::shared_ptr<Card>>{card}) << "the card is back in the discard pile";
    ASSERT_EQ(g->stateList.size(), 1u) << "the state outlives the giant";
    EXPECT_FALSE(g->stateList[0]->isDone);
    EXPECT_EQ(g->stateList[0]->saveCard, nullptr) << "so it cannot be handed back twice";
    EXPECT_EQ(g->outlineObj.Get(), nullptr);

    g->DestroyUnit();
    for (char c : std::string("H12")) EXPECT_FALSE(board.Cell(c)->UnitIn.HasUnit()) << c;
    // Clearing the giant away goes over the surviving state without returning the card again,
    // since its saveCard was emptied at death.
    EXPECT_EQ(back.size(), 1u);
}

}  // namespace
}  // namespace quill::test

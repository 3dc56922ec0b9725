#include "game/board/HexFinder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/board/FinderTraces.h"
#include "tests/game/board/BoardFixture.h"
#include "tests/support/EngineTest.h"

namespace quill::test {
namespace {

class HexFinderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        HexFinder::OnTurnEnter();
    }
};

// S, a, b, T in a row, each the RightDown neighbour of the one before.
// clang-format off
const std::vector<std::string> kCorridor = {
    "S",
    "  a",
    "    b",
    "      T",
    "",
};
// clang-format on

TEST_F(HexFinderTest, EqualRoutesAreDecidedByTheNeighbourOrder) {
    // Each target has two shortest routes; the one through the neighbour met first wins.
    struct Case {
        std::array<int, 2> from, to;
        const char* route;
    } cases[] = {
        {{0, 0}, {2, 1}, "0,0 1,0 2,1"},  // RightDown before RightUp
        {{0, 0}, {1, 2}, "0,0 0,1 1,2"},  // Up before RightUp
        {{2, 2}, {0, 1}, "2,2 1,2 0,1"},  // LeftUp before LeftDown
    };
    std::vector<std::array<int, 2>> grid;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) grid.push_back({x, y});
    TestBoard b(grid);
    for (const Case& c : cases) {
        auto route = HexFinder::SearchRoute(b.At(c.from[0], c.from[1]), b.At(c.to[0], c.to[1]),
                                            MoveType::Walk, false, 0, {});
        EXPECT_EQ(c.route, Coords(route));
    }
}

TEST_F(HexFinderTest, ResponseLimitDecidesWhichTerrainAWalkerCrosses) {
    TestBoard b({
        "  b",
        "a   c",
        "  ^",
        "S   T",
        "  #",
        "",
    });
    BaseHex* s = b.Cell('S');
    BaseHex* t = b.Cell('T');
    EXPECT_EQ("S a b c T", b.Names(HexFinder::SearchRoute(s, t, MoveType::Walk, false, 0, {})));
    EXPECT_EQ("S ^ T", b.Names(HexFinder::SearchRoute(s, t, MoveType::Walk, false, -2, {})));
    EXPECT_EQ("S # T", b.Names(HexFinder::SearchRoute(s, t, MoveType::Walk, false, -3, {})));
    // Terrain answers walkers only; a flyer takes the first neighbour.
    EXPECT_EQ("S # T", b.Names(HexFinder::SearchRoute(s, t, MoveType::Fly, false, 0, {})));
    // The four-argument search looks at nothing but the response: units do not block it.
    b.PutUnit(b.Cell('a'), "Enemy");
    EXPECT_EQ("S a b c T", b.Names(HexFinder::SearchRoute(s, t, MoveType::Walk, 0)));
    EXPECT_EQ("", b.Names(HexFinder::SearchRoute(s, t, MoveType::Walk, false, 0, {})));
}

TEST_F(HexFinderTest, SignsAndIgnoredUnitsDecideWhetherACellIsPassable) {
    struct Case {
        const char* what;
        bool enemyOnA, leaveA, enterA, enterT, newTurn, ignoreEnemy, signer;
        const char* route;
    } cases[] = {
        {"free cell signed as entered", false, false, true, false, false, false, true, ""},
        {"entered sign without signer", false, false, true, false, false, false, false, "S a b T"},
        {"enemy signed as leaving", true, true, false, false, false, false, true, "S a b T"},
        {"leaving sign without signer", true, true, false, false, false, false, false, ""},
        {"enemy without signs", true, false, false, false, false, false, true, ""},
        {"entered sign beats leaving sign", true, true, true, false, false, false, true, ""},
        {"signs of the last turn are gone", true, true, false, false, true, false, true, ""},
        {"ignored enemy", true, false, false, false, false, true, false, "S a b T"},
        {"target signed as entered", false, false, false, true, false, false, true, "S a b T"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Instance().Reset();
        HexFinder::OnTurnEnter();
        TestBoard b(kCorridor);
        BaseHex* a = b.Cell('a');
        IUnit* enemy = c.enemyOnA ? b.PutUnit(a, "Enemy") : nullptr;
        if (c.leaveA) HexFinder::SetSign(a, nullptr);
        if (c.enterA) HexFinder::SetSign(nullptr, a);
        if (c.enterT) HexFinder::SetSign(nullptr, b.Cell('T'));
        if (c.newTurn) HexFinder::OnTurnEnter();
        std::vector<IUnit*> ignore;
        if (c.ignoreEnemy) ignore.push_back(enemy);
        auto route = HexFinder::SearchRoute(b.Cell('S'), b.Cell('T'), MoveType::Walk, c.signer, 0, ignore);
        EXPECT_EQ(c.route, b.Names(route));
    }
}

TEST_F(HexFinderTest, PlayerLineStopsShortOfTheHero) {
    struct Case {
        std::vector<std::string> map;
        const char* line;
        const char* route;  // the plain search to the same target
    } cases[] = {
        {{"S", "  a", "    b", "      P", ""}, "S a b", "S a b P"},
        {{"S", "  a", "    b", "      E", ""}, "S a b E", "S a b E"},
        {{"S", "  P", ""}, "S", "S P"},
        // The line crosses spikes but not rock.
        {{"S", "  ^", "    b", "      P", ""}, "S ^ b", ""},
        {{"S", "  #", "    b", "      P", ""}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        World::Instance().Reset();
        TestBoard b(c.map);
        BaseHex* target = b.At(0, 0);
        for (char m : {'P', 'E'})
            if (!b.Cells(m).empty()) target = b.Cell(m);
        EXPECT_EQ(c.line,
                  b.Names(HexFinder::SearchRouteForPlayerLine(b.Cell('S'), target, MoveType::Walk, {})));
        EXPECT_EQ(c.route,
                  b.Names(HexFinder::SearchRoute(b.Cell('S'), target, MoveType::Walk, false, 0, {})));
    }
}

TEST_F(HexFinderTest, GiantRoutesNeedRoomForTheBody) {
    // clang-format off
    const std::vector<std::string> map = {
        "a",
        "  b",
        "S   c",
        "  d   e",
        "f   g",
        "  E   T",
        "    h",
        "      i",
        "",
    };
    // clang-format on
    const HexDir down[] = {HexDir::Down};
    TestBoard b(map);
    BaseHex* s = b.Cell('S');
    BaseHex* t = b.Cell('T');
    // A single-cell walker goes past the enemy; the giant's body may not stand on it, so it goes
    // round over the top, unless it eats its way through.
    EXPECT_EQ("S d g T", b.Names(HexFinder::SearchRoute(s, t, MoveType::Walk, false, 0, {})));
    EXPECT_EQ("S b c e T",
              b.Names(HexFinder::SearchRouteForGiant(s, t, down, MoveType::Walk, false, 0, false, {})));
    EXPECT_EQ("S d g T",
              b.Names(HexFinder::SearchRouteForGiant(s, t, down, MoveType::Walk, false, 0, true, {})));
    // Eating ignores units and signs, not terrain.
    b.PutSurface(b.Cell('d'), -3);
    b.PutSurface(b.Cell('b'), -3);
    EXPECT_EQ("S a", b.Names(HexFinder::SearchRouteForGiant(s, t, down, MoveType::Walk, false, 0, true, {})));
}

TEST_F(HexFinderTest, GiantNextToItsTargetArrivesEvenWithoutRoomThere) {
    TestBoard b(kCorridor);
    const HexDir up[] = {HexDir::Up};
    // No cell of a one-row corridor has an Up neighbour, so the body fits nowhere.
    EXPECT_EQ("", b.Names(HexFinder::SearchRouteForGiant(b.Cell('S'), b.Cell('T'), up, MoveType::Walk, false,
                                                         0, false, {})));
    EXPECT_EQ("S a", b.Names(HexFinder::SearchRouteForGiant(b.Cell('S'), b.Cell('a'), up, MoveType::Walk,
                                                            false, 0, false, {})));
}

TEST_F(HexFinderTest, UnreachableTargetsGiveTheFallbackRoute) {
    // S with A (RightUp) and B (RightDown); a tail runs Down from B to F; T stands apart.
    const std::array<int, 2> S{0, 0}, A{1, 1}, B{1, 0}, C{1, -1}, D{1, -2}, F{1, -3}, T{3, 0};
    TestBoard b(std::vector<std::array<int, 2>>{S, A, B, C, D, F, T});
    auto at = [&](std::array<int, 2> c) { return b.At(c[0], c[1]); };

    EXPECT_EQ("0,0 1,0", Coords(HexFinder::SearchRoute(at(S), at(T), MoveType::Walk, 0)))
        << "B is the expanded cell nearest to T";
    // A range search from F leaves high step counts on B and the tail (A is held by an enemy and
    // not reached); they add to the next search's heuristic, and now A looks nearest.
    b.PutUnit(at(A), "Enemy");
    HexFinder::SearchRange(at(F), 3, MoveType::Walk, 0, false, {});
    EXPECT_EQ("0,0 1,1", Coords(HexFinder::SearchRoute(at(S), at(T), MoveType::Walk, 0)));

    // Nothing usable next to the start: no route at all.
    EXPECT_EQ("", Coords(HexFinder::SearchRoute(at(S), at(T), MoveType::Walk, 1)));
    // A search to the start itself never finds it: it expands everything and falls back.
    EXPECT_EQ("0,0 1,0", Coords(HexFinder::SearchRoute(at(S), at(S), MoveType::Walk, 0)));
}

TEST_F(HexFinderTest, RouteCostsCarryTheLastSearchsSteps) {
    TestBoard b(kCorridor);
    auto& first = HexFinder::SearchRouteReturnCost(b.Cell('S'), b.Cell('b'), MoveType::Walk, false, 0, {});
    EXPECT_EQ((std::array<float, 3>{2, 2, 0}), first);
    // The target's GCost of 2 from the first search now counts in its HCost.
    auto& second = HexFinder::SearchRouteReturnCost(b.Cell('S'), b.Cell('b'), MoveType::Walk, false, 0, {});
    EXPECT_EQ(&first, &second);
    EXPECT_EQ((std::array<float, 3>{4, 2, 2}), second);
    b.PutSurface(b.Cell('a'), -3);
    EXPECT_EQ((std::array<float, 3>{0, 0, 0}),
              HexFinder::SearchRouteReturnCost(b.Cell('S'), b.Cell('b'), MoveType::Walk, false, 0, {}));
}

// A look-ahead inside a keeper leaves no costs behind: the game's next search reads what the
// game's own searches left, as if the look-ahead had never run.
TEST_F(HexFinderTest, AKeptLookAheadLeavesNoCostsForTheNextSearch) {
    TestBoard b(kCorridor);
    HexFinder::SearchRouteReturnCost(b.Cell('S'), b.Cell('b'), MoveType::Walk, false, 0, {});
    {
        FinderTraceKeeper lookAhead;
        HexFinder::SearchRangeIgnoreUnit(b.Cell('T'), 3, {});
        HexFinder::SearchRoute(b.Cell('T'), b.Cell('S'), MoveType::Walk, 0);
        lookAhead.Restore();
    }
    // The same answer as right after the first search, {4, 2, 2}: without the keeper, b's GCost
    // of 1 from T would make it {3, 2, 1}.
    EXPECT_EQ((std::array<float, 3>{4, 2, 2}),
              HexFinder::SearchRouteReturnCost(b.Cell('S'), b.Cell('b'), MoveType::Walk, false, 0, {}));

    // What follows the restore (the game answering the chosen plan) stays past the keeper.
    {
        FinderTraceKeeper lookAhead;
        lookAhead.Restore();
        HexFinder::SearchRoute(b.Cell('T'), b.Cell('S'), MoveType::Walk, 0);
    }
    EXPECT_EQ(1, b.Cell('b')->GCost);
}

// The six neighbours of S, with an enemy on the Up one.
// clang-format off
const std::vector<std::string> kRing = {
    "  E",
    "l   r",
    "  S",
    "m   d",
    "  w",
    "",
};
// clang-format on

TEST_F(HexFinderTest, RingsAndBandsComeFarthestAndLastFoundFirst) {
    TestBoard b(kRing);
    BaseHex* s = b.Cell('S');
    const std::vector<IUnit*> none, enemy{b.Cell('E')->UnitIn.Get()};
    const MoveType walk = MoveType::Walk;
    // Found in the neighbour order d l E w r m; results come reversed.
    EXPECT_EQ("", b.Names(HexFinder::SearchRange(s, 0, walk, 0, false, none)));
    EXPECT_EQ("m r w l d", b.Names(HexFinder::SearchRange(s, 1, walk, 0, false, none)));
    EXPECT_EQ("m r w l d", b.Names(HexFinder::SearchRange(s, 1, 0, walk, 0, false, none)));
    // An ignored enemy lets the search onto its cell, but the ring also needs room to stay.
    EXPECT_EQ("m r w l d", b.Names(HexFinder::SearchRange(s, 1, walk, 0, false, enemy)));
    EXPECT_EQ("m r w E l d", b.Names(HexFinder::SearchRange(s, 1, 0, walk, 0, false, enemy)));
    EXPECT_EQ("m r w E l d", b.Names(HexFinder::SearchRangeIgnoreUnit(s, 1, none)));
    EXPECT_EQ("m r w E l d", b.Names(HexFinder::SearchRangeIgnoreUnit(s, 2, 1, none)));
    EXPECT_EQ("", b.Names(HexFinder::SearchRangeIgnoreUnit(s, 1, 2, none)));
}

TEST_F(HexFinderTest, RangeSearchesShareOneResultList) {
    TestBoard b(kRing);
    BaseHex* s = b.Cell('S');
    auto& first = HexFinder::SearchRange(s, 1, MoveType::Walk, 0, false, {});
    EXPECT_EQ("m r w l d", b.Names(first));
    auto& second = HexFinder::SearchRangeIgnoreUnit(s, 1, {});
    EXPECT_EQ(&first, &second);
    EXPECT_EQ("m r w E l d", b.Names(first)) << "the first result was replaced";
    HexFinder::SearchRoute(s, b.Cell('d'), MoveType::Walk, false, 0, {});
    EXPECT_TRUE(first.empty()) << "any search starts by clearing the shared list";
}

TEST_F(HexFinderTest, RangeSearchStopsAfterTwoThousandExpansions) {
    std::vector<std::array<int, 2>> line;
    for (int x = 0; x < 2100; ++x) line.push_back({x, 0});
    TestBoard b(line);
    auto& cells = HexFinder::SearchRangeIgnoreUnit(b.At(0, 0), 2100, 1, {});
    // Expansion k finds cell k, so the cap leaves cells 1 to 2000, farthest first.
    ASSERT_EQ(2000u, cells.size());
    EXPECT_EQ(b.At(2000, 0), cells.front());
    EXPECT_EQ(b.At(1, 0), cells.back());
}

}  // namespace
}  // namespace quill::test

// Giant enemies: which side of the triangle strikes, planning along a route that starts inside
// the giant's own body, the enemy round (defense, attacks, dying in it), and placement by the
// unit manager.
#include <gtest/gtest.h>

#include <memory>

#include "game/actions/AtkMethod.h"
#include "game/actions/DefMethod.h"
#include "game/board/HexFinder.h"
#include "game/board/ItemObj.h"
#include "game/cards/Card.h"
#include "game/cards/HalfAreaAction.h"
#include "game/enemies/EnemyGiantControl.h"
#include "game/enemies/GiantSearchMethod.h"
#include "game/enemies/Intention.h"
#include "game/enemies/IntentionPool.h"
#include "game/enemies/ListEnemyConfig.h"
#include "game/enemies/UnitManager.h"
#include "game/flow/GameBridge.h"
#include "game/units/PlayerControl.h"
#include "game/units/UnitRelays.h"
#include "tests/game/giants/GiantTestSupport.h"

namespace quill::test {
namespace {

using D = HexDir;

std::vector<std::array<int, 2>> Grid(int w, int h) {
    std::vector<std::array<int, 2>> cells;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) cells.push_back({x, y});
    return cells;
}

class EnemyGiantTest : public GiantTest {
protected:
    EnemyGiantControl* MakeEnemyGiant(BaseHex* head, HexDir headType, HexDir facing, float health = 20) {
        const HexList cells = BodyAt(head, headType, facing);
        auto* g = MakeGiant<EnemyGiantControl>(cells, headType, facing, health, false);
        // The manager's initialisation, without a pool: the tests set the plan themselves.
        g->Init(0, headType, cells, facing, nullptr, 0, true);
        return g;
    }
    /// One step; held by pointer, since a copied Action forgets its direction.
    std::shared_ptr<Action> Step(ActionType type, ZoneType zone, float value, int distance,
                                 HexDir dir = D::None) {
        auto a = std::make_shared<Action>();
        a->actoinType = type;
        a->zoneType = zone;
        a->value1 = value;
        a->Distance = distance;
        a->method = type == ActionType::Defense ? static_cast<ActionMethod*>(&def) : &atk;
        a->dir = dir;
        return a;
    }
    /// Plans `intention` from the giant's cells towards `target` along `route`.
    void Plan(EnemyGiantControl* g, const PlannedActions& steps, BaseHex* target, const HexList& route = {}) {
        intention.actions.clear();
        for (const auto& a : steps) intention.actions.push_back(*a);
        g->currIntent = &intention;
        g->playerStandBase = target;
        g->hexList = route;
        g->FillCurrIntentActions();
    }
    /// Runs the giant's round; the number of times it said it was done.
    int RunRound(EnemyGiantControl* g, float seconds = 10) {
        int calls = 0;
        EXPECT_TRUE(g->OnEnterRound(FunctionParams([&calls](const ParamList&) { ++calls; })));
        RunUntil([&] { return calls > 0; }, static_cast<int>(seconds * 60));
        Frames(60);  // anything late would show up now
        return calls;
    }
    AtkMethod atk;
    DefMethod def;
    Intention intention;
};

TEST_F(EnemyGiantTest, EachFacingStrikesFromOneSideOfTheTriangle) {
    // A Right head strikes LeftUp, LeftDown or Right; a Left head Left, RightUp or RightDown.
    struct Case {
        HexDir facing, right, left;
    } cases[] = {
        {D::LeftUp, D::LeftUp, D::Left},     {D::Up, D::LeftUp, D::RightUp},
        {D::LeftDown, D::LeftDown, D::Left}, {D::RightDown, D::Right, D::RightDown},
        {D::RightUp, D::Right, D::RightUp},  {D::Down, D::LeftDown, D::RightDown},
        {D::None, D::None, D::None},         {D::Left, D::None, D::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GiantUnit::AttackSide(c.facing, D::Right), c.right) << ToString(c.facing);
        EXPECT_EQ(GiantUnit::AttackSide(c.facing, D::Left), c.left) << ToString(c.facing);
    }
    EXPECT_EQ(GiantUnit::AttackSide(D::Up, D::Up), D::None) << "no such head type";
}

TEST_F(EnemyGiantTest, AFanAttackFacesTheHeroAndTheStripShowsTheStrikingSide) {
    struct Case {
        const char* name;
        HexDir headType, facing;
        std::array<int, 2> hero;  // the giant's head is on (3, 3)
        HexDir planned, shown;
    } cases[] = {
        {"Right head, hero to the lower left", D::Right, D::Down, {1, 1}, D::LeftDown, D::LeftDown},
        {"Right head, hero straight below", D::Right, D::Down, {3, 1}, D::Down, D::LeftDown},
        {"Right head, hero next to the head", D::Right, D::Down, {2, 2}, D::LeftDown, D::LeftDown},
        {"Left head, hero straight above", D::Left, D::LeftDown, {3, 6}, D::Up, D::RightUp},
        {"Left head, hero to the upper right", D::Left, D::LeftDown, {5, 5}, D::RightUp, D::RightUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBoard board(Grid(7, 8));
        EnemyGiantControl* g = MakeEnemyGiant(board.At(3, 3), c.headType, c.facing);
        Plan(g, {Step(ActionType::Melee, ZoneType::Trapezoid, 3, 1)}, board.At(c.hero[0], c.hero[1]));
        ASSERT_EQ(g->currActions.size(), 1u);
        EXPECT_EQ(g->currActions[0]->dir, c.planned);
        const auto strip = g->GetParma(1);
        ASSERT_EQ(strip.size(), 1u);
        EXPECT_EQ(strip[0].dir, c.shown);
        EXPECT_FLOAT_EQ(strip[0].value1, 4) << "value plus the giant's attack";
        g->DestroyUnit();
    }
}

TEST_F(EnemyGiantTest, PlanningAlongARouteThatStartsInsideTheBody) {
    // A Right giant facing Down: head H = (2, 2), body at (2, 3) and (3, 3). The route runs Up
    // from the head through its own body cell (2, 3), then on to (2, 4) and (2, 5).
    const auto melee = [this] { return Step(ActionType::Melee, ZoneType::Single, 2, 1); };
    const auto move = Step(ActionType::Move, ZoneType::None, 2, 0);
    struct Case {
        const char* name;
        PlannedActions steps;
        std::vector<std::array<int, 2>> route;
        int malposition;
        const char* moves;  // planned moves, "dir value"
        const char* ends;   // the cell the plan ends on
    } cases[] = {
        {"a move alone counts from beyond the body",
         {move},
         {{2, 2}, {2, 3}, {2, 4}, {2, 5}},
         0,
         "Up 2",
         "2,4"},
        {"an attack first shifts the end by the body cell",
         {melee(), move},
         {{2, 2}, {2, 3}, {2, 4}, {2, 5}},
         1,
         "Up 2",
         "2,5"},
        // Each attack adds the body cell again; the end stays on the route.
        {"two attacks first end on the route's last cell",
         {melee(), melee(), move},
         {{2, 2}, {2, 3}, {2, 4}, {2, 5}},
         2,
         "Up 2",
         "2,5"},
        {"a route through both body cells gives no move",
         {move},
         {{2, 2}, {2, 3}, {3, 3}, {3, 4}},
         0,
         "",
         "2,2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBoard board(Grid(5, 9));
        EnemyGiantControl* g = MakeEnemyGiant(board.At(2, 2), D::Right, D::Down);
        HexList route;
        for (const auto& p : c.route) route.push_back(board.At(p[0], p[1]));
        HexFinder::OnTurnEnter();
        Plan(g, c.steps, board.At(2, 8), route);
        std::string moves;
        for (const auto& a : g->currActions)
            if (a->actoinType == ActionType::Move)
                moves +=
                    (moves.empty() ? "" : ", ") + ToString(a->dir) + " " + std::to_string(int(a->value1));
        EXPECT_EQ(moves, c.moves);
        auto* planner = dynamic_cast<GiantSearchMethod*>(g->searcher);
        ASSERT_NE(planner, nullptr);
        EXPECT_EQ(planner->MalpositionStep(), c.malposition);
        EXPECT_EQ(At(planner->Draft().standBaseHex.Get()), c.ends);
        const bool moved = c.ends != std::string("2,2");
        EXPECT_EQ(HexFinder::IsEnterSigned(board.At(2, 2)), false);
        if (moved) {
            EXPECT_TRUE(HexFinder::IsLeaveSigned(board.At(2, 2))) << "the head cell is signed as left";
            EXPECT_TRUE(HexFinder::IsEnterSigned(planner->Draft().standBaseHex.Get()));
        }
        g->DestroyUnit();
    }
}

TEST_F(EnemyGiantTest, TheRouteLeavesRoomForTheBodyAndStopsShortOfTheHero) {
    // A Right giant facing Down with its head on (2, 6) and the hero straight below on (2, 1).
    // A rock on (3, 4) leaves no room for the body (Up and RightUp of the head) on (2, 3).
    TestBoard board(Grid(6, 9));
    LoggingSurface* rock = PutSurface(board.At(3, 4), "rock");
    rock->walkerPasses = rock->walkerStays = false;
    GameObject* managers = GameObject::Create("Managers");
    auto* units = managers->AddComponent<UnitManager>();
    GameObject* go = GameObject::Create("Hero");
    go->SetTag("Player");
    GameObject::Create("Body", go->transform());
    go->AddComponent<Combat>();
    auto* hero = go->AddComponent<PlayerControl>();
    hero->Init(board.At(2, 1), -1, -1);
    units->pc = hero;
    EnemyGiantControl* g = MakeEnemyGiant(board.At(2, 6), D::Right, D::Down);
    HexFinder::OnTurnEnter();
    intention.actions = {*Step(ActionType::Move, ZoneType::None, 2, 0)};
    g->currIntent = &intention;
    g->SearchRoute();

    ASSERT_GE(g->hexList.size(), 2u);
    EXPECT_EQ(g->hexList.front(), board.At(2, 6));
    EXPECT_NE(g->hexList.back(), board.At(2, 1)) << "the hero's own cell is dropped";
    EXPECT_TRUE(g->hexList.back()->dirDict().ContainsValue(board.At(2, 1))) << Coords(g->hexList);
    for (size_t i = 1; i < g->hexList.size(); ++i) {
        BaseHex* c = g->hexList[i];
        for (HexDir d : {D::Up, D::RightUp}) {
            BaseHex* body = c->dirDict().TryGet(d);
            ASSERT_NE(body, nullptr) << Coords(g->hexList);
            EXPECT_NE(body, board.At(3, 4))
                << "no room for the body at " << At(c) << " in " << Coords(g->hexList);
        }
    }
}

TEST_F(EnemyGiantTest, AMoveThroughTheBodyTurnsFirstAndEndsWhereTheRouteDoes) {
    TestBoard board(Grid(5, 9));
    EnemyGiantControl* g = MakeEnemyGiant(board.At(2, 2), D::Right, D::Down);
    HexList route{board.At(2, 2), board.At(2, 3), board.At(2, 4), board.At(2, 5)};
    Plan(g, {Step(ActionType::Move, ZoneType::None, 2, 0)}, board.At(2, 8), route);
    EXPECT_EQ(RunRound(g), 1);
    // Facing Up, the former body cell (2, 3) led the way; the head ends at the route's end.
    EXPECT_EQ(Coords(g->GetStandHexArray()), "2,5 3,5 2,4");
    EXPECT_EQ(g->transform()->position(), g->GetStandePosition(board.At(2, 5)));
    EXPECT_FALSE(board.At(2, 2)->UnitIn.HasUnit());
    EXPECT_FALSE(board.At(3, 3)->UnitIn.HasUnit());
}

TEST_F(EnemyGiantTest, DefenseWithoutADirectionCostsNoTime) {
    struct Case {
        HexDir dir;
        float shield;          // the giant's defense 1 plus the action's 3, or nothing
        float atLeast, below;  // seconds the round lasts
    } cases[] = {
        {D::None, 0, 0, 0.3f},
        {D::LeftDown, 4, 1.0f, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.dir));
        TestBoard board(Grid(7, 8));
        EnemyGiantControl* g = MakeEnemyGiant(board.At(3, 3), D::Right, D::Down);
        g->currActions = {Step(ActionType::Defense, ZoneType::None, 3, 0, c.dir)};
        int calls = 0;
        g->OnEnterRound(FunctionParams([&calls](const ParamList&) { ++calls; }));
        Frames(static_cast<int>(c.atLeast * 60) - 1);
        EXPECT_EQ(calls, 0);
        ASSERT_TRUE(RunUntil([&] { return calls > 0; }, static_cast<int>((c.below - c.atLeast) * 60)));
        EXPECT_FLOAT_EQ(g->combat->defenseValue, c.shield);
        EXPECT_EQ(g->combat->defesnseDir.count(D::LeftDown), c.dir == D::None ? 0u : 1u);
        g->DestroyUnit();
    }
}

TEST_F(EnemyGiantTest, AFanStrikeHitsFromTheHeadWithTheStrikingSide) {
    TestBoard board(Grid(7, 8));
    EnemyGiantControl* g = MakeEnemyGiant(board.At(3, 3), D::Right, D::Down);
    FightUnit* hero = MakeUnit(board.At(2, 2), "Player", 10);
    FightUnit* behind = MakeUnit(board.At(4, 5), "Enemy", 10);  // at the giant's back
    Plan(g, {Step(ActionType::Melee, ZoneType::Trapezoid, 3, 1)}, board.At(2, 2));
    EXPECT_EQ(RunRound(g), 1);
    EXPECT_FLOAT_EQ(hero->combat->health, 6) << "3 plus the giant's attack of 1";
    EXPECT_FLOAT_EQ(behind->combat->health, 10);
    EXPECT_EQ(g->rotationType, D::LeftDown);
    EXPECT_EQ(Coords(g->GetStandHexArray()), "3,3 3,4 4,4") << "a turn within the group keeps the head";
    EXPECT_EQ(board.At(2, 2)->PeetTintage(), BaseTintage::EnemyAttack);
}

TEST_F(EnemyGiantTest, DyingInItsOwnRoundReleasesTheManagerOnce) {
    TestBoard board(Grid(7, 8));
    EnemyGiantControl* g = MakeEnemyGiant(board.At(3, 3), D::Right, D::Down);
    // The head's cell hurts at round begin, more than the giant can take.
    PutSurface(board.At(3, 3), "fire")->hurtOnEnter = 50;
    g->currActions = {Step(ActionType::Defense, ZoneType::None, 3, 0, D::Up),
                      Step(ActionType::Defense, ZoneType::None, 3, 0, D::Down)};
    EXPECT_EQ(RunRound(g), 1);
    EXPECT_TRUE(g->IsDead());
    EXPECT_FLOAT_EQ(g->combat->defenseValue, 0) << "nothing after its death was carried out";
    EXPECT_EQ(signedDead, std::vector<IUnit*>{g});
}

TEST_F(EnemyGiantTest, TheManagerPlacesGiantsWholeOrNotAtAll) {
    // Columns 0 to 3: a Right head sits at h's LeftDown, a Left head's body at h's RightUp and
    // RightDown, so the second giant would need column -1 and the third column 4.
    TestBoard board(Grid(4, 7));
    GameObject* managers = GameObject::Create("Managers");
    auto* units = managers->AddComponent<UnitManager>();
    IntentionPool pool;
    ListEnemyConfig config;
    auto* tpl = Resources::Load<Template>("Prefabs/Enemy/TestGiant");
    ASSERT_NE(tpl, nullptr);
    config.InitGiantPrefabList = {tpl, tpl, tpl};
    config.InitGiantIntentPoolList = {&pool, &pool, &pool};
    config.InitGiantPointOverlapList = {
        2, 3, static_cast<int>(D::Down),   static_cast<int>(D::Right),
        0,  // fits
        0, 3, static_cast<int>(D::Down),   static_cast<int>(D::Right),
        0,  // its head would be at (-1, 2)
        3, 3, static_cast<int>(D::LeftUp), static_cast<int>(D::Left),
        0,  // (4, 4) and (4, 3) are off the board
    };
    units->currEnemyConfig = &config;
    units->CreateAllInitGiantAndSetTrigger(0);

    ASSERT_EQ(units->ecList.size(), 1u);
    auto* g = dynamic_cast<EnemyGiantControl*>(units->ecList[0].unit);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->gameObject()->name(), "TestGiant_1");
    EXPECT_EQ(Coords(g->GetStandHexArray()), "1,2 1,3 2,3") << "a Right head sits at h's LeftDown";
    EXPECT_EQ(g->transform()->position(), g->GetStandePosition(board.At(1, 2)));
    EXPECT_EQ(CountLog("巨人的身体超出棋盘"), 2);

    // The one that was made takes its round and lets the manager go on.
    g->currActions = {Step(ActionType::Melee, ZoneType::Semicircle, 2, 1, D::Down)};
    bool over = false;
    units->ActionAllEnemy(Function([&over] { over = true; }));
    EXPECT_TRUE(RunUntil([&] { return over; }, 600));
}

TEST_F(EnemyGiantTest, ACardDroppedOnTheBodyOfTheGiantItKilledStaysOnTheCell) {
    // A Right giant facing Down with its head on (2, 4) and its body on (2, 5) and (3, 5); the
    // hero on (2, 6) strikes the body cell below it with a dropping card that kills the giant.
    TestBoard board(Grid(5, 9));
    EnemyGiantControl* g = MakeEnemyGiant(board.At(2, 4), D::Right, D::Down, 3);
    ASSERT_TRUE(board.At(2, 5)->UnitIn.Is(g));
    GameObject* go = GameObject::Create("Hero");
    go->SetTag("Player");
    GameObject::Create("Body", go->transform());
    go->AddComponent<Combat>();
    auto* hero = go->AddComponent<PlayerControl>();
    hero->Init(board.At(2, 6), -1, -1);
    // The round loop's own relays, without its battle start.
    auto* bridge = GameObject::Create("Managers")->AddComponent<GameBridge>();
    bridge->SetEnabled(false);
    UnitRelays::AbandonCardToBase = [bridge](const CardPtr& card, BaseHex* cell) { bridge->AbandonCardToBase(card, cell); };
    std::vector<std::string> backInPlay;
    UnitRelays::AddCardCopyToDiscardPileWhenItem = [&](const Card* card) { backInPlay.push_back(card->id); };

    HalfAreaAction strike;
    strike.acType = ActionType::Melee;
    strike.zoneType = ZoneType::Single;
    strike.Distance = 1;
    strike.value1 = 5;
    strike.method = &atk;
    auto knife = std::make_shared<Card>();
    knife->id = "knife";
    knife->isAbandon = true;
    knife->topHalfList = std::make_shared<HalfAreaActionList>(HalfAreaActionList{&strike});
    bool done = false;
    hero->OnEnterRound(RoundType::PlayerBegin, {{knife}}, {D::Down}, Function([&done] { done = true; }),
                       FunctionParams([](const ParamList&) {}));
    ASSERT_TRUE(RunUntil([&] { return done; }, 600));
    ASSERT_TRUE(g->IsDead());

    // The dead giant still covers the cell, but takes nothing: the card lies there.
    BaseHex* hit = board.At(2, 5);
    EXPECT_TRUE(hit->UnitIn.Is(g));
    EXPECT_TRUE(g->keepItemList.empty());
    ASSERT_EQ(hit->ItemsIn.size(), 1u);
    EXPECT_EQ(hit->ItemsIn[0]->obj, knife);
    // Once the giant is cleared away the card is still there for the next unit that comes by.
    g->DestroyUnit();
    Frames(1);
    EXPECT_FALSE(hit->UnitIn.HasUnit());
    hit->PickUpThisBase(hero);
    EXPECT_EQ(backInPlay, std::vector<std::string>{"knife"});
    EXPECT_TRUE(hit->ItemsIn.empty());
}

}  // namespace
}  // namespace quill::test

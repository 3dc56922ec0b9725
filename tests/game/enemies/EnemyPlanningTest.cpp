// Choosing an intention and turning it into the turn's steps: route cutting, reach, facings,
// the strategies, and the move signs of enemies planning one after another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Random.h"
#include "game/board/HexFinder.h"
#include "game/enemies/GarrisonMethod.h"
#include "game/enemies/SatelliteMethod.h"
#include "game/enemies/SearchMethod.h"
#include "game/enemies/UnSearchMethod.h"
#include "tests/game/enemies/EnemyTestSupport.h"

namespace quill::test {
namespace {

using AT = ActionType;
using ZT = ZoneType;

// "Move Up 2, Melee LeftUp 1" style text of a plan: type, direction, value1.
std::string Plan(const PlannedActions& plan) {
    std::string out;
    for (const auto& step : plan) {
        const Action& a = *step;
        if (!out.empty()) out += ", ";
        out += ToString(a.actoinType) + " " + ToString(a.dir) + " " + std::to_string(static_cast<int>(a.value1));
    }
    return out;
}

class EnemyPlanning : public EnemyTest {};

TEST_F(EnemyPlanning, RouteIsCutIntoStraightMovesAndEachMoveStopsAtABend) {
    //         d        route S a b c d: Up, Up, RightUp, RightUp
    //       c
    //     b
    //
    //     a
    //
    //     S
    TestBoard b({"        d", "      c", "    b", "", "    a", "", "    S"});
    const std::vector<BaseHex*> route = {b.Cell('S'), b.Cell('a'), b.Cell('b'), b.Cell('c'), b.Cell('d')};
    auto* search = Resources::Load<SearchMethod>("Method/Search/SearchMethod");
    ASSERT_NE(search, nullptr);
    struct Case {
        std::vector<Action> intent;
        int eachMoveStep;
        const char* plan;
        char end;
    };
    const Action mv = Step(AT::Move);
    const Case cases[] = {
        {{mv}, 3, "Move Up 2", 'b'},
        {{mv, mv}, 3, "Move Up 2, Move RightUp 2", 'd'},
        {{mv, mv}, 1, "Move Up 1, Move Up 1", 'b'},
        {{mv}, 0, "", 'S'},  // no steps allowed: no move at all
    };
    for (const Case& c : cases) {
        Intention intent;
        intent.actions = c.intent;
        PlannedActions plan;
        BaseHex* end = search->SearchActionDraft(plan, route, &intent, b.Cell('S'), b.Cell('d'), c.eachMoveStep,
                                                 HexDir::Down, -1);
        EXPECT_EQ(Plan(plan), c.plan) << c.plan;
        EXPECT_EQ(end, b.Cell(c.end)) << c.plan;
    }
}

TEST_F(EnemyPlanning, ReachFacingAndTheOrderOfStepsDecideWhatIsPlanned) {
    //     P        the hero; E two cells below it in a straight line, F next to it
    //       F
    //     .
    //
    //     E
    TestBoard b({"    P", "      F", "    .", "", "    E"});
    PlayerControl* hero = MakeHero(b.Cell('P'));
    ASSERT_NE(hero, nullptr);
    struct Case {
        const char* name;
        char at;
        std::vector<Action> intent;
        const char* plan;
    };
    const Case cases[] = {
        // An archer already in reach drops the move it planned first and shoots from where it stands.
        {"archer in reach", 'E', {Step(AT::Move), Step(AT::Shoot, ZT::Impale, 3, 2)}, "Shoot Up 2"},
        // Out of a melee's reach it walks first, then strikes from the planned cell.
        {"melee walks then strikes", 'E', {Step(AT::Move), Step(AT::Melee, ZT::Single, 1, 1)}, "Move Up 1, Melee Up 1"},
        // The attack planned first is planned from the start cell, the move afterwards.
        {"melee then move", 'E', {Step(AT::Melee, ZT::Single, 1, 1), Step(AT::Move)}, "Melee Up 1, Move Up 1"},
        // Next to the hero the route has no step left; the attack faces the hero.
        {"melee next to the hero", 'F', {Step(AT::Move), Step(AT::Melee, ZT::Single, 1, 1)}, "Melee LeftUp 1"},
        // Pushes and pick-ups are never planned; idling is.
        {"idle", 'E', {Step(AT::Push, ZT::Single, 1, 1), Step(AT::Idle)}, "Idle None 0"},
    };
    for (const Case& c : cases) {
        EnemyControl* e = MakeEnemy("SandScorpion", "Intention/Pool/SandScorpion_Lv1", b.Cell(c.at));
        ASSERT_NE(e, nullptr);
        e->intentionPool = PoolOf(c.intent);
        e->totalWeight = 2;
        HexFinder::OnTurnEnter();
        e->OnEnterTurn(1, 1);
        EXPECT_EQ(Plan(e->currActions), c.plan) << c.name;
        manager->ecList.clear();
        DestroyImmediate(e->gameObject());
        b.Cell(c.at)->UnitIn = nullptr;
    }
}

TEST_F(EnemyPlanning, StrategiesThatStayOrActStraightAhead) {
    //     P
    //
    //     .
    //       R
    //     .
    //
    //     E
    TestBoard b({"    P", "", "    .", "      R", "    .", "", "    E"});
    MakeHero(b.Cell('P'));
    const std::vector<Action> walkAndHit = {Step(AT::Move, ZT::None, 0, 2), Step(AT::Melee, ZT::Single, 1, 1)};

    // A garrison never moves, but faces the hero and attacks.
    EnemyControl* g = MakeEnemy("SandScorpion", "Intention/Pool/SandScorpion_Lv1", b.Cell('E'), HexDir::LeftDown);
    g->scaner = Resources::Load<MovementMethod>("Method/Movement/Garrison");
    g->intentionPool = PoolOf(walkAndHit);
    g->totalWeight = 2;
    g->OnEnterTurn(1, 1);
    EXPECT_EQ(Plan(g->currActions), "Melee Up 1");

    // The straight-ahead planner moves its own two cells along its facing and strikes that way.
    g->searcher = Resources::Load<SearchMethod>("Method/Search/UnSearchMethod");
    g->OnEnterTurn(2, 1);
    EXPECT_EQ(Plan(g->currActions), "Move LeftDown 2, Melee LeftDown 1");
}

TEST_F(EnemyPlanning, EachKindCallsOutInItsOwnVoiceAsItsIntentionShows) {
    TestBoard b({"    P", "", "    .", "", "    E", "", "    C"});
    MakeHero(b.Cell('P'));
    EnemyControl* scorpion = MakeEnemy("SandScorpion", "Intention/Pool/SandScorpion_Lv1", b.Cell('E'));
    EnemyControl* crab = MakeEnemy("ShoreCrab", "Intention/Pool/ShoreCrab_Lv1", b.Cell('C'));
    auto voice = [](EnemyControl* e) { return e->bodyTr->gameObject()->GetComponent<AudioSource>(); };
    ASSERT_NE(voice(scorpion), nullptr);
    ASSERT_NE(voice(crab), nullptr);
    EXPECT_FALSE(voice(scorpion)->isPlaying());
    scorpion->OnEnterTurn(1, 1);
    crab->OnEnterTurn(1, 1);
    EXPECT_TRUE(voice(scorpion)->isPlaying());
    EXPECT_TRUE(voice(crab)->isPlaying());
    ASSERT_NE(voice(scorpion)->clip, nullptr);
    ASSERT_NE(voice(crab)->clip, nullptr);
    EXPECT_NE(voice(scorpion)->clip, voice(crab)->clip) << "one voice per kind";
}

TEST_F(EnemyPlanning, ASatelliteKeepsItsRingAndLooksElsewhereWhenTheLineIsBlocked) {
    // .   .   P   .    the hero; the slinger S three cells below it
    //   .   .   .
    // .   .   .   .
    //   .   .   .
    // .   .   B   .    B: a unit that may stand in the line
    //   .   .   .
    // .   .   S   .
    TestBoard b({".   .   P   .", "  .   .   .", ".   .   .   .", "  .   .   .", ".   .   B   .", "  .   .   .",
                 ".   .   S   ."});
    MakeHero(b.Cell('P'));
    auto* ring = Resources::Load<SatelliteMethod>("Method/Movement/Satellite_Slinger");
    ASSERT_NE(ring, nullptr);
    ASSERT_EQ(ring->stopDistance, 3);
    EXPECT_TRUE(ring->ScanRoute(b.Cell('S'), b.Cell('P'), MoveType::Walk, {}).empty());

    b.PutUnit(b.Cell('B'), "Enemy");
    std::vector<BaseHex*> route = ring->ScanRoute(b.Cell('S'), b.Cell('P'), MoveType::Walk, {});
    ASSERT_GE(route.size(), 2u);
    EXPECT_EQ(route.front(), b.Cell('S'));
    // It ends three cells from the hero with a free straight line towards it.
    BaseHex* end = route.back();
    EXPECT_TRUE(ring->CheckStandIn(end, b.Cell('P'), 3)) << Coords({end});
}

TEST_F(EnemyPlanning, EnemiesPlanningOneAfterAnotherRouteAroundTheCellsSignedBefore) {
    //   P          the hero; X and Q its only free neighbours
    //     Q
    //   X
    // A   B        A plans first and takes X; B then goes by Q
    TestBoard b({"  P", "    Q", "  X", "A   B"});
    MakeHero(b.Cell('P'));
    const std::vector<Action> walkAndHit = {Step(AT::Move), Step(AT::Melee, ZT::Single, 1, 1)};
    EnemyControl* a = MakeEnemy("SandScorpion", "Intention/Pool/SandScorpion_Lv1", b.Cell('A'));
    EnemyControl* c = MakeEnemy("SandScorpion", "Intention/Pool/SandScorpion_Lv1", b.Cell('B'));
    for (EnemyControl* e : {a, c}) {
        e->intentionPool = PoolOf(walkAndHit);
        e->totalWeight = 2;
    }
    HexFinder::OnTurnEnter();
    manager->ResetIntentionAllEnemy();
    EXPECT_EQ(Plan(a->currActions), "Move RightUp 1, Melee Up 1");
    EXPECT_EQ(Plan(c->currActions), "Move Up 1, Melee LeftUp 1");
    EXPECT_TRUE(HexFinder::IsEnterSigned(b.Cell('X')));
    EXPECT_TRUE(HexFinder::IsEnterSigned(b.Cell('Q')));
    EXPECT_TRUE(HexFinder::IsLeaveSigned(b.Cell('A')));
    EXPECT_EQ(a->intentOrder, 1);
    EXPECT_EQ(c->intentOrder, 2);

    // On its own, B would have taken X: the sign is what sent it round.
    HexFinder::OnTurnEnter();
    c->OnEnterTurn(2, 1);
    EXPECT_EQ(Plan(c->currActions), "Move LeftUp 1, Melee Up 1");
}

TEST_F(EnemyPlanning, IntentionsAreDrawnByWeightUnderAFixedSeed) {
    TestBoard b({"P", "", "E"});
    MakeHero(b.Cell('P'));
    EnemyControl* e = MakeEnemy("SandScorpion", "Intention/Pool/SandScorpion_Lv1", b.Cell('E'));
    ASSERT_NE(e, nullptr);
    // 尾刺 weighs 2 and 毒针 1: the draw is 1..3, and only 3 picks the second.
    ASSERT_EQ(e->totalWeight, 4);
    const Intention* first = e->intentionPool->pool[0];
    const Intention* second = e->intentionPool->pool[1];
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        Random::InitState(seed);
        const int r = Random::Range(1, 4);
        Random::InitState(seed);
        e->GetCurrIntent();
        EXPECT_EQ(e->currIntent, r <= 2 ? first : second) << "seed " << seed << " draw " << r;
    }
    int firsts = 0;
    Random::InitState(99);
    for (int i = 0; i < 600; ++i) {
        e->GetCurrIntent();
        firsts += e->currIntent == first;
    }
    EXPECT_NEAR(firsts, 400, 40);

    // With every weight 0 nothing is drawn and the last intention stays.
    const Intention* before = e->currIntent;
    e->intentionPool = PoolOf({Step(AT::Idle)}, 0);
    e->GetCurrIntent();
    EXPECT_EQ(e->currIntent, before);
}

}  // namespace
}  // namespace quill::test

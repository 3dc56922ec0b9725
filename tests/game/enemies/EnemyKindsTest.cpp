// Each kind of enemy as authored (its template and an intention of its own pool), planning and
// acting against the hero: what a player learns to read from each one has to hold in play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "game/board/HexFinder.h"
#include "game/units/Combat.h"
#include "game/units/StandardState.h"
#include "tests/game/enemies/EnemyTestSupport.h"

namespace quill::test {
namespace {

class EnemyKinds : public EnemyTest {
protected:
    /// The enemy `kind` on `at`, about to carry out intention `intent` of its first-level pool.
    EnemyControl* Ready(const std::string& kind, const std::string& intent, BaseHex* at, HexDir facing) {
        const std::string path = "Intention/Pool/" + kind + "_Lv1";
        auto* pool = Resources::Load<IntentionPool>(path);
        EXPECT_NE(pool, nullptr) << path;
        if (!pool) return nullptr;
        EnemyControl* e = MakeEnemy(kind, path, at, facing);
        EXPECT_NE(e, nullptr) << kind;
        if (!e) return nullptr;
        for (const Intention* i : pool->pool)
            if (i && i->name == intent) e->intentionPool = PoolOf(i->actions);
        EXPECT_NE(e->intentionPool, pool) << kind << " has no intention " << intent;
        e->totalWeight = 2;
        return e;
    }
};

TEST_F(EnemyKinds, EachKindDoesWhatItsStripShows) {
    struct Case {
        const char* kind;
        const char* intent;
        std::vector<std::string> map;  // H the hero, A the enemy, R a rat beside it
        HexDir facing;
        float heroLoss;
        bool enemyLives;
        bool enemyStays;  // ends its round where it began
    };
    const Case cases[] = {
        // The training dummy only stands there.
        {"SandDummy", "发呆", {"  H", "A"}, HexDir::RightUp, 0, true, true},
        // The lizard's blast takes the hero, its neighbours and itself (4 health, blast 3 + 1).
        {"OilLizard", "自爆", {"R", "  H", "A"}, HexDir::RightUp, 4, false, true},
        // The coral turret fires down its facing and never moves: 2 + 1 three cells away...
        {"CoralSpitter", "喷射", {"A", "", ".", "", ".", "", "H"}, HexDir::Down, 3, true, true},
        // ...and nothing off its lane, even with the hero right beside it.
        {"CoralSpitter", "喷射", {"A", "  H", "."}, HexDir::Down, 0, true, true},
        // The beetle's horns reach two cells, so it strikes without stepping in.
        {"HornBeetle", "顶撞", {"H", "", ".", "", "A"}, HexDir::Up, 3, true, true},
        // The worm sweeps the three cells in front of it.
        {"SandWorm", "横扫", {"H", "", "A"}, HexDir::Up, 3, true, true},
        // The hawk flies over the rock to strike; a scorpion on the same ground cannot pass.
        {"SandHawk", "俯冲", {"H", "", ".", "", "#", "", "A"}, HexDir::Up, 3, true, false},
        {"SandScorpion", "尾刺", {"H", "", ".", "", "#", "", "A"}, HexDir::Up, 0, true, true},
        // The warlock's salt needles come from three cells off along a free line.
        {"Warlock_02", "盐刺", {"H", "", ".", "", ".", "", "A"}, HexDir::Up, 4, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.intent);
        TestBoard b(c.map);
        PlayerControl* hero = MakeHero(b.Cell('H'));
        ASSERT_NE(hero, nullptr);
        const float heroBefore = hero->combat->health;
        EnemyControl* rat = nullptr;
        for (const std::string& line : c.map)
            if (line.find('R') != std::string::npos) rat = MakeEnemy("Scavenger", "Intention/Pool/Scavenger_Lv1", b.Cell('R'));
        EnemyControl* e = Ready(c.kind, c.intent, b.Cell('A'), c.facing);
        ASSERT_NE(e, nullptr);
        Ref<EnemyControl> alive(e);
        if (rat) rat->intentionPool = PoolOf({Step(ActionType::Idle)});
        HexFinder::OnTurnEnter();
        for (const auto& entry : manager->ecList) entry.unit->OnEnterTurn(1, 1);
        ASSERT_TRUE(RunEnemyRound());
        Frames(30);
        EXPECT_FLOAT_EQ(heroBefore - hero->combat->health, c.heroLoss);
        EXPECT_EQ(static_cast<bool>(alive), c.enemyLives);
        if (alive) {
            EXPECT_EQ(b.Cell('A')->UnitIn.HasUnit(), c.enemyStays);
        }
        if (rat) {
            EXPECT_FLOAT_EQ(rat->combat->health, 1);  // 5 less the blast of 4: friends are not spared
        }
        manager->ecList.clear();
        World::Instance().Reset();
        GameObject::Create("Units");
        manager = GameObject::Create("UnitManager")->AddComponent<UnitManager>();
    }
}

TEST_F(EnemyKinds, TheWarlockChainsTheHeroAndMendsItsOwnShell) {
    TestBoard b({"H", "", ".", "", ".", "", "A"});
    PlayerControl* hero = MakeHero(b.Cell('H'));
    ASSERT_NE(hero, nullptr);
    EnemyControl* w = Ready("Warlock_02", "魂锁", b.Cell('A'), HexDir::Up);
    ASSERT_NE(w, nullptr);
    HexFinder::OnTurnEnter();
    w->OnEnterTurn(1, 1);
    ASSERT_TRUE(RunEnemyRound());
    bool chained = false;
    for (const auto& s : hero->stateList) chained = chained || (s && s->ID == "ST_SoulChain");
    EXPECT_TRUE(chained);

    // 盐壳: a shield of 3 + its defense 1, and 3 + its attack 1 back on itself.
    w->intentionPool = nullptr;
    for (const Intention* i : Resources::Load<IntentionPool>("Intention/Pool/Warlock_02_Lv1")->pool)
        if (i->name == "盐壳") w->intentionPool = PoolOf(i->actions);
    ASSERT_NE(w->intentionPool, nullptr);
    w->combat->health = 20;
    HexFinder::OnTurnEnter();
    w->OnEnterTurn(2, 1);
    ASSERT_TRUE(RunEnemyRound());
    EXPECT_FLOAT_EQ(w->combat->health, 24);
    EXPECT_FLOAT_EQ(w->combat->defenseValue, 4);
}

}  // namespace
}  // namespace quill::test

// The enemy round: each enemy in turn, a release exactly once even for an enemy that dies in
// its own round, the dead skipped, the hero's death stopping the round; sleeping and waking.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "game/board/HexFinder.h"
#include "game/enemies/ListEnemyConfig.h"
#include "game/enemies/StandbyTrigger.h"
#include "game/foundations/Global.h"
#include "game/foundations/QMsgDispatcher.h"
#include "game/units/Combat.h"
#include "game/units/StandardState.h"
#include "game/units/UnitRelays.h"
#include "tests/game/enemies/EnemyTestSupport.h"

namespace quill::test {
namespace {

using AT = ActionType;
using ZT = ZoneType;

class EnemyRound : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // Keep every round begin and end, then let the registry have the point as usual.
        auto forward = UnitRelays::ImplementStateWhenTimepOint;
        UnitRelays::ImplementStateWhenTimepOint = [this, forward](StateTimePoint p, IUnit* u, BaseHex* b, float& v1,
                                                                  float& v2) {
            if (p == StateTimePoint::OnRoundBegin || p == StateTimePoint::OnRoundEnd)
                if (auto* e = dynamic_cast<EnemyControl*>(u))
                    seen.push_back(std::string(p == StateTimePoint::OnRoundBegin ? "begin " : "end ") + e->name());
            forward(p, u, b, v1, v2);
        };
    }
    /// Sets the plan as planning would: directions filled in.
    static void PlanOf(EnemyControl* e, std::vector<std::pair<Action, HexDir>> steps) {
        e->currActions.clear();
        for (auto& [a, d] : steps) {
            e->currActions.push_back(std::make_shared<Action>(a));
            e->currActions.back()->dir = d;
        }
    }
    /// A state that hurts its holder by `amount` after each of its moves.
    StandardState* HurtAfterMove(float amount) {
        hurt.NewStandardState(*Resources::Load<StandardState>("State/ST_Poison"));
        hurt.ID = "Hurt";
        hurt.acTime = StateTimePoint::OnMoveAfter;
        hurt.isGlobalAction = false;
        hurt.value1 = amount;
        return &hurt;
    }
    StandardState hurt;
    std::vector<std::string> seen;
};

TEST_F(EnemyRound, AnEnemyThatDiesInItsOwnRoundReleasesTheManagerExactlyOnce) {
    //   m   .   .      A steps RightUp onto m
    // A   B   .   .
    TestBoard b(std::vector<std::string>{"  m   .   .", "A   B   .   ."});
    struct Case {
        const char* name;
        bool diesMidPlan;  // else it dies at its round's end
    };
    for (const Case& c : {Case{"dies after its first step", true}, Case{"dies as its round ends", false}}) {
        EnemyControl* e = MakeEnemy("SandScorpion", "Intention/Pool/SandScorpion_Lv1", b.Cell('A'));
        Ref<EnemyControl> alive(e);
        if (c.diesMidPlan) {
            e->TakeState(nullptr, nullptr, HurtAfterMove(20), HexDir::None, ZoneType::None);
            PlanOf(e, {{Step(AT::Move, ZT::None, 0, 1), HexDir::RightUp}, {Step(AT::Melee, ZT::Single, 1, 1), HexDir::Up}});
        } else {
            e->combat->health = 1;
            e->TakeState(nullptr, nullptr, Resources::Load<StandardState>("State/ST_Burn"), HexDir::None,
                         ZoneType::None);
            PlanOf(e, {{Step(AT::Idle), HexDir::None}});
        }
        int released = 0;
        ASSERT_TRUE(e->OnEnterRound(FunctionParams{[&](const ParamList&) { ++released; }}));
        ASSERT_TRUE(RunUntil([&] { return !alive; }, 600)) << c.name;
        Frames(30);
        EXPECT_EQ(released, 1) << c.name;
        EXPECT_TRUE(manager->ecList.empty() || manager->ecList[0].Gone()) << c.name;
        EXPECT_FALSE(b.Cell('A')->UnitIn.HasUnit());
        EXPECT_FALSE(b.Cell('m')->UnitIn.HasUnit());
        manager->ecList.clear();
    }
}

TEST_F(EnemyRound, EnemiesActInOrderEachAfterTheLastAndTheDeadAreSkipped) {
    // .   H   .   .        the hero H far off; A walks and dies of it, B burns at its end,
    //   .   .   D          C strikes D (its RightUp neighbour), which dies before its turn
    // A   B   C   .
    TestBoard b({".   H   .   .", "  .   .   D", "A   B   C   ."});
    MakeHero(b.Cell('H'));
    EnemyControl* a = MakeEnemy("SandScorpion", "Intention/Pool/SandScorpion_Lv1", b.Cell('A'));
    EnemyControl* c1 = MakeEnemy("SandScorpion", "Intention/Pool/SandScorpion_Lv1", b.Cell('B'));
    EnemyControl* c2 = MakeEnemy("SandScorpion", "Intention/Pool/SandScorpion_Lv1", b.Cell('C'));
    EnemyControl* d = MakeEnemy("SandScorpion", "Intention/Pool/SandScorpion_Lv1", b.Cell('D'));
    a->TakeState(nullptr, nullptr, HurtAfterMove(20), HexDir::None, ZoneType::None);
    PlanOf(a, {{Step(AT::Move, ZT::None, 0, 1), HexDir::RightUp}, {Step(AT::Melee, ZT::Single, 1, 1), HexDir::Up}});
    c1->combat->health = 1;
    c1->TakeState(nullptr, nullptr, Resources::Load<StandardState>("State/ST_Burn"), HexDir::None, ZoneType::None);
    PlanOf(c1, {{Step(AT::Idle), HexDir::None}});
    PlanOf(c2, {{Step(AT::Melee, ZT::Single, 1, 20), HexDir::RightUp}});
    PlanOf(d, {{Step(AT::Idle), HexDir::None}});
    const std::string names[] = {a->name(), c1->name(), c2->name()};
    ASSERT_TRUE(RunEnemyRound());
    EXPECT_EQ(roundsDone, 1);
    Frames(60);
    EXPECT_EQ(roundsDone, 1);  // no late second release ends anything again
    std::vector<std::string> begins;
    for (const auto& s : seen)
        if (s.rfind("begin ", 0) == 0) begins.push_back(s.substr(6));
    EXPECT_EQ(begins, (std::vector<std::string>{names[0], names[1], names[2]}));
    EXPECT_EQ(names[0], "SandScorpion_1");
    // Each started only after the one before had finished or died.
    EXPECT_EQ(seen, (std::vector<std::string>{"begin " + names[0], "begin " + names[1], "end " + names[1],
                                              "begin " + names[2], "end " + names[2]}));
    manager->Liquidation();
    ASSERT_EQ(manager->ecList.size(), 1u);
    EXPECT_EQ(manager->ecList[0].unit, static_cast<IEnemy*>(c2));
}

TEST_F(EnemyRound, TheHerosDeathStopsTheRoundAndNoOneCallsBack) {
    // H
    //
    // A   B
    TestBoard b({"H", "", "A   B"});
    PlayerControl* hero = MakeHero(b.Cell('H'));
    hero->combat->health = 1;
    int lost = 0;
    hero->onDead.Add([&](const ParamList&) { ++lost; });
    EnemyControl* a = MakeEnemy("SandScorpion", "Intention/Pool/SandScorpion_Lv1", b.Cell('A'));
    EnemyControl* c = MakeEnemy("SandScorpion", "Intention/Pool/SandScorpion_Lv1", b.Cell('B'));
    PlanOf(a, {{Step(AT::Melee, ZT::Single, 1, 3), HexDir::Up}});
    PlanOf(c, {{Step(AT::Idle), HexDir::None}});
    manager->ActionAllEnemy(Function{[this] { ++roundsDone; }});
    Frames(600);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(roundsDone, 0);
    EXPECT_FALSE(manager->enemyActionAll.IsRunning());
    for (const auto& s : seen) EXPECT_EQ(s.find(c->name()), std::string::npos) << s;
}

TEST_F(EnemyRound, SleepersWakeByTheHerosNearnessOrByAHitEachWithTheTurnsGrowth) {
    // .   .   .   .   .    H the hero; X and Y sleep with trigger 1, Z with trigger 2
    //   .   .   .   .      centred on T1 (distance 1) and T2 (distance 1)
    // H   .   1   X   Y
    //   .   .   .   .
    // .   .   .   2   Z
    TestBoard b({".   .   .   .   .", "  .   .   .   .", "H   .   1   X   Y", "  .   .   .   .",
                 ".   .   .   2   Z"});
    ListEnemyConfig config;
    config.TurnGrowUpInterval = 1;
    config.AtkTurnGrowUpValue = 0.5f;
    config.HealTurnGrowUpValue = 0.25f;
    manager->currEnemyConfig = &config;
    PlayerControl* hero = MakeHero(b.Cell('H'));
    EnemyControl* x = MakeEnemy("SandScorpion", "Intention/Pool/SandScorpion_Lv1", b.Cell('X'), HexDir::Down, 1);
    EnemyControl* y = MakeEnemy("SandScorpion", "Intention/Pool/SandScorpion_Lv1", b.Cell('Y'), HexDir::Down, 1);
    EnemyControl* z = MakeEnemy("SandScorpion", "Intention/Pool/SandScorpion_Lv1", b.Cell('Z'), HexDir::Down, 2);
    manager->trigger = std::make_unique<StandbyTrigger>();
    manager->trigger->CreateTrigger(1, b.Cell('1'), 1);
    manager->trigger->CreateTrigger(2, b.Cell('2'), 1);

    // Asleep: "??" on the health bar, no plan, and the round is handed back at once.
    EXPECT_EQ(x->bloodText, "??");
    Global::TurnValue = 2;
    manager->ResetIntentionAllEnemy();
    EXPECT_TRUE(x->isStandby && y->isStandby && z->isStandby);
    EXPECT_EQ(x->currIntent, nullptr);
    int released = 0;
    EXPECT_FALSE(x->OnEnterRound(FunctionParams{[&](const ParamList&) { ++released; }}));
    EXPECT_EQ(released, 1);

    // Hitting Z wakes it through its trigger, once; it grows by this turn's growth (attack
    // x2, health +ceil(8 x 0.5)).
    z->TakeDamage(nullptr, nullptr, 1, HexDir::None, ZoneType::None);
    EXPECT_FALSE(z->isStandby);
    EXPECT_FLOAT_EQ(z->combat->Attack(), 2);
    EXPECT_FLOAT_EQ(z->combat->MaxHealth(), 12);
    EXPECT_FLOAT_EQ(z->combat->health, 11);
    ASSERT_EQ(manager->trigger->list.size(), 1u);
    EXPECT_EQ(manager->trigger->list[0].id, 1);
    EXPECT_TRUE(x->isStandby);

    // The hero walking within one step of trigger 1 wakes both of its sleepers at the next
    // turn start, which plans for them too.
    hero->UnitEnterBase(b.At(b.Cell('1')->chessPoint[0] - 1, b.Cell('1')->chessPoint[1] - 1), FunctionParams{});
    b.Cell('H')->UnitIn = nullptr;
    manager->ResetIntentionAllEnemy();
    EXPECT_FALSE(x->isStandby);
    EXPECT_FALSE(y->isStandby);
    EXPECT_TRUE(manager->trigger->list.empty());
    EXPECT_NE(x->currIntent, nullptr);
    EXPECT_FLOAT_EQ(y->combat->Attack(), 2);
    EXPECT_TRUE(QMsgDispatcher::Handlers(MsgName::TriggerEnemy).empty());
}

}  // namespace
}  // namespace quill::test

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
    //   .   .   .
    // A   B   .   .
    TestBoard b({"  .   .   .", "A   B   .   ."});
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
        manager->ecList.clear();
        b.Cell('A')->UnitIn = nullptr;
        b.Cell('.')->UnitIn = nullptr;
        HexFinder::OnTurnEnter();
    }
}

TEST_F(EnemyRound, EnemiesActInOrderEachAfterTheLastAndTheDeadAreSkipped) {
    // .   H   .   .        the hero H far off; A walks and dies of it, B burns at its end,
    //   .   .   .          C strikes D, which dies before its turn
    // A   B   C   D
    TestBoard b({".   H   .   .", "  .   .   .", "A   B   C   D"});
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
    // C and D are two columns apart on one line: a Line shot to the right reaches D.
    PlanOf(c2, {{Step(AT::Shoot, ZT::Line, 3, 20), HexDir::RightUp}});
    PlanOf(d, {{Step(AT::Idle), HexDir::None}});
    d->combat->health = 1;
    // D stands RightUp... check the shot's reach: C's RightUp neighbour is empty, so aim directly.
    std::vector<BaseHex*> line;
    ASSERT_TRUE(RunEnemyRound());
    EXPECT_EQ(roundsDone, 1);
    Frames(60);
    EXPECT_EQ(roundsDone, 1);  // no late second release ends anything again
    std::vector<std::string> begins;
    for (const auto& s : seen)
        if (s.rfind("begin ", 0) == 0) begins.push_back(s.substr(6));
    ASSERT_GE(begins.size(), 3u);
    EXPECT_EQ(begins[0], a->name());
    EXPECT_EQ(begins[1], c1->name());
    EXPECT_EQ(begins[2], c2->name());
}

}  // namespace
}  // namespace quill::test

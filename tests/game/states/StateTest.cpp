// States on units: time points, durations and count-downs, the value states' change and undo,
// the bodies, the bond of a lock state, presentations, and the states that hold cards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "game/actions/Action.h"
#include "game/actions/ActionShow.h"
#include "game/actions/SklMethod.h"
#include "game/cards/Card.h"
#include "game/units/Combat.h"
#include "game/units/LockState.h"
#include "game/units/StandardState.h"
#include "game/units/UnitRelays.h"
#include "tests/game/enemies/EnemyTestSupport.h"

namespace quill::test {
namespace {

class States : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        UnitRelays::StateHoldCardToDeck = [this](const std::shared_ptr<Card>& c) { returned.push_back(c); };
    }
    static StandardState* Asset(const std::string& id) { return Resources::Load<StandardState>("State/" + id); }
    /// Applies a state as a cast does: the unit keeps a copy of its own.
    static StandardState* Give(FightUnit* holder, StandardState* state, IUnit* caster = nullptr) {
        holder->TakeState(nullptr, caster, state, HexDir::None, ZoneType::None);
        for (const auto& s : holder->stateList)
            if (s->ID == state->ID) return s.get();
        return nullptr;
    }
    static bool Holds(FightUnit* u, const std::string& id) {
        for (const auto& s : u->stateList)
            if (s->ID == id) return true;
        return false;
    }
    /// The round loop's turn start for states: the turn-begin point, the count-down, the settlement.
    void TurnStart() {
        UnitRelays::FireTimePoint(StateTimePoint::OnTurnBegin, nullptr);
        manager->CountWhenTurnBeginFinish();
        manager->Liquidation();
    }
    std::vector<std::shared_ptr<Card>> returned;
};

TEST_F(States, TurnStatesEndAtTheSecondTurnStartAndUseStatesAfterTheirLastUse) {
    TestBoard b({"P", "", "E"});
    PlayerControl* hero = MakeHero(b.Cell('P'));
    EnemyControl* foe = MakeEnemy("SandScorpion", "Intention/Pool/SandScorpion_Lv1", b.Cell('E'));
    // ST_Weak lasts two turns; applied during turn T.
    StandardState* weak = Give(hero, Asset("ST_Weak"));
    ASSERT_NE(weak, nullptr);
    EXPECT_NE(weak, Asset("ST_Weak"));  // an instance, never the template
    EXPECT_FLOAT_EQ(hero->combat->Attack(), -1);
    TurnStart();  // T + 1
    ASSERT_TRUE(Holds(hero, "ST_Weak"));
    EXPECT_EQ(hero->stateList[0]->count, 1);
    TurnStart();  // T + 2: counted down to 0 and settled
    EXPECT_FALSE(Holds(hero, "ST_Weak"));
    EXPECT_FLOAT_EQ(hero->combat->Attack(), 0);

    // ST_Focus: one use at OnAtkBefore, two more damage on the holder's next attack only.
    Give(hero, Asset("ST_Focus"));
    const Action punch = Step(ActionType::Melee, ZoneType::Single, 1, 1);
    hero->combat->SendAtk(hero, punch, b.Cell('P'), HexDir::Down);
    EXPECT_FLOAT_EQ(foe->combat->health, 8 - 3);
    EXPECT_TRUE(Holds(hero, "ST_Focus"));  // used up, but only the next settlement ends it
    manager->Liquidation();
    EXPECT_FALSE(Holds(hero, "ST_Focus"));
    hero->combat->SendAtk(hero, punch, b.Cell('P'), HexDir::Down);
    EXPECT_FLOAT_EQ(foe->combat->health, 8 - 3 - 1);
}

TEST_F(States, ActingStatesWorkOnTheValuesOfTheirTimePoint) {
    TestBoard b({"P", "", "E", "", "F"});
    PlayerControl* hero = MakeHero(b.Cell('P'));
    EnemyControl* e = MakeEnemy("SandScorpion", "Intention/Pool/SandScorpion_Lv1", b.Cell('E'));
    EnemyControl* f = MakeEnemy("SandScorpion", "Intention/Pool/SandScorpion_Lv1", b.Cell('F'));
    Give(e, Asset("ST_Slow"));
    Give(f, Asset("ST_Fortify"));
    struct Case {
        StateTimePoint point;
        IUnit* trigger;
        float in;
        float out;
        const char* what;
    };
    const Case cases[] = {
        {StateTimePoint::OnReadyToMove, e, 3, 1, "a slowed move of 3 goes 1 cell"},
        {StateTimePoint::OnReadyToMove, f, 3, 3, "only the holder's own moves are slowed"},
        {StateTimePoint::OnReadyToMove, hero, 3, 3, "the hero holds nothing"},
        {StateTimePoint::OnTakeDamageBefore, f, 4, 3, "fortified: one less damage"},
        {StateTimePoint::OnTakeDamageBefore, e, 4, 4, "not fortified"},
    };
    for (const Case& c : cases) {
        float v1 = c.in, v2 = 0;
        UnitRelays::FireTimePoint(c.point, c.trigger, nullptr, v1, v2);
        EXPECT_FLOAT_EQ(v1, c.out) << c.what;
    }
    // A use state counts its uses; a turn state does not count by acting.
    EXPECT_EQ(f->stateList[0]->count, 2);
    EXPECT_EQ(e->stateList[0]->count, 2);

    // ST_Poison is global, so it acts at the turn start, which has no trigger unit.
    Give(e, Asset("ST_Poison"));
    TurnStart();
    EXPECT_FLOAT_EQ(e->combat->health, 7);
    EXPECT_FLOAT_EQ(f->combat->health, 8);
}

TEST_F(States, ValueStatesChangeOnceAndUndoOnce) {
    TestBoard b({"P", "", "E"});
    PlayerControl* hero = MakeHero(b.Cell('P'));
    EnemyControl* other = MakeEnemy("SandScorpion", "Intention/Pool/SandScorpion_Lv1", b.Cell('E'));

    // Re-applying refreshes the count but adds the bonus only once.
    StandardState* strength = Give(hero, Asset("ST_Strength"));
    strength->count = 1;
    Give(hero, Asset("ST_Strength"));
    ASSERT_EQ(hero->stateList.size(), 1u);
    EXPECT_EQ(hero->stateList[0]->count, 3);
    EXPECT_FLOAT_EQ(hero->combat->Attack(), 1);
    // It loses a turn on each of the holder's own attacks, not on another's.
    UnitRelays::ReduceTriggerWhenTimepOint(StateTimePoint::OnAtkAfter, other);
    EXPECT_EQ(hero->stateList[0]->count, 3);
    for (int i = 0; i < 3; ++i) UnitRelays::ReduceTriggerWhenTimepOint(StateTimePoint::OnAtkAfter, hero);
    manager->Liquidation();
    EXPECT_FALSE(Holds(hero, "ST_Strength"));
    EXPECT_FLOAT_EQ(hero->combat->Attack(), 0);

    // A maximum raised by 4 on 10 of 10: 14 and 10; at the end 10 and 10, or 10 from 13.
    StandardState grow;
    grow.NewStandardState(*Asset("ST_Wither"));
    grow.ID = "Grow";
    grow.value1 = 4;
    for (float healthAtEnd : {10.0f, 13.0f}) {
        other->combat->maxHealth = other->combat->health = 10;
        other->combat->maxHealthChangeValue = 0;
        StandardState* g = Give(other, &grow);
        EXPECT_FLOAT_EQ(other->combat->MaxHealth(), 14);
        EXPECT_FLOAT_EQ(other->combat->health, 10);
        other->combat->health = healthAtEnd;
        g->count = 0;
        manager->Liquidation();
        EXPECT_FLOAT_EQ(other->combat->MaxHealth(), 10);
        EXPECT_FLOAT_EQ(other->combat->health, 10);
    }
}

TEST_F(States, DeathsDuringAWalkNeitherSkipTheLivingNorLetTheDeadAct) {
    //   A   B   C
    TestBoard b({"A   B   C"});
    EnemyControl* a = MakeEnemy("SandScorpion", "Intention/Pool/SandScorpion_Lv1", b.Cell('A'));
    EnemyControl* c = MakeEnemy("SandScorpion", "Intention/Pool/SandScorpion_Lv1", b.Cell('B'));
    EnemyControl* d = MakeEnemy("SandScorpion", "Intention/Pool/SandScorpion_Lv1", b.Cell('C'));
    // A dies of its poison at the turn start; its regeneration, listed after it, must not act
    // on the dead, and C and D, listed after A, still take their turn-start states.
    a->combat->health = 1;
    Give(a, Asset("ST_Poison"));
    Give(a, Asset("ST_Regen"));
    // Counted by use, so acting would show on its count.
    std::shared_ptr<StandardState> regenOfA = a->stateList[1];
    regenOfA->dType = DurationType::Count;
    regenOfA->count = 5;
    Give(c, Asset("ST_Regen"));
    Give(d, Asset("ST_Carrion"));  // heals whenever any unit dies
    c->combat->health = d->combat->health = 5;
    UnitRelays::FireTimePoint(StateTimePoint::OnTurnBegin, nullptr);
    EXPECT_TRUE(a->IsDead());
    EXPECT_FLOAT_EQ(a->combat->health, 0);
    EXPECT_TRUE(a->stateList.empty());
    EXPECT_TRUE(regenOfA->isDone);
    EXPECT_EQ(regenOfA->count, 5);
    EXPECT_FLOAT_EQ(c->combat->health, 7);
    EXPECT_FLOAT_EQ(d->combat->health, 7);  // A's death

    // A bomb that goes off as it ends kills its holder in the middle of the settlement: the
    // holder's other state ends once with it, its held card comes back once, and the walk over
    // the enemies goes on.
    c->combat->health = 3;
    d->combat->health = 4;
    StandardState* bomb = Give(c, Asset("ST_SandBomb"));
    StandardState* regen = nullptr;
    for (const auto& s : c->stateList)
        if (s->ID == "ST_Regen") regen = s.get();
    ASSERT_NE(regen, nullptr);
    auto card = std::make_shared<Card>();
    regen->saveCard = card;
    bomb->count = 0;
    d->stateList[0]->count = 0;
    manager->Liquidation();
    EXPECT_TRUE(c->IsDead());
    EXPECT_TRUE(c->stateList.empty());
    ASSERT_EQ(returned.size(), 1u);
    EXPECT_EQ(returned[0], card);
    EXPECT_FALSE(Holds(d, "ST_Carrion"));  // D, after C in the list, was settled too
    EXPECT_FLOAT_EQ(d->combat->health, 6);  // and healed by C's death first
}

TEST_F(States, AHeldCardComesBackOnceWhenItsHolderDies) {
    TestBoard b({"E"});
    EnemyControl* e = MakeEnemy("SandScorpion", "Intention/Pool/SandScorpion_Lv1", b.Cell('E'));
    StandardState cast;
    cast.NewStandardState(*Asset("ST_Weak"));
    auto card = std::make_shared<Card>();
    cast.saveCard = card;
    e->TakeState(nullptr, nullptr, &cast, HexDir::None, ZoneType::None);
    EXPECT_EQ(cast.saveCard, nullptr);  // the holder's own copy took it
    e->stateList[0]->count = 0;         // it would also have run out
    e->TakeDamage(nullptr, nullptr, 20, HexDir::None, ZoneType::None);
    manager->Liquidation();
    ASSERT_EQ(returned.size(), 1u);
    EXPECT_EQ(returned[0], card);
}

TEST_F(States, ALockActsBetweenCasterAndTakerWhereverTheyStand) {
    //   W   .   T
    TestBoard b({"W   .   T"});
    EnemyControl* caster = MakeEnemy("SandScorpion", "Intention/Pool/SandScorpion_Lv1", b.Cell('W'));
    EnemyControl* taker = MakeEnemy("SandScorpion", "Intention/Pool/SandScorpion_Lv1", b.Cell('T'));
    auto* chain = dynamic_cast<LockState*>(Asset("ST_SoulChain"));
    ASSERT_NE(chain, nullptr);
    auto* held = dynamic_cast<LockState*>(Give(taker, chain, caster));
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->Caster(), caster);
    EXPECT_EQ(held->Taker(), taker);
    // At the taker's round begin the taker is hurt by 2 (the second cell), whatever cell the
    // time point names, and the lock does not count down by acting.
    UnitRelays::FireTimePoint(StateTimePoint::OnRoundBegin, taker, b.Cell('.'));
    EXPECT_FLOAT_EQ(taker->combat->health, 6);
    EXPECT_FLOAT_EQ(caster->combat->health, 8);
    EXPECT_EQ(held->count, 3);
    // Once the caster is gone the bond does nothing.
    DestroyImmediate(caster->gameObject());
    UnitRelays::FireTimePoint(StateTimePoint::OnRoundBegin, taker);
    EXPECT_FLOAT_EQ(taker->combat->health, 6);
}

TEST_F(States, PresentationsLastAsLongAsTheState) {
    TestBoard b({"P"});
    PlayerControl* hero = MakeHero(b.Cell('P'));
    auto* tpl = Resources::Load<Template>("Prefabs/Ouline/PlayerOutline");  // any plain template will do
    ActionShow show;
    show.showPrefab = tpl;
    StandardState s;
    s.NewStandardState(*Asset("ST_Weak"));
    s.Reserve1 = &show;
    StandardState* held = Give(hero, &s);
    ASSERT_NE(held, nullptr);
    Ref<GameObject> shown = held->showGo1;
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->transform()->parent(), hero->combat->transform());
    EXPECT_EQ(CountLog("虚弱:攻击-1,持续2轮  PlayerOutline"), 1);
    held->count = 0;
    manager->Liquidation();
    Frames(1);
    EXPECT_FALSE(shown);
    EXPECT_EQ(CountLog("Reserve1  PlayerOutline(Clone)"), 1);
}

TEST_F(States, ACastGivesEveryUnitItReachesACopyOfItsOwn) {
    // .   A   .
    //   S   .       S casts ST_Weak around itself: A and B each keep their own copy
    // .   B   .
    TestBoard b({".   A   .", "  S   .", ".   B   ."});
    EnemyControl* s = MakeEnemy("TideShaman", "Intention/Pool/TideShaman_Lv1", b.Cell('S'));
    EnemyControl* a = MakeEnemy("SandScorpion", "Intention/Pool/SandScorpion_Lv1", b.Cell('A'));
    EnemyControl* c = MakeEnemy("SandScorpion", "Intention/Pool/SandScorpion_Lv1", b.Cell('B'));
    Action cast = Step(ActionType::CastState, ZoneType::Circle, 1);
    cast.state = Asset("ST_Weak");
    s->currActions = {std::make_shared<Action>(cast)};
    s->currActions[0]->dir = HexDir::Up;
    int released = 0;
    s->OnEnterRound(FunctionParams{[&](const ParamList&) { ++released; }});
    ASSERT_TRUE(RunUntil([&] { return released > 0; }, 600));
    ASSERT_EQ(a->stateList.size(), 1u);
    ASSERT_EQ(c->stateList.size(), 1u);
    EXPECT_NE(a->stateList[0], c->stateList[0]);
    EXPECT_FLOAT_EQ(a->combat->Attack(), 0);
    EXPECT_FLOAT_EQ(c->combat->Attack(), 0);
    a->stateList[0]->count = 0;
    manager->Liquidation();
    EXPECT_FLOAT_EQ(a->combat->Attack(), 1);
    EXPECT_FLOAT_EQ(c->combat->Attack(), 0);
    EXPECT_EQ(c->stateList[0]->count, 2);
    EXPECT_TRUE(s->stateList.empty());
}

}  // namespace
}  // namespace quill::test

// Health, shield and the time points around damage and death.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/ContentReader.h"
#include "engine/core/Transform.h"
#include "game/actions/DefMethod.h"
#include "tests/game/units/HeroTestSupport.h"

namespace quill::test {
namespace {

// Tests how Combat changes health, maximum, attack and shield, and what it reports along the way.
// Units are made with small numbers, on the cells of a short column or on no cell, and are then
// hit, healed or killed. The results are read from the combat fields, from callbacks and from the
// time points that the base fixture records in fired. Setting onPoint lets a test change damage or
// health at a time point, as a state would. Tests that look at a second hit clear the record
// first.
class CombatTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        // One column with u above o and d below it, so an attacker on u stands in the direction Up
        // from o and one on d in the direction Down.
        board = std::make_unique<TestBoard>(std::vector<std::string>{
            "u",
            " ",
            "o",
            " ",
            "d",
        });
    }
    std::unique_ptr<TestBoard> board;
};

TEST_F(CombatTest, LethalHitFiresEveryPointAndDiesOnce) {
    // Health 2 against a hit of 3 ends at -1, which shows that the whole damage is taken off even
    // past zero.
    FightUnit* unit = MakeUnit(board->Cell('o'), "Enemy", 2);
    FightUnit* attacker = MakeUnit(board->Cell('u'), "Player");
    Combat* c = unit->combat;
    std::vector<float> changes;
    c->afterTakeDamageCallBack.Add([&](GameObject*, GameObject*, IUnit*, float d) { changes.push_back(d); });
    int deaths = 0;
    GameObject* killer = nullptr;
    c->deadCallBack.Add([&](GameObject*, GameObject* k) {
        ++deaths;
        killer = k;
    });

    c->TakeDamage(attacker->gameObject(), attacker, 3, HexDir::Up, ZoneType::Single);
    EXPECT_FLOAT_EQ(c->health, -1);  // no rounding, no floor
    // The callback gets the change in health with its sign, so a hit of 3 arrives as -3.
    EXPECT_EQ(changes, std::vector<float>{-3});
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(killer, attacker->gameObject());
    EXPECT_TRUE(unit->isDead);
    ASSERT_EQ(signedDead.size(), 1u);
    EXPECT_EQ(signedDead[0], static_cast<IUnit*>(unit));

    std::vector<StateTimePoint> order;
    // Reduces the records to their time points, so the order can be compared as a whole.
    for (const auto& f : fired) order.push_back(f.point);
    EXPECT_EQ(order, (std::vector<StateTimePoint>{
                         StateTimePoint::OnTakeDamageBefore, StateTimePoint::OnTakeDamageAfter,
                         StateTimePoint::OnDeadBefore, StateTimePoint::OnDeadAfter}));
    for (const auto& f : fired) {
        EXPECT_EQ(f.unit, static_cast<IUnit*>(unit));
        EXPECT_EQ(f.cell, board->Cell('u')) << "the attacker's cell is the target cell";
        EXPECT_FLOAT_EQ(f.value1, 3);
    }
    EXPECT_FLOAT_EQ(fired[0].value2, 2) << "value 2 is the health before the hit";

    fired.clear();
    c->TakeDamage(attacker->gameObject(), attacker, 3, HexDir::Up, ZoneType::Single);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(fired.empty()) << "the dead take no damage";
    EXPECT_FLOAT_EQ(c->health, -1);
}

// A unit's numbers are shown rounded to whole numbers and grow with the stage: one past what
// those hold is named with its file and field, and the unit keeps the default.
TEST_F(CombatTest, TheReaderNamesNumbersPastWhatABattleHoldsAndKeepsTheDefault) {
    // Each text sets one field to a number out of its range: too large, or negative where that is
    // not allowed.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"health": 1e38})", "health"},     {R"({"maxHealth": -1})", "maxHealth"},
        {R"({"attack": 1e38})", "attack"},     {R"({"defense": 100000})", "defense"},
        {R"({"moveStep": 2000000000})", "moveStep"}, {R"({"moveStep": -1})", "moveStep"},
    };
    for (const auto& [text, field] : cases) {
        SCOPED_TRACE(text);
        const nlohmann::json j = nlohmann::json::parse(text);
        // A new context for each case keeps the problem count at one and gives the file name that
        // the message has to contain.
        auto ctx = std::make_shared<ContentContext>();
        ctx->file = "Prefabs/Enemy/Bad.json";
        auto* c = GameObject::Create("Unit")->AddComponent<Combat>();
        // An untouched Combat supplies the expected values, so the test holds no copy of the
        // default numbers.
        const Combat defaults;
        logLines.clear();
        // The last argument is the path of this object within the file; the reader adds the field
        // name to it, as in "object.components[1].health".
        c->Deserialize(ContentReader(&j, ctx, "object.components[1]"));
        EXPECT_EQ(ctx->problems, 1);
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find("Prefabs/Enemy/Bad.json: field \"object.components[1]." + std::string(field) + "\""),
                  std::string::npos)
            << logLines[0];
        // All five numbers are compared, so a bad field may not disturb its neighbours either. The
        // step count is cast to float to fit in the same vector.
        EXPECT_EQ((std::vector<float>{c->health, c->maxHealth, c->attack, c->defense, static_cast<float>(c->moveStep)}),
                  (std::vector<float>{defaults.health, defaults.maxHealth, defaults.attack, defaults.defense,
                                      static_cast<float>(defaults.moveStep)}));
    }
}

TEST_F(CombatTest, StatesChangeTheHitAndMaySaveTheUnit) {
    FightUnit* unit = MakeUnit(board->Cell('o'), "Enemy", 2);
    Combat* c = unit->combat;
    int deaths = 0;
    c->deadCallBack.Add([&](GameObject*, GameObject*) { ++deaths; });
    // Damage and health come by reference, so what is written here is what Combat goes on with.
    onPoint = [](FiredPoint& f, float& damage, float& health) {
        if (f.point == StateTimePoint::OnTakeDamageBefore) damage *= 2;  // a weakness
        if (f.point == StateTimePoint::OnDeadBefore) health = 1;         // a last stand
    };
    // The 1.5 is doubled to 3 and takes health from 2 to -1. The hook then sets it to 1 at
    // OnDeadBefore, and as health is above zero again the death is called off before its callback
    // and OnDeadAfter.
    c->TakeDamage(nullptr, nullptr, 1.5f, HexDir::None, ZoneType::None);
    EXPECT_FLOAT_EQ(c->health, 1);
    EXPECT_EQ(deaths, 0);
    EXPECT_FALSE(unit->isDead);
    EXPECT_TRUE(Fired(StateTimePoint::OnDeadAfter).empty());
    // The time point after the hit carries the changed damage of 3, not the 1.5 passed in.
    EXPECT_FLOAT_EQ(Fired(StateTimePoint::OnTakeDamageAfter).at(0).value1, 3);
    EXPECT_EQ(Fired(StateTimePoint::OnTakeDamageBefore).at(0).cell, nullptr) << "no attacker unit, no cell";
}

TEST_F(CombatTest, HealIsCappedAndReportsWholeGaps) {
    struct Case {
        float health, heal, expectHealth, expectShown;
        bool raised;
    };
    // Columns are health, heal, expected health, reported amount and whether a report comes. When
    // the heal passes the maximum of 10 the report is the gap cut to a whole number: 8 + 5 stops
    // at 10 and reports 2. A heal that fits is reported as it is: 4 + 1.5 reports 1.5.
    const Case cases[] = {
        {8, 5, 10, 2, true},  {9.5f, 5, 10, 0, true},  // the gap of 0.5 truncates to 0
        {10, 5, 10, 0, true}, {4, 1.5f, 5.5f, 1.5f, true}, {0, 5, 0, 0, false},  // the dead are not healed
    };
    for (const Case& k : cases) {
        FightUnit* unit = MakeUnit(nullptr, "Enemy", 10);
        Combat* c = unit->combat;
        c->health = k.health;
        // A value that no report in the table uses, so it still being there means the callback did
        // not run.
        float shown = -1;
        bool flag = false;
        c->afterTakeHealCallBack.Add([&](GameObject*, GameObject*, IUnit*, float a, bool f) {
            shown = a;
            flag = f;
        });
        c->TakeHeal(nullptr, nullptr, k.heal, HexDir::None, ZoneType::None);
        EXPECT_FLOAT_EQ(c->health, k.expectHealth) << "health " << k.health << " heal " << k.heal;
        if (k.raised) {
            EXPECT_FLOAT_EQ(shown, k.expectShown) << "health " << k.health << " heal " << k.heal;
            EXPECT_TRUE(flag);
        } else {
            EXPECT_EQ(shown, -1) << "no heal report for the dead";
        }
    }
}

TEST_F(CombatTest, MaximumAndAttackChangesKeepTheBase) {
    FightUnit* unit = MakeUnit(nullptr, "Enemy", 10, 1);
    Combat* c = unit->combat;
    // The argument is a change, not a new maximum: 10 - 4 = 6, and health above the new maximum is
    // cut down to it.
    c->MaxHealthSet(-4);
    EXPECT_FLOAT_EQ(c->MaxHealth(), 6);
    EXPECT_FLOAT_EQ(c->health, 6);
    c->MaxHealthSet(4);
    EXPECT_FLOAT_EQ(c->MaxHealth(), 10);
    EXPECT_FLOAT_EQ(c->health, 6) << "raising the maximum does not heal";
    // The maximum in effect stops at 1 however large the reduction, while the base of 10 stays as
    // it was.
    c->MaxHealthSet(-50);
    EXPECT_FLOAT_EQ(c->MaxHealth(), 1);
    EXPECT_FLOAT_EQ(c->MaxHealCalculate(), 10);

    // Unlike MaxHealthSet this takes the value wanted: the base of 1 stays and the difference of 2
    // is stored beside it.
    c->SetAttack(3);
    EXPECT_FLOAT_EQ(c->attackChangeValue, 2);
    EXPECT_FLOAT_EQ(c->attack, 1);
    EXPECT_FLOAT_EQ(c->Attack(), 3);
}

TEST_F(CombatTest, SuddenDeathHasNoTimePointsAndNoKiller) {
    FightUnit* unit = MakeUnit(board->Cell('o'), "Enemy", 5);
    int deaths = 0;
    // Starts as a real object, so the null check below passes only if the callback handed over
    // null.
    GameObject* killer = unit->gameObject();
    unit->combat->deadCallBack.Add([&](GameObject*, GameObject* k) {
        ++deaths;
        killer = k;
    });
    unit->combat->Dead();
    // The second call must not report the death again.
    unit->combat->Dead();
    EXPECT_FLOAT_EQ(unit->combat->health, 0);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(killer, nullptr);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(unit->isDead);
    EXPECT_EQ(unit->bloodText, "0");
}

TEST_F(CombatTest, ShieldGuardsTheSidesItWasRaisedTowards) {
    DefMethod def;
    FightUnit* unit = MakeUnit(board->Cell('o'), "Player", 20, 0, 1);
    FightUnit* front = MakeUnit(board->Cell('u'), "Enemy");
    FightUnit* below = MakeUnit(board->Cell('d'), "Enemy");
    // The unit's own defense of 1 is added to the action's 4. The same happens for each action, so
    // the two raised further down give (1 + 2) + (1 + 3) = 7.
    unit->SetDefenseAction(&def, HexDir::Up, 4);  // shield 1 + 4
    EXPECT_FLOAT_EQ(unit->combat->defenseValue, 5);
    unit->RefreshHeal();
    EXPECT_EQ(unit->bloodText, "20<color=#00ffff>+5</color>");

    // The shield takes the whole hit: 5 - 3 leaves 2, and health stays at 20.
    unit->TakeDamage(nullptr, front, 3, HexDir::Up, ZoneType::Single);
    EXPECT_FLOAT_EQ(unit->combat->health, 20);
    EXPECT_FLOAT_EQ(unit->combat->defenseValue, 2);
    unit->TakeDamage(nullptr, below, 4, HexDir::Down, ZoneType::Single);
    EXPECT_FLOAT_EQ(unit->combat->health, 16) << "a hit from behind is not guarded";
    EXPECT_FLOAT_EQ(unit->combat->defenseValue, 2);
    // The 2 left in the shield are used up first and the other 2 of the hit go to health: 16 - 2 =
    // 14.
    unit->TakeDamage(nullptr, front, 4, HexDir::Up, ZoneType::Single);
    EXPECT_FLOAT_EQ(unit->combat->health, 14);
    EXPECT_FLOAT_EQ(unit->combat->defenseValue, 0);
    unit->TakeDamage(nullptr, nullptr, 1, HexDir::Up, ZoneType::Single);
    EXPECT_FLOAT_EQ(unit->combat->health, 13) << "no attacker unit, no shield";

    // A second action guards its side too; the shields add up.
    unit->ResetDefense();
    // Starts after a reset, so neither the old shield nor its guarded side counts here.
    unit->SetDefenseAction(&def, HexDir::Up, 2);
    unit->SetDefenseAction(&def, HexDir::Down, 3);
    EXPECT_FLOAT_EQ(unit->combat->defenseValue, 7);
    // Both actions feed one amount, so a hit from below draws on all of it: 7 - 4 = 3.
    unit->TakeDamage(nullptr, below, 4, HexDir::Down, ZoneType::Single);
    EXPECT_FLOAT_EQ(unit->combat->health, 13);
    EXPECT_FLOAT_EQ(unit->combat->defenseValue, 3);
}

TEST_F(CombatTest, BearingOnAWindowBorderCountsForBothSides) {
    DefMethod def;
    for (HexDir guarded : {HexDir::Up, HexDir::RightUp, HexDir::LeftUp}) {
        FightUnit* unit = MakeUnit(board->Cell('o'), "Player", 20, 0, 0);
        FightUnit* other = MakeUnit(nullptr, "Enemy");
        const Vector3 at = unit->transform()->position();
        const float rad = 30.0f * Mathf::Deg2Rad;
        // Puts the attacker 3 units away at a bearing of 30 degrees from the z axis towards x,
        // which is the border between the Up and RightUp sides.
        other->transform()->SetPosition(at + Vector3{std::sin(rad), 0, std::cos(rad)} * 3);
        unit->SetDefenseAction(&def, guarded, 10);
        // The direction passed is None, so the side has to come from where the two units stand.
        // Guarding Up or RightUp stops the hit and health stays at 20; guarding LeftUp does not,
        // and 20 - 4 = 16.
        unit->TakeDamage(nullptr, other, 4, HexDir::None, ZoneType::Single);
        const float expected = guarded == HexDir::LeftUp ? 16 : 20;
        EXPECT_FLOAT_EQ(unit->combat->health, expected) << ToString(guarded);
        unit->combat->thisUnit = nullptr;
        // Both units are removed at once, as the next turn of the loop places a new unit on the
        // same cell.
        DestroyImmediate(unit->gameObject());
        DestroyImmediate(other->gameObject());
    }
}

}  // namespace
}  // namespace quill::test

/*
 * Keeps one unit's health and passes its attacks on to an attack method. The overloads taking an
 * action unpack it and end in the overload taking a method, which does the null check. Incoming
 * damage runs in a fixed order: time point, defence, subtraction, damage callback, second time
 * point, then the death check. TakeDamage and Dead both finish through RaiseDead, which empties
 * the dead callback so one death is announced once.
 */
#include "game/units/Combat.h"

#include <algorithm>
#include <string>

#include "engine/assets/ContentReader.h"
#include "engine/core/GameObject.h"
#include "game/actions/Action.h"
#include "game/actions/AtkMethod.h"
#include "game/actions/DefMethod.h"
#include "game/cards/HalfAreaAction.h"
#include "game/foundations/Debuger.h"
#include "game/units/IUnit.h"
#include "game/units/UnitRelays.h"

// With a base of 10 and a change of -15 the sum is -5, so the result is 1. The stored change stays
// -15, so a later +15 brings the maximum back to 10.
float Combat::MaxHealth() const {
    return std::max(maxHealth + maxHealthChangeValue, 1.0f);
}

// The argument is added to the running change and is not a new maximum: two calls with 5 raise it
// by 10.
void Combat::MaxHealthSet(float changeValue) {
    maxHealthChangeValue += changeValue;
    if (health > MaxHealth()) health = MaxHealth();
}

HexList Combat::SendAtk(IUnit* attacker, const HalfAreaAction& atkAction, BaseHex* selfBase, HexDir dir) {
    // The cast gives null for a method that is not an attack; the overload taking a method logs
    // that and returns an empty list.
    return SendAtk(attacker, dynamic_cast<AtkMethod*>(atkAction.method), atkAction.value1, atkAction.Distance,
                   selfBase, dir, atkAction.zoneType);
}

HexList Combat::SendAtk(IUnit* attacker, const Action& atkAction, BaseHex* selfBase, HexDir dir) {
    return SendAtk(attacker, dynamic_cast<AtkMethod*>(atkAction.method), atkAction.value1, atkAction.Distance,
                   selfBase, dir, atkAction.zoneType);
}

HexList Combat::SendAtk(IUnit* attacker, AtkMethod* method, float multiple, int distance, BaseHex* selfBase,
                        HexDir dir, ZoneType zType) {
    if (!method) {
        Debuger::LogError("攻击动作没有攻击方法");
        return {};
    }
    return method->SendAtk(gameObject(), attacker, this, multiple, distance, selfBase, dir, zType);
}

HexList Combat::SendGiantAtk(IUnit* attacker, const Action& atkAction, const HexList& selfBaseArray,
                             HexDir dir, HexDir headType) {
    return SendGiantAtk(attacker, dynamic_cast<AtkMethod*>(atkAction.method), atkAction.value1,
                        atkAction.Distance, selfBaseArray, dir, headType, atkAction.zoneType);
}

HexList Combat::SendGiantAtk(IUnit* attacker, AtkMethod* method, float multiple, int distance,
                             const HexList& selfBaseArray, HexDir dir, HexDir headType, ZoneType zType) {
    if (!method) {
        Debuger::LogError("攻击动作没有攻击方法");
        return {};
    }
    return method->SendGiantAtk(gameObject(), attacker, this, multiple, distance, selfBaseArray, dir,
                                headType, zType);
}

void Combat::TakeDamage(quill::GameObject* attacker, IUnit* attackerUnit, float damage, HexDir targetDir,
                        ZoneType zType) {
    if (health <= 0) return;
    BaseHex* attackerBase = attackerUnit ? attackerUnit->GetStandHex() : nullptr;
    // States may change the damage and this unit's health itself.
    UnitRelays::FireTimePoint(StateTimePoint::OnTakeDamageBefore, thisUnit, attackerBase, damage, health);
    // Defence comes after the states, so it works on the damage as they left it.
    if (currDefMethod)
        currDefMethod->WhenTakeAtk(attackerUnit, thisUnit, damage, targetDir, zType, defesnseDir,
                                   defenseValue);
    // Not clamped at zero: health 3 minus damage 5 leaves -2, which is why the death tests use <=
    // 0.
    health -= damage;
    // Listeners run before the death check, so they may see health at or below zero.
    afterTakeDamageCallBack(gameObject(), attacker, attackerUnit, -damage);
    UnitRelays::FireTimePoint(StateTimePoint::OnTakeDamageAfter, thisUnit, attackerBase, damage, health);
    if (health <= 0)
        UnitRelays::FireTimePoint(StateTimePoint::OnDeadBefore, thisUnit, attackerBase, damage, health);
    // A state at OnDeadBefore may have saved the unit.
    if (health <= 0 && !deadCallBack.Empty()) {
        RaiseDead(attacker);
        UnitRelays::FireTimePoint(StateTimePoint::OnDeadAfter, thisUnit, attackerBase, damage, health);
    }
}

void Combat::TakeHeal(quill::GameObject* attacker, IUnit* theUnit, float heal, HexDir, ZoneType) {
    if (health <= 0) return;
    const float max = MaxHealth();
    const float old = health;
    health = std::min(health + heal, max);
    if (afterTakeHealCallBack.Empty()) return;
    // The amount shown is whole points, not the exact gain: with maximum 10, health 7.5 and heal
    // 5, health rises by 2.5 but min(5, 2) = 2 is reported.
    float amount = 0;
    if (static_cast<int>(max) != static_cast<int>(old))
        amount = std::min(heal, static_cast<float>(static_cast<int>(max - old)));
    afterTakeHealCallBack(gameObject(), attacker, theUnit, amount, true);
}

void Combat::Dead() {
    // Zeroed before the callback, so a listener that deals damage here meets the early return in
    // TakeDamage.
    health = 0;
    if (!deadCallBack.Empty()) RaiseDead(nullptr);
}

void Combat::RaiseDead(quill::GameObject* killer) {
    // Cleared before it is raised: the unit dies once, even if a listener hurts it again.
    auto callBack = deadCallBack;
    deadCallBack.Clear();
    callBack(gameObject(), killer);
}

namespace {
// Shown as whole numbers and multiplied by a stage's growth, so kept well inside what those hold.
constexpr int kMaxStat = 99999;
constexpr int kMaxMoveStep = 99;

float Stat(const quill::ContentReader& r, const char* key, float def) {
    const float v = r.GetFloat(key, def);
    // NaN fails both comparisons, so it is reported and replaced by the default too.
    if (v >= 0 && v <= static_cast<float>(kMaxStat)) return v;
    r.Problem(key, r.Shown(key), "a number from 0 to " + std::to_string(kMaxStat));
    return def;
}
}  // namespace

void Combat::Deserialize(const quill::ContentReader& r) {
    // The current field value is passed as the default, so a refused number leaves the field as it
    // was.
    health = Stat(r, "health", health);
    maxHealth = Stat(r, "maxHealth", maxHealth);
    const int step = r.GetInt("moveStep", moveStep);
    if (step >= 0 && step <= kMaxMoveStep) moveStep = step;
    else r.Problem("moveStep", std::to_string(step), "0 to " + std::to_string(kMaxMoveStep) + " cells");
    attack = Stat(r, "attack", attack);
    defense = Stat(r, "defense", defense);
}

#pragma once
// The fighting numbers of one unit, and the one place where damage and healing change health.
// Sits on the unit's scene object beside the unit behaviour, which links itself in as thisUnit.
#include <set>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "game/actions/ActionMethod.h"
#include "game/foundations/Enums.h"

class Action;
class AtkMethod;
class DefMethod;
class HalfAreaAction;
class IUnit;
namespace quill {
class GameObject;
}

class Combat : public quill::Component {
public:
    float health = 10;
    float maxHealth = 10;
    int moveStep = 2;
    float attack = 1;
    float defense = 1;  // shield added by every defense action
    HexDir currDir = HexDir::None;
    std::set<HexDir> defesnseDir;  // sides guarded this round
    float defenseValue = 0;        // shield points left this round
    DefMethod* currDefMethod = nullptr;
    IUnit* thisUnit = nullptr;
    float attackChangeValue = 0;
    float maxHealthChangeValue = 0;

    /// (this unit's object, healer's object, healer unit, amount shown, always true).
    quill::Delegate<void(quill::GameObject*, quill::GameObject*, IUnit*, float, bool)> afterTakeHealCallBack;
    /// (this unit's object, attacker's object, attacker unit, health change: the damage negated).
    quill::Delegate<void(quill::GameObject*, quill::GameObject*, IUnit*, float)> afterTakeDamageCallBack;
    /// (this unit's object, killer's object or null). Raised once: it is cleared when raised.
    quill::Delegate<void(quill::GameObject*, quill::GameObject*)> deadCallBack;

    float Health() const { return health; }
    void SetHealth(float v) { health = v; }
    /// Never below 1.
    float MaxHealth() const;
    float MaxHealCalculate() const { return maxHealth; }
    int MoveStep() const { return moveStep; }
    void SetMoveStep(int v) { moveStep = v; }
    float Attack() const { return attack + attackChangeValue; }
    /// Stores the difference to the base attack; the base never changes.
    void SetAttack(float v) { attackChangeValue = v - attack; }

    bool IsDead() const { return health <= 0; }
    /// Raising the maximum does not heal; lowering it cuts health down to it.
    virtual void MaxHealthSet(float changeValue);

    virtual HexList SendAtk(IUnit* attacker, const HalfAreaAction& atkAction, BaseHex* selfBase, HexDir dir);
    virtual HexList SendAtk(IUnit* attacker, const Action& atkAction, BaseHex* selfBase, HexDir dir);
    virtual HexList SendAtk(IUnit* attacker, AtkMethod* method, float multiple, int distance,
                            BaseHex* selfBase, HexDir dir, ZoneType zType);
    virtual HexList SendGiantAtk(IUnit* attacker, const Action& atkAction, const HexList& selfBaseArray,
                                 HexDir dir, HexDir headType);
    virtual HexList SendGiantAtk(IUnit* attacker, AtkMethod* method, float multiple, int distance,
                                 const HexList& selfBaseArray, HexDir dir, HexDir headType, ZoneType zType);

    virtual void TakeDamage(quill::GameObject* attacker, IUnit* attackerUnit, float damage, HexDir targetDir,
                            ZoneType zType);
    virtual void TakeHeal(quill::GameObject* attacker, IUnit* theUnit, float heal, HexDir targetDir,
                          ZoneType zType);
    /// Dies at once (sea, off the board): no time points, the dead callback without a killer.
    virtual void Dead();

    const char* TypeName() const override { return "Combat"; }
    void Deserialize(const quill::ContentReader& r) override;

private:
    void RaiseDead(quill::GameObject* killer);
};

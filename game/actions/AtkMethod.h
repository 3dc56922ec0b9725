#pragma once
// Carries an attack out: collects the cells of its shape, computes the damage once for the
// whole attack between the attacker's two attack time points, and hands each cell the damage.
#include "game/actions/ActionMethod.h"
#include "game/actions/AreaShape.h"
#include "game/foundations/Enums.h"

class Combat;
class IUnit;
namespace quill {
class GameObject;
}

class AtkMethod : public ActionMethod {
public:
    /// Everything one attack was sent with.
    struct AtkContext {
        quill::GameObject* attacker = nullptr;
        IUnit* theUnit = nullptr;
        Combat* atkCombat = nullptr;
        float damage = 0;  // the action's value1; the attacker's Attack is added
        int distance = 0;
        BaseHex* selfBase = nullptr;
        const HexList* selfBaseArray = nullptr;  // giants only
        HexDir dir = HexDir::None;
        HexDir hexType = HexDir::None;  // a giant's head type
        ZoneType zType = ZoneType::None;
    };

    /// The cells the attack targeted. The list is this asset's own and the next attack through
    /// it overwrites it.
    virtual const HexList& SendAtk(quill::GameObject* attacker, IUnit* theUnit, Combat* atkCombat,
                                   float damage, int distance, BaseHex* selfBase, HexDir dir, ZoneType zType);
    virtual const HexList& SendGiantAtk(quill::GameObject* attacker, IUnit* theUnit, Combat* atkCombat,
                                        float damage, int distance, const HexList& selfBaseArray, HexDir dir,
                                        HexDir hexType, ZoneType zType);
    virtual void SingeAtk(const AtkContext& c);
    virtual void SweepAtk(const AtkContext& c);
    virtual void ImpaleAtk(const AtkContext& c);
    virtual void LineAtk(const AtkContext& c);
    virtual void RadiateAtk(const AtkContext& c);
    virtual void FlankAtk(const AtkContext& c);
    virtual void TrapezoidAtk(const AtkContext& c);
    virtual void AroundAtk(const AtkContext& c);
    virtual void AnnulusAtk(const AtkContext& c);
    virtual void CircleAtk(const AtkContext& c);
    virtual void SolidCircleAtk(const AtkContext& c);

    /// One cell takes the damage (a missing cell is skipped).
    static void TakeDamage(quill::GameObject* attacker, IUnit* theUnit, float damage, BaseHex* hex,
                           HexDir targetDir, ZoneType zType);

    const char* TypeName() const override { return "AtkMethod"; }

protected:
    /// The frame every shape shares: time points around one damage value for every hit.
    void Strike(const AtkContext& c, const AreaShape::Result& shape, bool tint);
    HexList tempList;
};

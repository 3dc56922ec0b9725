#pragma once
// Carries a heal out over an area shape: the heal value is computed once between the caster's
// two heal time points and every cell of the shape takes it.
#include "game/actions/ActionMethod.h"
#include "game/actions/AreaShape.h"
#include "game/foundations/Enums.h"

class Combat;
class IUnit;
namespace quill {
class GameObject;
}

class HealMethod : public ActionMethod {
public:
    struct HealContext {
        quill::GameObject* caster = nullptr;
        IUnit* theUnit = nullptr;
        Combat* healCombat = nullptr;
        float multiple = 0;  // the action's value1; the caster's Attack is added
        int distance = 0;
        BaseHex* selfBase = nullptr;
        HexDir dir = HexDir::None;
        ZoneType zType = ZoneType::None;
    };

    /// The cells the heal reached; this asset's own list, overwritten by the next heal.
    virtual const HexList& SendHeal(quill::GameObject* caster, IUnit* theUnit, Combat* healCombat,
                                    float multiple, int distance, BaseHex* selfBase, HexDir dir,
                                    ZoneType zType);
    virtual const HexList& SendGiantHeal(quill::GameObject* caster, IUnit* theUnit, Combat* healCombat,
                                         float multiple, int distance, const HexList& selfBaseArray,
                                         HexDir dir, HexDir hexType, ZoneType zType);
    virtual void SelfHeal(const HealContext& c);
    virtual void SingeHeal(const HealContext& c);
    virtual void SweepHeal(const HealContext& c);
    virtual void ImpaleHeal(const HealContext& c);
    /// Heals the first fight target along the line, as the line attack hits it.
    virtual void LineHeal(const HealContext& c);
    virtual void RadiateHeal(const HealContext& c);
    virtual void FlankHeal(const HealContext& c);
    virtual void AnnulusHeal(const HealContext& c);
    virtual void CircleHeal(const HealContext& c);
    virtual void SolidCircleHeal(const HealContext& c);

    static void TakeHeal(quill::GameObject* caster, IUnit* theUnit, float heal, BaseHex* hex,
                         HexDir targetDir, ZoneType zType);

    const char* TypeName() const override { return "HealMethod"; }

protected:
    void Mend(const HealContext& c, const AreaShape::Result& shape);
    HexList tempList;
};

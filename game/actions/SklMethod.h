/*
 * Turns a skill into effects on board cells, with virtual steps that a subclass can replace one by
 * one. A cast flows from SendState or SendGiantState through an SklContext to one shape step and
 * on to Cast, while pushes and pick-ups run through PushSkill and PickUpSkill. The lists returned
 * are references to one member of the object, so they hold only until the next call refills it.
 */
#pragma once
// Skills: pushes and pulls, casting a state over an area shape, picking up items at a distance.
#include "game/actions/ActionMethod.h"
#include "game/actions/AreaShape.h"
#include "game/foundations/Callbacks.h"
#include "game/foundations/Enums.h"

class Combat;
class IUnit;
class StandardState;
namespace quill {
class GameObject;
}

class SklMethod : public ActionMethod {
public:
    // Carries the arguments of one cast, so that the shape steps share a signature. It holds plain
    // pointers, owns nothing and must not outlive the call that built it.
    struct SklContext {
        quill::GameObject* caster = nullptr;
        IUnit* theUnit = nullptr;
        StandardState* theState = nullptr;
        int distance = 0;
        // Null in the context that SendGiantState builds, where selfBaseArray gives the start
        // cells instead.
        BaseHex* selfBase = nullptr;
        const HexList* selfBaseArray = nullptr;  // giants only
        HexDir dir = HexDir::None;
        // Only TrapezoidState reads this; SendState leaves it at None.
        HexDir hexType = HexDir::None;
        ZoneType zType = ZoneType::None;
    };

    /// `value2` 11 pulls (the push goes the other way); `finalCallBack` runs exactly once, when
    /// the pushed unit has come to rest or at once when nothing is pushed.
    virtual const HexList& SendPush(quill::GameObject* caster, IUnit* theUnit, Combat* atkCombat,
                                    float value1, float value2, int distance, BaseHex* selfBase,
                                    ActionType acType, HexDir dir, ZoneType zType,
                                    FunctionParams finalCallBack);
    // With dir None, Trapezoid and Semicircle cast nothing and the list comes back empty.
    virtual const HexList& SendGiantState(quill::GameObject* attacker, IUnit* theUnit,
                                          StandardState* theState, int distance, const HexList& selfBaseArray,
                                          HexDir dir, HexDir hexType, ZoneType zType);
    /// Each unit reached keeps a copy of `theState` of its own.
    virtual const HexList& SendState(quill::GameObject* caster, IUnit* casterUnit, StandardState* theState,
                                     int distance, BaseHex* selfBase, HexDir dir, ZoneType zType);
    // Zones other than Single, Line and Circle pick up nothing and return an empty list.
    virtual const HexList& SendPickUp(quill::GameObject* caster, IUnit* theUnit, int distance,
                                      BaseHex* selfBase, HexDir dir, ZoneType zType);
    // An override must run finalCallBack or hand it on along every path, because SendPush does not
    // call it itself.
    virtual void PushSkill(quill::GameObject* caster, IUnit* theUnit, float value1, float value2,
                           int distance, BaseHex* selfBase, HexDir dir, ZoneType zType,
                           FunctionParams finalCallBack);
    virtual void SingeState(const SklContext& c);
    virtual void SweepState(const SklContext& c);
    virtual void ImpaleState(const SklContext& c);
    virtual void LineState(const SklContext& c);
    virtual void RadiateState(const SklContext& c);
    virtual void FlankState(const SklContext& c);
    virtual void TrapezoidState(const SklContext& c);
    virtual void AroundState(const SklContext& c);
    virtual void AnnulusState(const SklContext& c);
    virtual void CircleState(const SklContext& c);
    virtual void SolidCircleState(const SklContext& c);
    virtual void SelfState(const SklContext& c);
    virtual void PickUpSkill(IUnit* theUnit, int distance, BaseHex* selfBase, HexDir dir, ZoneType zType);

    // The static helpers each deal with one cell and leave tempList alone, so they can be used
    // without an SklMethod object.
    static void SendPushPower(quill::GameObject* caster, IUnit* casterUnit, int power, HexDir dir,
                              BaseHex* hex, FunctionParams finalCallBack);
    static void SendState(quill::GameObject* caster, IUnit* casterUnit, StandardState* theState, BaseHex* hex,
                          HexDir targetDir, ZoneType zType);
    static void SendPickUp(IUnit* theUnit, BaseHex* hex);

    const char* TypeName() const override { return "SklMethod"; }

protected:
    // With tint set, each hit cell also gets the EnemyAttack colouring before it takes the state.
    void Cast(const SklContext& c, const AreaShape::Result& shape, bool tint);
    HexList tempList;
};

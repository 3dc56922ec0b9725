#pragma once
// A giant enemy: the three-cell unit with an ordinary enemy's turn rhythm. It draws an
// intention, routes from its head cell with its body in mind, plans with the giant planner and
// strikes with the side of its triangle that faces the hero (the fan and the half ring as well
// as the ordinary shapes). It may sleep until a standby trigger wakes it; it rolls no loot of
// its own but drops what it picked up where it dies.
#include <memory>

#include "game/actions/Action.h"
#include "game/enemies/EnemyBase.h"
#include "game/units/GiantUnit.h"

extern template class EnemyBase<GiantUnit>;

class EnemyGiantControl : public EnemyBase<GiantUnit> {
public:
    static constexpr const char* DefaultScaner = "Method/Movement/Giant_Reckless";
    static constexpr const char* DefaultSearcher = "Method/Search/GiantSearchMethod";

    using GiantUnit::Init;
    virtual void Init(int turnIndex, HexDir theMainHexType, const HexList& standArray, HexDir theRotationType,
                      IntentionPool* thePool, int theTriggerID, bool noPin);
    virtual void Init(int turnIndex, float atkValue, float healValue, HexDir theMainHexType,
                      const HexList& standArray, HexDir theRotationType, IntentionPool* thePool,
                      int theTriggerID, bool noPin);
    using EnemyBase::SetGrowUpValue;
    void SetGrowUpValue(float atkGrowUp, float healGrowUp) override;
    /// Plans with the giant planner and the head type when it has one.
    void FillCurrIntentActions() override;
    /// The side of the triangle that strikes when the giant faces `faceDir`.
    virtual HexDir GetAttackDir(HexDir faceDir);
    HexDir ShownDir(const Action& action) override;
    /// Routes from the head cell with the body in mind.
    void SearchRoute() override;

    void DeadCb(quill::GameObject* sender, quill::GameObject* attacker) override;

    const char* TypeName() const override { return "EnemyGiantControl"; }

protected:
    quill::Routine CarryOut(std::shared_ptr<Action> step) override;
};

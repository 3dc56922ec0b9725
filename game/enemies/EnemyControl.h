#pragma once
// An ordinary one-cell enemy. At every turn start it draws an intention from its pool, plans
// the route and the steps it will take (moving enemies sign the cell they will end on, so
// those planning after it route around it) and keeps what its intention strip shows; in the
// enemy round it carries the plan out and tells the unit manager once when it is done. It may
// sleep until a standby trigger wakes it, and drops the loot it carries where it dies.
#include <memory>

#include "game/actions/Action.h"
#include "game/enemies/EnemyBase.h"
#include "game/units/FightUnit.h"

extern template class EnemyBase<FightUnit>;

class EnemyControl : public EnemyBase<FightUnit> {
public:
    static constexpr const char* DefaultScaner = "Method/Movement/Stalker_Reckless";
    static constexpr const char* DefaultSearcher = "Method/Search/SearchMethod";

    FunctionParams onDeadEvent;

    using FightUnit::Init;
    virtual void Init(int turnIndex, BaseHex* targetBase, IntentionPool* thePool, int theTriggerID, bool noPin);
    virtual void Init(int turnIndex, float atkValue, float healValue, BaseHex* targetBase, IntentionPool* thePool,
                      int theTriggerID, bool noPin);
    using EnemyBase::SetGrowUpValue;
    void SetGrowUpValue(float atkGrowUp, float healGrowUp) override;
    void FillCurrIntentActions() override;
    void SearchRoute() override;

    void DeadCb(quill::GameObject* sender, quill::GameObject* attacker) override;

    const char* TypeName() const override { return "EnemyControl"; }

protected:
    quill::Routine CarryOut(std::shared_ptr<Action> step) override;
};

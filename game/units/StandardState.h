#pragma once
// A state (buff or debuff). The asset is a template: every application works on an instance
// of its own made with NewInstanceOf, owned by the holder's state list until it ends.
//
// This holds what casting and holding a card need: the record, the copy, the registration
// with the time-point registry, acting and ending. Presentations and the state bodies come
// with the status effects themselves.
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "game/foundations/Enums.h"

class ActionShow;
class BaseHex;
class Card;
class IUnit;
class StateAction;

class StandardState : public quill::Asset {
public:
    // Authored.
    std::string ID;
    std::string Describe;
    StateType acType = StateType::ValueState;
    StateTimePoint acTime = StateTimePoint::None;
    DurationType dType = DurationType::Turn;
    StateTimePoint redeceTrigger = StateTimePoint::None;
    StateAction* stateAction = nullptr;  // shared with the template
    bool isGlobalAction = false;
    int OverlayLayer = 1;
    float value1 = 0;
    float value2 = 0;
    int distance = 0;
    int count = 0;
    ActionShow* Reserve1 = nullptr;
    ActionShow* Reserve2 = nullptr;

    // Run time.
    std::shared_ptr<Card> saveCard;  // a state-holding card this state keeps out of the piles
    bool isDone = false;

    /// A fresh instance of `oriState`, of the same kind.
    static std::shared_ptr<StandardState> NewInstanceOf(const StandardState& oriState);
    /// Fills this instance from the template; the run-time fields start empty.
    virtual void NewStandardState(const StandardState& oriState);

    virtual void RegisterState(IUnit* caster, IUnit* holder);
    virtual void RegisterReduceTrigger(IUnit* caster, IUnit* holder);
    virtual bool IsReduceTrigger(IUnit* holder);
    virtual void ActionThisState(IUnit* unit, float& changeValue1, float& changeValue2);
    virtual void ActionThisState(BaseHex* baseHex, float& changeValue1, float& changeValue2);
    virtual void ActionThisState(BaseHex* baseHex, BaseHex* baseHex2, float& changeValue1, float& changeValue2);
    /// Ends the state once: gives a held card back, lets an end-acting state act, undoes a value.
    virtual void OnStateOverOrHolderDead(IUnit* holder);

    const char* TypeName() const override { return "StandardState"; }
    bool Deserialize(const quill::ContentReader& r) override;

protected:
    virtual std::shared_ptr<StandardState> MakeEmpty() const { return std::make_shared<StandardState>(); }
};

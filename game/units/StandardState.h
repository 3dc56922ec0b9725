#pragma once
// A state (buff or debuff). The asset is a template: every application works on an instance
// of its own made with NewInstanceOf, owned by the holder's state list until it ends.
//
// A value state changes its holder once when it is registered and undoes that once when it
// ends; an acting state is listed with the registry for its time point and acts there.
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Object.h"
#include "game/foundations/Enums.h"

class ActionShow;
class BaseHex;
class Card;
class IUnit;
class StateAction;
namespace quill {
class GameObject;
}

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
    quill::Ref<quill::GameObject> showGo1;  // the two presentations' instances on the holder
    quill::Ref<quill::GameObject> showGo2;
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

private:
    void ShowPresentations(IUnit* holder);
    void HidePresentations(IUnit* holder);
};

/*
 * Carries a state on its holder from copy to end. NewInstanceOf fills a new object from a
 * template, registering either changes a value or lists a time point through UnitRelays, the
 * ActionThisState overloads pass the work to the shared stateAction, and OnStateOverOrHolderDead
 * closes the state. acType selects which path has an effect, so an ActionThisState call that
 * doesn't match it changes nothing. Register a value state before ending it, because ending it
 * runs the reverse call with the same value1.
 */
#include "game/units/StandardState.h"

#include "engine/assets/ContentReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/actions/ActionShow.h"
#include "game/actions/StateShow.h"
#include "game/foundations/Debuger.h"
#include "game/units/Combat.h"
#include "game/units/IUnit.h"
#include "game/units/StateAction.h"
#include "game/units/UnitRelays.h"

// MakeEmpty is virtual, so a derived state that overrides it gets an object of its own class here,
// and the virtual NewStandardState can then copy its extra fields.
std::shared_ptr<StandardState> StandardState::NewInstanceOf(const StandardState& oriState) {
    auto state = oriState.MakeEmpty();
    state->NewStandardState(oriState);
    return state;
}

// Copies field by field, so a new authored field must be added here too or instances keep its
// default. stateAction, Reserve1 and Reserve2 are copied as pointers: instances share those assets
// with the template.
void StandardState::NewStandardState(const StandardState& oriState) {
    name = oriState.name;
    path = oriState.path;
    ID = oriState.ID;
    Describe = oriState.Describe;
    acType = oriState.acType;
    acTime = oriState.acTime;
    dType = oriState.dType;
    redeceTrigger = oriState.redeceTrigger;
    stateAction = oriState.stateAction;
    isGlobalAction = oriState.isGlobalAction;
    OverlayLayer = oriState.OverlayLayer;
    value1 = oriState.value1;
    value2 = oriState.value2;
    distance = oriState.distance;
    count = oriState.count;
    Reserve1 = oriState.Reserve1;
    Reserve2 = oriState.Reserve2;
    showGo1 = nullptr;
    showGo2 = nullptr;
    // A held card belongs to one state; if the copy kept it as well, both would hand it back when
    // they end.
    saveCard.reset();
    isDone = false;
}

void StandardState::RegisterState(IUnit* /*caster*/, IUnit* holder) {
    // The registry receives the time point and the holder, not this object.
    if (acType != StateType::ValueState) {
        if (UnitRelays::TimePointStateRegister) UnitRelays::TimePointStateRegister(acTime, holder);
    } else if (stateAction) {
        stateAction->ValueChangeWhenStateCast(holder, value1);
    }
    ShowPresentations(holder);
}

// Needs a holder with a Combat, whose transform becomes the parent; otherwise both references stay
// empty. A missing show, prefab or instance gives null for that slot alone.
void StandardState::ShowPresentations(IUnit* holder) {
    Combat* combat = holder ? holder->GetCombat() : nullptr;
    if (!combat) return;
    quill::Transform* parent = combat->transform();
    const bool hero = holder->IsTag("Player");
    auto make = [&](ActionShow* show) -> quill::GameObject* {
        if (!show || !show->showPrefab) return nullptr;
        quill::GameObject* go = quill::Instantiate(show->showPrefab, parent);
        if (!go) return nullptr;
        go->transform()->SetPosition(holder->GetModelCenterPosition());
        go->transform()->SetRotation(parent->rotation());
        if (hero) Debuger::LogFormat("{0}  {1}", Describe, show->showPrefab->name);
        return go;
    };
    showGo1 = make(Reserve1);
    showGo2 = make(Reserve2);
    // The instance is tested as well as the cast, since Reserve2 may be a StateShow without a
    // prefab.
    if (auto* show = dynamic_cast<StateShow*>(Reserve2); show && showGo2) show->Show(showGo2.Get());
}

void StandardState::HidePresentations(IUnit* holder) {
    const bool hero = holder && holder->IsTag("Player");
    // The pairs hold the addresses of the members, so setting *go to null clears showGo1 and
    // showGo2 themselves.
    for (auto [go, label] : {std::pair{&showGo1, "Reserve1"}, std::pair{&showGo2, "Reserve2"}}) {
        if (quill::GameObject* obj = go->Get()) {
            if (hero) Debuger::LogFormat("{0}  {1}", label, obj->name());
            quill::Destroy(obj);
        }
        *go = nullptr;
    }
}

void StandardState::RegisterReduceTrigger(IUnit* /*caster*/, IUnit* holder) {
    if (redeceTrigger != StateTimePoint::None && UnitRelays::ReduceStateRegister)
        UnitRelays::ReduceStateRegister(redeceTrigger, holder);
}

bool StandardState::IsReduceTrigger(IUnit* /*holder*/) { return true; }

void StandardState::ActionThisState(IUnit* unit, float& changeValue1, float& changeValue2) {
    if (acType != StateType::ActionSelf || !stateAction) return;
    stateAction->ActionSelf(unit, value1, value2, changeValue1, changeValue2);
    // Counts down one use; with count 3, three calls leave 0. Reaching 0 doesn't end the state
    // here, and a Turn state's count is left alone.
    if (dType == DurationType::Count) --count;
}

void StandardState::ActionThisState(BaseHex* baseHex, float& changeValue1, float& changeValue2) {
    if (acType == StateType::ActionAroundBase) {
        if (stateAction) stateAction->ActionAround(baseHex, value1, value2, distance, changeValue1, changeValue2);
    } else if (acType == StateType::ActionStandBase) {
        if (stateAction) stateAction->ActionStandBase(baseHex, value1, value2, changeValue1, changeValue2);
    } else {
        return;
    }
    if (dType == DurationType::Count) --count;
}

void StandardState::ActionThisState(BaseHex* baseHex, BaseHex* baseHex2, float& changeValue1, float& changeValue2) {
    if (acType != StateType::ActionBetweenBase) return;
    if (stateAction) stateAction->ActionBetween(baseHex, baseHex2, value1, value2, changeValue1, changeValue2);
    if (dType == DurationType::Count) --count;
}

void StandardState::OnStateOverOrHolderDead(IUnit* holder) {
    if (isDone) return;
    // Set before any outside call, so if the card relay or the end action leads back here, the
    // second call returns at once instead of undoing the value twice.
    isDone = true;
    if (saveCard) {
        // Moved out first, so the state no longer holds the card while the relay runs. If the
        // relay is empty, this reference is simply dropped.
        auto card = std::move(saveCard);
        saveCard.reset();
        if (UnitRelays::StateHoldCardToDeck) UnitRelays::StateHoldCardToDeck(card);
    }
    if (stateAction && holder) {
        if (acType == StateType::ValueState) {
            // Gets the same value1 as the cast did: a state cast with 5 is undone with 5, so
            // value1 must not change in between.
            stateAction->ValueChangeWhenStateOver(holder, value1);
        } else if (acTime == StateTimePoint::OnStateOver) {
            // Calls the body directly rather than through ActionThisState, so count isn't lowered
            // and the results in v1 and v2 are discarded. ActionBetweenBase falls to the default
            // because there is no second cell at this point.
            float v1 = 0, v2 = 0;
            BaseHex* stand = holder->GetStandHex();
            switch (acType) {
                case StateType::ActionAroundBase:
                    stateAction->ActionAround(stand, value1, value2, distance, v1, v2);
                    break;
                case StateType::ActionStandBase: stateAction->ActionStandBase(stand, value1, value2, v1, v2); break;
                case StateType::ActionSelf: stateAction->ActionSelf(holder, value1, value2, v1, v2); break;
                default: break;
            }
        }
    }
    HidePresentations(holder);
}

namespace {
// The numbers are cast straight to StateTimePoint, so they must match that enum. They aren't
// consecutive: OnHealAfter is 8 and OnTakeDamageBefore is 11.
const std::vector<std::pair<std::string, int>>& TimePointNames() {
    static const std::vector<std::pair<std::string, int>> names = {
        {"None", 0},           {"OnTurnBegin", 1},         {"OnStateOver", 2},        {"OnRoundBegin", 3},
        {"OnRoundEnd", 4},     {"OnAtkBefore", 5},         {"OnAtkAfter", 6},         {"OnHealBefore", 7},
        {"OnHealAfter", 8},    {"OnTakeDamageBefore", 11}, {"OnTakeDamageAfter", 12}, {"OnDeadBefore", 13},
        {"OnDeadAfter", 14},   {"OnSomeOneDead", 15},      {"OnReadyToMove", 16},     {"OnMoveBefore", 17},
        {"OnMoveAfter", 18},
    };
    return names;
}
}  // namespace

bool StandardState::Deserialize(const quill::ContentReader& r) {
    // The problem counter belongs to the reader's context and may already be above zero, so
    // success is judged by whether it grew: 2 before and 2 after is a success, 3 after is a
    // failure.
    const int before = r.context()->problems;
    ID = r.GetString("ID", ID);
    Describe = r.GetString("Describe", Describe);
    acType = static_cast<StateType>(r.GetEnum("acType", static_cast<int>(acType),
                                              {{"ValueState", 0},
                                               {"ActionSelf", 1},
                                               {"ActionStandBase", 2},
                                               {"ActionBetweenBase", 3},
                                               {"ActionAroundBase", 4}}));
    acTime = static_cast<StateTimePoint>(r.GetEnum("acTime", static_cast<int>(acTime), TimePointNames()));
    dType = static_cast<DurationType>(r.GetEnum("dType", static_cast<int>(dType), {{"Turn", 0}, {"Count", 1}}));
    redeceTrigger =
        static_cast<StateTimePoint>(r.GetEnum("redeceTrigger", static_cast<int>(redeceTrigger), TimePointNames()));
    // Without the key, the pointer already set is kept.
    if (r.Has("stateAction")) stateAction = r.GetAsset<StateAction>("stateAction");
    isGlobalAction = r.GetBool("isGlobalAction", isGlobalAction);
    OverlayLayer = r.GetInt("OverlayLayer", OverlayLayer);
    value1 = r.GetFloat("value1", value1);
    value2 = r.GetFloat("value2", value2);
    distance = r.GetInt("distance", distance);
    count = r.GetInt("count", count);
    if (r.Has("Reserve1")) Reserve1 = r.GetAsset<ActionShow>("Reserve1");
    if (r.Has("Reserve2")) Reserve2 = r.GetAsset<ActionShow>("Reserve2");
    return r.context()->problems == before;
}

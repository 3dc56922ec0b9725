/*
 * Runs an enemy's turn in two phases around a shared plan. OnEnterTurn draws an intention, lets
 * the subclass turn it into currActions and shows it; OnEnterRound starts a routine that carries
 * out the steps in currActions and then calls the stored callback. A sleeper skips both until a
 * trigger message with its id clears isStandby. Loot sits in keepItemList, which CreateAward and
 * the pick-up methods fill and from which the icon on the health bar is worked out.
 */
#include "game/enemies/EnemyBase.h"

#include <any>

#include "engine/assets/ContentReader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"
#include "game/board/BaseHex.h"
#include "game/board/ItemObj.h"
#include "game/enemies/AwardCreator.h"
#include "game/enemies/Intention.h"
#include "game/enemies/IntentionPool.h"
#include "game/enemies/MovementMethod.h"
#include "game/enemies/UnitManager.h"
#include "game/foundations/QMsgDispatcher.h"
#include "game/units/Combat.h"
#include "game/units/FightUnit.h"
#include "game/units/GiantUnit.h"
#include "game/units/PlayerControl.h"
#include "game/units/UnitRelays.h"
#include "game/ui/DrawingPin.h"
#include "game/ui/EnemyIntentionInfo.h"
#include "game/ui/UnitBloodInfo.h"

template <class Unit>
void EnemyBase<Unit>::TakePool(IntentionPool* thePool, int theTriggerID) {
    intentionPool = thePool;
    triggerID = theTriggerID;
    if (triggerID > 0) {
        isStandby = true;
        QMsgDispatcher::RegisterGlobalMsg(this, MsgName::TriggerEnemy,
                                          QMsgDispatcher::VoidDelegate::WithParams(
                                              this, &EnemyBase::OnTriggerWhenStandby));
        // The this-> is needed because these members come from the template parameter's class,
        // where plain names are not looked up.
        this->bloodText = "??";
        this->ShowBlood();
    }
    int sum = 0;
    if (intentionPool)
        for (const Intention* i : intentionPool->pool)
            if (i) sum += i->weight;
    // The extra 1 makes up for Range leaving out its upper bound in GetCurrIntent: weights 2 and 3
    // give 6, so the roll runs from 1 to 5.
    totalWeight += sum + 1;
}

template <class Unit>
void EnemyBase<Unit>::SetGrowUpValue() {
    float atk = 0, heal = 0;
    if (UnitManager* m = UnitManager::instance) m->GetCurrGrowUpValue(atk, heal);
    SetGrowUpValue(atk, heal);
}

template <class Unit>
void EnemyBase<Unit>::OnTriggerWhenStandby(const ParamList& paramList) {
    if (paramList.empty()) return;
    // The pointer form of any_cast yields null instead of throwing when the payload is not an int,
    // so such a message is ignored.
    const int* id = std::any_cast<int>(&paramList[0]);
    if (!id || *id != triggerID || !isStandby) return;
    // Waking plans nothing by itself; the first intention is drawn at the next OnEnterTurn, which
    // then no longer returns early.
    isStandby = false;
    SetGrowUpValue();
    QMsgDispatcher::UnRegisterGlobalMsg(this, MsgName::TriggerEnemy);
}

template <class Unit>
void EnemyBase<Unit>::AfterTakeDamageCallBack(quill::GameObject* self, quill::GameObject* attacker,
                                              IUnit* theUnit, float damage) {
    // The unit's own damage handling runs first. The hit then only announces the trigger id;
    // isStandby is cleared in OnTriggerWhenStandby.
    Unit::AfterTakeDamageCallBack(self, attacker, theUnit, damage);
    if (isStandby && triggerID > 0)
        QMsgDispatcher::SendGlobalMsg(this, MsgName::TriggerWhenHit, ParamList{std::any(triggerID)});
}

template <class Unit>
PlayerControl* EnemyBase<Unit>::GetFightTarget() {
    return UnitManager::instance ? UnitManager::instance->GetPlayer() : nullptr;
}

template <class Unit>
void EnemyBase<Unit>::OnEnterTurn(int, int ActionIndex) {
    if (isStandby) return;
    IntentState(ActionIndex);
}

template <class Unit>
void EnemyBase<Unit>::IntentState(int ActionIndex) {
    // The order matters: the route depends on the drawn intention, the plan is filled once
    // intention, route and the hero's cell are set, and the strip is built from the finished plan.
    GetCurrIntent();
    if (HasMoveAction()) SearchRoute();
    PlayerControl* hero = GetFightTarget();
    playerStandBase = hero ? hero->GetStandHex() : nullptr;
    FillCurrIntentActions();
    DisplayCurrIntent(ActionIndex);
}

template <class Unit>
void EnemyBase<Unit>::GetCurrIntent() {
    if (!intentionPool) return;
    int r = quill::Random::Range(1, totalWeight);
    for (const Intention* i : intentionPool->pool) {
        if (!i) continue;
        // Walks the pool, taking each weight off the roll. With weights 2 and 3, a roll of 4
        // passes the first, becomes 2 and stops at the second. The roll stays at least 1, so an
        // entry of weight 0 is not drawn.
        if (i->weight >= r) {
            currIntent = i;
            return;
        }
        r -= i->weight;
    }
}

template <class Unit>
bool EnemyBase<Unit>::HasMoveAction() {
    return currIntent && currIntent->HasMove();
}

template <class Unit>
void EnemyBase<Unit>::DisplayCurrIntent(int ActionIndex) {
    intentOrder = ActionIndex;
    intentList = GetParma(ActionIndex);
    if (!intentPanel)
        if (UnitBloodInfo* b = this->GetBlood()) intentPanel = EnemyIntentionInfo::Create(b->transform());
    if (EnemyIntentionInfo* panel = intentPanel.Get()) panel->SetContent(ActionIndex, intentList);
    // Each kind calls out in its own voice as its intention shows, so the ear tells threats apart.
    if (quill::Transform* body = this->bodyTr.Get())
        if (auto* voice = body->gameObject()->template GetComponent<quill::AudioSource>()) voice->Play();
}

template <class Unit>
std::vector<EnemyIntentStruct> EnemyBase<Unit>::GetParma(int) {
    std::vector<EnemyIntentStruct> out;
    if (currActions.empty()) {
        out.push_back({ActionType::Idle, HexDir::None, 0});
        return out;
    }
    const float attack = this->combat ? this->combat->Attack() : 0;
    const float defense = this->combat ? this->combat->defense : 0;
    for (const auto& step : currActions) {
        const Action& a = *step;
        float value = a.value1;
        // Attacks and heals show value1 plus the attack, defence shows value1 plus the current
        // defence: a melee step of 3 with attack 2 shows 5. Other types show value1 as it is.
        switch (a.actoinType) {
            case ActionType::Melee:
            case ActionType::Shoot:
            case ActionType::Heal: value += attack; break;
            case ActionType::Defense: value += defense; break;
            default: break;
        }
        out.push_back({a.actoinType, ShownDir(a), value});
    }
    return out;
}

template <class Unit>
HexDir EnemyBase<Unit>::ShownDir(const Action& action) {
    return action.dir;
}

template <class Unit>
quill::Transform* EnemyBase<Unit>::GetTransform() {
    return this->transform();
}

template <class Unit>
bool EnemyBase<Unit>::IsDead() {
    return this->isDead || !this->combat || this->combat->IsDead();
}

template <class Unit>
bool EnemyBase<Unit>::OnEnterRound(FunctionParams fb) {
    if (isStandby) {
        // A sleeper starts no routine, so it answers the callback here at once.
        fb(ParamList{});
        return false;
    }
    this->ResetDefense();
    this->ResetDefShowObj();
    this->RefreshHeal();
    // Stored before the routine starts, since the routine reaches ReleaseRound, which calls it.
    currFinalCallBack = std::move(fb);
    this->StartCoroutine(ImplementAIAction());
    return true;
}

template <class Unit>
quill::Routine EnemyBase<Unit>::ImplementAIAction() {
    if (!this->isDead) co_await this->OnRoundBegin();
    UnitRelays::FireTimePoint(StateTimePoint::OnRoundBegin, this);
    // A copy: the plan must not change under the routine.
    const PlannedActions plan = currActions;
    for (const auto& action : plan) {
        // Checked before each step because the one before may have killed the enemy. This early
        // exit skips OnRoundEnd; a death during the last step leaves the loop normally, so
        // OnRoundEnd still fires there.
        if (this->isDead) {
            // Its death has already released the manager (DeadCb); this only settles it.
            ReleaseRound();
            Liquidation();
            co_return;
        }
        Liquidation();
        co_await quill::WaitForSeconds{0.1f};
        co_await CarryOut(action);
    }
    if (!this->isDead) co_await this->OnHold();
    UnitRelays::FireTimePoint(StateTimePoint::OnRoundEnd, this);
    ReleaseRound();
    // A dead enemy's strip has gone with it.
    if (!this->isDead) {
        intentList.clear();
        if (EnemyIntentionInfo* panel = intentPanel.Get()) panel->Close();
    }
    currActions.clear();
    Liquidation();
}

template <class Unit>
void EnemyBase<Unit>::ReleaseRound() {
    // The member is cleared before the call, so a ReleaseRound reached from inside the callback
    // finds the old one gone, and a callback stored meanwhile for another round is not wiped.
    FunctionParams done = currFinalCallBack;
    currFinalCallBack.Clear();
    done(ParamList{});
}

template <class Unit>
void EnemyBase<Unit>::Liquidation() {
    if (UnitRelays::Liquidation)
        UnitRelays::Liquidation();
    else if (UnitManager* m = UnitManager::instance)
        m->Liquidation();
}

// ---------------------------------------------------------------------------------------------
// Loot

template <class Unit>
void EnemyBase<Unit>::CreateAward(int turnIndex) {
    if (!awardCreator) return;
    const int gold = awardCreator->CreateGold(turnIndex, 0);
    if (gold > 0) this->keepItemList.push_back(ItemObj::Gold(static_cast<float>(gold)));
    if (auto card = awardCreator->CreateCard(turnIndex))
        this->keepItemList.push_back(ItemObj::CardItem(std::move(card)));
    RefreshItemIcon();
}

template <class Unit>
void EnemyBase<Unit>::PickUpGold(const std::shared_ptr<ItemObj>& obj) {
    if (!obj) return;
    for (const auto& item : this->keepItemList)
        if (item && item->objType == "Gold") {
            // Gold merges into one pile: 3 carried and 2 picked up become 5. The kinds of loot
            // carried stay the same, so the icon needs no refresh.
            item->value += obj->value;
            return;
        }
    this->keepItemList.push_back(obj);
    RefreshItemIcon();
}

template <class Unit>
void EnemyBase<Unit>::PickUpCard(const std::shared_ptr<ItemObj>& obj) {
    if (!obj) return;
    this->keepItemList.push_back(obj);
    RefreshItemIcon();
}

template <class Unit>
void EnemyBase<Unit>::RefreshItemIcon() {
    bool gold = false, card = false;
    for (const auto& item : this->keepItemList) {
        if (!item) continue;
        gold = gold || item->objType == "Gold";
        card = card || item->objType == "Card";
    }
    itemIcon = gold && card ? "GoldAndCard" : gold ? "Gold" : card ? "Card" : "";
    if (UnitBloodInfo* b = this->GetBlood()) b->ShowItemIcon(itemIcon);
}

template <class Unit>
DrawingPin* EnemyBase<Unit>::GetPin() {
    if (!pin) pin = DrawingPin::Create(static_cast<IUnit*>(this), 0);
    if (DrawingPin* p = pin.Get()) p->SetActive(true);
    return pin.Get();
}

template <class Unit>
void EnemyBase<Unit>::RemovePanelAndPin() {
    if (EnemyIntentionInfo* panel = intentPanel.Get()) quill::Destroy(panel->gameObject());
    intentPanel = nullptr;
    if (DrawingPin* p = pin.Get()) quill::Destroy(p->gameObject());
    // Cleared so that a later OnDestroy does not destroy the pin again and GetPin makes a new one.
    pin = nullptr;
}

template <class Unit>
void EnemyBase<Unit>::OnDestroy() {
    // The pin lives under the interface, not under the enemy.
    if (DrawingPin* p = pin.Get()) quill::Destroy(p->gameObject());
    // Waking has already unregistered, so this is for an enemy destroyed in its sleep; without it
    // the dispatcher would keep a delegate to a destroyed object.
    if (isStandby) QMsgDispatcher::UnRegisterGlobalMsg(this, MsgName::TriggerEnemy);
}

template <class Unit>
void EnemyBase<Unit>::Deserialize(const quill::ContentReader& r) {
    Unit::Deserialize(r);
    if (r.Has("scaner")) scaner = r.GetAsset<MovementMethod>("scaner");
    if (r.Has("searcher")) searcher = r.GetAsset<SearchMethod>("searcher");
    if (r.Has("awardCreator")) awardCreator = r.GetAsset<AwardCreator>("awardCreator");
}

// The template's bodies are in this .cpp, so each unit type it is used with needs its
// instantiation here, or linking fails.
template class EnemyBase<FightUnit>;
template class EnemyBase<GiantUnit>;

/*
 * Runs the hero's side of a fight. OnEnterTurn resets the hero and lets the cell act; OnEnterRound
 * then flattens the played cards into one action list per slot, and a coroutine carries these out
 * one after another, waiting for each presentation. Action keys (slot, index in the slot) tie an
 * action back to its card, so that a card can be laid on the board, kept by a state or returned to
 * the deck. The hero's death is checked between steps and ends the sequence without the finishing
 * callback. The rest handles the route line, gold, pickups and saved values.
 */
#include "game/units/PlayerControl.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ContentReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "game/actions/AtkShow.h"
#include "game/actions/DefMethod.h"
#include "game/actions/DefShow.h"
#include "game/actions/HealMethod.h"
#include "game/actions/HealShow.h"
#include "game/actions/SklMethod.h"
#include "game/actions/SklShow.h"
#include "game/board/BaseHex.h"
#include "game/board/HexFinder.h"
#include "game/board/ItemObj.h"
#include "game/cards/Card.h"
#include "game/cards/HalfAreaAction.h"
#include "game/foundations/Debuger.h"
#include "game/units/Combat.h"
#include "game/units/StandardState.h"
#include "game/units/UnitRelays.h"

using quill::Routine;
using quill::WaitForSeconds;

// Prepares the hero for a board. A saved health or gold of 0 or less counts as no saved value and
// leaves the present one. The cell is entered last, after the saved values are in place.
void PlayerControl::Init(BaseHex* playerOriHex, int saveHeal, int saveGold) {
    FightUnit::Init();
    currSlots.clear();
    currSlotCardIndex.clear();
    currDirs.clear();
    abandonCardSignDict.clear();
    stateCardSignDict.clear();
    // The first child is the part that turns; the hero's own transform keeps its rotation.
    if (transform()->childCount() > 0) bodyTr = transform()->GetChild(0);
    if (saveHeal > 0 && combat) {
        combat->health = static_cast<float>(saveHeal);
        RefreshHeal();
    }
    if (saveGold > 0) goldCount = saveGold;
    UnitEnterBase(playerOriHex, FunctionParams{});
}

// The resets run before the coroutine starts, so the cell's round-begin effects meet the new
// turn's mana and defence.
void PlayerControl::OnEnterTurn(int TurnIndex, int actionIndex, Function finalCallBack) {
    FightUnit::OnEnterTurn(TurnIndex, actionIndex);
    ResetMana(TurnIndex);
    ResetDefense();
    ResetDefShowObj();
    RefreshHeal();
    StartCoroutine(RoundBeginRoutine(std::move(finalCallBack)));
}

// Death is tested again after OnRoundBegin because the cell may kill the hero. In that case
// finalCallBack is not run and only the liquidation relay fires.
Routine PlayerControl::RoundBeginRoutine(Function finalCallBack) {
    co_await WaitForSeconds{0.25f};
    if (!IsHeroDead()) co_await OnRoundBegin();  // a spike under the hero hurts here
    if (IsHeroDead()) {
        Liquidation();
        co_return;
    }
    finalCallBack();
}

void PlayerControl::OnEnterRound(RoundType, const std::vector<CardList>& operationAreas,
                                 const std::vector<HexDir>& expHexDir, Function finishCallBack,
                                 FunctionParams actionCallBack) {
    SetCurrIntent(operationAreas, expHexDir);
    StartCoroutine(ImplementAIAction(std::move(finishCallBack), std::move(actionCallBack)));
}

// Rebuilds the whole plan for a round: the action lists, the card counts, the directions and the
// card bookkeeping of the previous round. Missing directions are filled with None, which means no
// turning for that slot.
void PlayerControl::SetCurrIntent(const std::vector<CardList>& areas, const std::vector<HexDir>& expHexDir) {
    abandonCardSignDict.clear();
    stateCardSignDict.clear();
    heldCards_.clear();
    laidCards_.clear();
    const int count = static_cast<int>(areas.size());
    // Must come before currDirs is assigned, because it clears that list too.
    ResetActionList(count);
    currDirs = expHexDir;
    while (static_cast<int>(currDirs.size()) < count) currDirs.push_back(HexDir::None);
    for (int i = 0; i < count; ++i)
        for (const CardPtr& card : areas[i])
            if (card) GetCardHalfAction(card, i, currSlots[i], currSlotCardIndex[i]);
}

void PlayerControl::ResetActionList(int count) {
    currSlots.resize(count);
    currSlotCardIndex.resize(count);
    for (auto& l : currSlots) l.clear();
    for (auto& l : currSlotCardIndex) l.clear();
    currDirs.clear();
}

// Appends the card's actions to the slot's flat list and its action count to the second list.
// Cards with 2, 0 and 1 actions give three actions and the counts {2, 0, 1}; ImplementAIAction
// uses the counts to find the card borders again.
void PlayerControl::GetCardHalfAction(const std::shared_ptr<Card>& theCard, int slotIndex,
                                      std::vector<HalfAreaAction*>& actionList,
                                      std::vector<int>& actionIndexList) {
    int added = 0;
    bool dropChosen = false;
    if (theCard->topHalfList) {
        for (HalfAreaAction* action : *theCard->topHalfList) {
            if (!action) continue;
            // Taken before the push_back, so the key holds the index the action is about to get,
            // the same one CarryOut receives later.
            const ActionKey key{slotIndex, static_cast<int>(actionList.size())};
            actionList.push_back(action);
            ++added;
            // Only the first action that is not Move, Idle or Defense is marked, so one card gets
            // at most one drop here.
            if (theCard->isAbandon && !dropChosen && action->acType != ActionType::Move &&
                action->acType != ActionType::Idle && action->acType != ActionType::Defense) {
                abandonCardSignDict[key] = theCard;
                dropChosen = true;
            }
            if (theCard->stateHold && action->state) stateCardSignDict[key] = theCard;
        }
    }
    // Added even when it is 0, which keeps positions in this list equal to positions among the
    // slot's non-null cards.
    actionIndexList.push_back(added);
}

// Refills to the full amount whatever the turn index; unspent mana does not add up.
void PlayerControl::ResetMana(int) {
    Mana = OriMana;
}

// A hero without a combat component counts as dead.
bool PlayerControl::IsHeroDead() const {
    return isDead || !combat || combat->IsDead();
}

void PlayerControl::Liquidation() {
    if (UnitRelays::Liquidation) UnitRelays::Liquidation();
}

// Plays the slots in order: turn the body, then carry out the slot's actions with a pause after
// each. If the hero dies, onDead is raised and the routine ends without calling finishCallBack.
Routine PlayerControl::ImplementAIAction(Function finishCallBack, FunctionParams actionCallBack) {
    co_await WaitForSeconds{0.1f};
    UnitRelays::FireTimePoint(StateTimePoint::OnRoundBegin, this);
    co_await WaitForSeconds{0.1f};
    for (size_t i = 0; i < currSlots.size(); ++i) {
        const HexDir dir = i < currDirs.size() ? currDirs[i] : HexDir::None;
        if (dir != HexDir::None) {
            if (bodyTr) bodyTr->SetRotation(GetRotation(dir));
            co_await WaitForSeconds{Global::playerRotationInterval};
        }
        // Local copies keep the loop valid across the waits, during which the member lists could
        // be rebuilt.
        const std::vector<HalfAreaAction*> actions = currSlots[i];
        const std::vector<int> counts = currSlotCardIndex[i];
        size_t cardPos = 0;
        int startedInCard = 0;
        for (size_t k = 0; k < actions.size(); ++k) {
            // Checked before each action, since the previous one may have cost the hero's life,
            // for example through a cell on the way.
            if (IsHeroDead()) {
                onDead(ParamList{});
                co_return;
            }
            Liquidation();
            while (cardPos < counts.size() && counts[cardPos] == 0) ++cardPos;  // a card without actions
            // Reports a card once, at its first action. With counts {2, 0, 1}, action 0 reports
            // card 0, action 1 reports nothing and moves on to the next card, and action 2 skips
            // the empty card and reports card 2.
            if (startedInCard == 0) actionCallBack(ParamList{static_cast<int>(i), static_cast<int>(cardPos)});
            if (cardPos < counts.size() && ++startedInCard >= counts[cardPos]) {
                ++cardPos;
                startedInCard = 0;
            }
            co_await CarryOut({static_cast<int>(i), static_cast<int>(k)}, actions[k], dir);
            co_await WaitForSeconds{Global::playerOperationInterval};
        }
    }
    // A dead hero does not hold the cell, but OnRoundEnd fires either way. Death is tested once
    // more afterwards because holding the cell or a state acting at round end can kill.
    if (!IsHeroDead()) co_await OnHold();
    UnitRelays::FireTimePoint(StateTimePoint::OnRoundEnd, this);
    if (IsHeroDead()) {
        onDead(ParamList{});
        co_return;
    }
    Liquidation();
    finishCallBack();
    // The slots have been discarded now, which left state-holding cards out of every pile.
    ReturnUnheldStateCards();
}

namespace {
// The wait of a presentation that is missing or of the wrong kind.
constexpr float kNoShow = ActionShow::DefaultWait;
}  // namespace

// Most cases follow one pattern: apply the effect, start the presentation with the cells it hit,
// wait for the seconds Show returns, then hide the show object. A method or show of the wrong kind
// casts to null, giving no targets or the default wait.
Routine PlayerControl::CarryOut(ActionKey key, HalfAreaAction* action, HexDir dir) {
    if (!action) co_return;
    // The cell and the rotation are read once at the start, so the presentation begins where the
    // action was launched.
    BaseHex* self = standHex.Get();
    ActionShow* show = action->acShow;
    const quill::Template* prefab = show ? show->showPrefab : nullptr;
    const quill::Quaternion rotation = bodyTr ? bodyTr->rotation() : transform()->rotation();
    const bool noRotation = show && show->IsNoRotation;
    switch (action->acType) {
        case ActionType::Melee:
        case ActionType::Shoot: {
            // Sent before the presentation, which needs the list of targets.
            const HexList targets = combat ? combat->SendAtk(this, *action, self, dir) : HexList{};
            quill::GameObject* showObj = GetShowObj(prefab);
            auto* atk = dynamic_cast<AtkShow*>(show);
            co_await WaitForSeconds{atk ? atk->Show(noRotation, gameObject(), rotation, showObj,
                                                    animator.Get(), self, action->zoneType, targets)
                                        : kNoShow};
            if (showObj) showObj->SetActive(false);
            // The card is laid down only after the presentation has ended.
            AbandonTheCatd(key, targets);
            break;
        }
        case ActionType::Heal: {
            auto* method = dynamic_cast<HealMethod*>(action->method);
            const HexList targets = method
                                        ? method->SendHeal(gameObject(), this, combat.Get(), action->value1,
                                                           action->Distance, self, dir, action->zoneType)
                                        : HexList{};
            quill::GameObject* showObj = GetShowObj(prefab);
            auto* heal = dynamic_cast<HealShow*>(show);
            co_await WaitForSeconds{heal ? heal->Show(noRotation, gameObject(), rotation, showObj,
                                                      animator.Get(), self, action->zoneType, targets)
                                         : kNoShow};
            if (showObj) showObj->SetActive(false);
            AbandonTheCatd(key, targets);
            break;
        }
        case ActionType::Defense: {
            SetDefenseAction(dynamic_cast<DefMethod*>(action->method), dir, action->value1);
            // This object stays active after the case ends, unlike those of the other kinds;
            // OnEnterTurn calls ResetDefShowObj at the next turn.
            quill::GameObject* showObj = GetDefShowObj(prefab);
            auto* def = dynamic_cast<DefShow*>(show);
            co_await WaitForSeconds{def ? def->Show(gameObject(), showObj, dir, animator.Get(), self)
                                        : kNoShow};
            RefreshHeal();  // the overlay now shows the shield
            break;
        }
        case ActionType::Move: {
            float distance = action->value1;
            float unused = 0;
            // States may change the distance before the hero sets off.
            UnitRelays::FireTimePoint(StateTimePoint::OnReadyToMove, this, nullptr, distance, unused);
            UnitRelays::FireTimePoint(StateTimePoint::OnMoveBefore, this);
            // The track is computed only now because the time points above may have altered the
            // distance. The cast drops any fraction; a distance of 5 under MoveSpeedReduce arrives
            // as 2.
            CalcutaleMoveTrack(static_cast<int>(distance), dir, self, moveType);
            co_await ImplementMove();
            UnitRelays::FireTimePoint(StateTimePoint::OnMoveAfter, this);
            break;
        }
        case ActionType::Push: {
            auto* method = dynamic_cast<SklMethod*>(action->method);
            // Cleared before SendPush, because a unit may finish its push at once and call back
            // inside that call; clearing it later would lose the signal and the wait would not
            // end.
            pushDone_ = false;
            // The number ties the callback to this push, so a late call from an earlier one cannot
            // end the present wait. The Ref covers a callback that arrives after the hero is gone.
            const int serial = ++pushSerial_;
            quill::Ref<PlayerControl> selfRef(this);
            FunctionParams onPushed([selfRef, serial](const ParamList&) {
                if (selfRef && selfRef->pushSerial_ == serial) selfRef->pushDone_ = true;
            });
            HexList targets;
            // Without a push method no callback will come, so the flag is set directly to let the
            // wait below pass.
            if (method)
                targets =
                    method->SendPush(gameObject(), this, combat.Get(), action->value1, action->value2,
                                     action->Distance, self, action->acType, dir, action->zoneType, onPushed);
            else
                pushDone_ = true;
            quill::GameObject* showObj = GetShowObj(prefab);
            auto* skl = dynamic_cast<SklShow*>(show);
            co_await WaitForSeconds{skl ? skl->Show(noRotation, gameObject(), rotation, showObj,
                                                    animator.Get(), self, action->acType, action->zoneType,
                                                    targets)
                                        : kNoShow};
            // Every pushed unit has come to rest before the next action.
            co_await quill::WaitUntil{[this] { return pushDone_; }};
            if (showObj) showObj->SetActive(false);
            AbandonTheCatd(key, targets);
            break;
        }
        case ActionType::CastState: {
            auto* method = dynamic_cast<SklMethod*>(action->method);
            HexList targets;
            if (method && action->state) {
                // A separate instance carries the card, leaving the action's own state untouched.
                // It lives only to the end of this block, which suffices because a unit keeps its
                // own copy.
                auto cast = StandardState::NewInstanceOf(*action->state);
                auto held = stateCardSignDict.find(key);
                // Only a state-holding card is attached; whether it is still attached after
                // SendState shows if a unit took it.
                if (held != stateCardSignDict.end()) cast->saveCard = held->second;
                targets = method->SendState(gameObject(), this, cast.get(), action->Distance, self, dir,
                                            action->zoneType);
                // The card left the cast when a unit's own copy took it.
                if (held != stateCardSignDict.end() && !cast->saveCard) heldCards_.insert(held->second.get());
            }
            quill::GameObject* showObj = GetShowObj(prefab);
            auto* skl = dynamic_cast<SklShow*>(show);
            co_await WaitForSeconds{skl ? skl->Show(noRotation, gameObject(), rotation, showObj,
                                                    animator.Get(), self, action->acType, action->zoneType,
                                                    targets)
                                        : kNoShow};
            if (showObj) showObj->SetActive(false);
            break;
        }
        case ActionType::PickUp: {
            auto* method = dynamic_cast<SklMethod*>(action->method);
            const HexList targets =
                method ? method->SendPickUp(gameObject(), this, action->Distance, self, dir, action->zoneType)
                       : HexList{};
            quill::GameObject* showObj = GetShowObj(prefab);
            auto* skl = dynamic_cast<SklShow*>(show);
            co_await WaitForSeconds{skl ? skl->Show(noRotation, gameObject(), rotation, showObj,
                                                    animator.Get(), self, action->acType, action->zoneType,
                                                    targets)
                                        : kNoShow};
            if (showObj) showObj->SetActive(false);
            break;
        }
        // Kinds without a case above, Idle among them, only write a log line.
        default:
            Debuger::LogFormat("待机 {0}", dir);
            break;
    }
}

// Lays the card marked for this action on a cell it hit. Nothing happens for an unmarked action or
// an empty target list. If no target is occupied or can be stood on, the hero's own cell is used,
// so a list of nothing but null entries also ends there.
void PlayerControl::AbandonTheCatd(ActionKey key, const HexList& targets) {
    auto it = abandonCardSignDict.find(key);
    if (it == abandonCardSignDict.end() || targets.empty()) return;
    BaseHex* cell = nullptr;
    // From the far end back; shapes at the board's edge leave empty entries.
    for (auto t = targets.rbegin(); t != targets.rend() && !cell; ++t)
        if (*t && ((*t)->UnitIn.HasUnit() || (*t)->CanStayin(MoveType::Walk))) cell = *t;
    if (!cell) cell = standHex.Get();
    if (!cell) return;
    // Remembered so that ReturnUnheldStateCards does not also send the card to the deck.
    laidCards_.insert(it->second.get());
    if (UnitRelays::AbandonCardToBase) UnitRelays::AbandonCardToBase(it->second, cell);
}

// Sends state-holding cards that no unit took back to the deck. It relies on heldCards_ and
// laidCards_ being filled by the actions, so it has to run after all of them. Cards on the board
// and temporary cards are left out.
void PlayerControl::ReturnUnheldStateCards() {
    std::set<const Card*> returned;
    for (const auto& [key, card] : stateCardSignDict) {
        if (!card || heldCards_.count(card.get()) || laidCards_.count(card.get()) || card->isTemp) continue;
        // A card with several state actions has several keys; the set makes sure it is returned
        // once.
        if (!returned.insert(card.get()).second) continue;
        if (UnitRelays::StateHoldCardToDeck) UnitRelays::StateHoldCardToDeck(card);
    }
}

// Draws the walking route from the hero to `orderHex`; a null cell leaves the present line as it
// is.
void PlayerControl::SetCurrLine(BaseHex* orderHex) {
    if (!orderHex) return;
    // Looked up only while unset: first among the hero's children, then by name in the scene.
    if (!line) {
        quill::Transform* own = transform()->Find("Line");
        line = own ? own->gameObject() : quill::GameObject::Find("Line");
    }
    std::vector<BaseHex*> route =
        HexFinder::SearchRouteForPlayerLine(standHex.Get(), orderHex, MoveType::Walk, {});
    positionArray.clear();
    for (BaseHex* cell : route)
        positionArray.push_back(cell->GetStandPosition() + quill::Vector3{0, 0.05f, 0});
    if (!line) return;
    if (auto* renderer = line->GetComponent<quill::LineRenderer>()) {
        // The renderer needs the right number of points before they are written; an unchanged
        // count is not set again.
        if (renderer->positionCount() != static_cast<int>(positionArray.size()))
            renderer->SetPositionCount(static_cast<int>(positionArray.size()));
        for (size_t i = 0; i < positionArray.size(); ++i)
            renderer->SetPosition(static_cast<int>(i), positionArray[i]);
    }
    line->SetActive(true);
}

// Only hides the line; the object stays cached and SetCurrLine shows it again.
void PlayerControl::CloseCurrLine() {
    if (line) line->SetActive(false);
}

// Health is cut to a whole number, so 12.7 is saved as 12.
void PlayerControl::SaveCurrData() {
    if (combat) Global::SaveHeal = static_cast<int>(combat->health);
    Global::SaveGold = goldCount;
}

// Works backwards from the body's rotation by comparing it with the rotation of each direction.
// Without a body, or when none of the six matches, the result is None.
HexDir PlayerControl::GetHoldDir() {
    if (!bodyTr) return HexDir::None;
    const quill::Quaternion q = bodyTr->rotation();
    for (HexDir d :
         {HexDir::Up, HexDir::LeftUp, HexDir::LeftDown, HexDir::Down, HexDir::RightDown, HexDir::RightUp})
        if (q == GetRotation(d)) return d;
    return HexDir::None;
}

// The caller must make sure the gold suffices, as the value is subtracted unchecked. Unlike
// PickUpGold, this does not announce the new count.
void PlayerControl::ConsumeGold(int value) {
    goldCount -= value;
}

// The item's value is cut to a whole number, 7.5 counting as 7. The relay receives the new total,
// while goldCollection receives only the amount gained.
void PlayerControl::PickUpGold(const std::shared_ptr<ItemObj>& obj) {
    const int amount = static_cast<int>(obj->value);
    goldCount += amount;
    if (UnitRelays::UpdateGoldCount) UnitRelays::UpdateGoldCount(goldCount, 0);
    goldCollection(ParamList{amount});
    if (animator) animator->SetTrigger("Coin");  // the body's chime
}

// An item without a card adds nothing to the discard pile but still plays the animation.
void PlayerControl::PickUpCard(const std::shared_ptr<ItemObj>& obj) {
    if (obj->obj && UnitRelays::AddCardCopyToDiscardPileWhenItem)
        UnitRelays::AddCardCopyToDiscardPileWhenItem(obj->obj.get());
    if (animator) animator->SetTrigger("Card");
}

void PlayerControl::DeadCb(quill::GameObject* sender, quill::GameObject* attacker) {
    FightUnit::DeadCb(sender, attacker);
}

// The present values are passed as fallbacks. A loaded Mana lasts until the next OnEnterTurn,
// which replaces it with OriMana.
void PlayerControl::Deserialize(const quill::ContentReader& r) {
    FightUnit::Deserialize(r);
    Mana = r.GetInt("Mana", Mana);
    OriMana = r.GetInt("OriMana", OriMana);
    goalTarget = r.GetInt("goalTarget", goalTarget);
}

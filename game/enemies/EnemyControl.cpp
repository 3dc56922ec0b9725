/*
 * Sets up a one-cell enemy, plans its turn, plays the plan out step by step and cleans up when it
 * dies. SearchRoute leaves a path in hexList, and FillCurrIntentActions turns that path and
 * currIntent into currActions, so the route has to be searched first. CarryOut then performs one
 * such action as a coroutine, applying its effect before waiting for its show. The search and
 * movement methods are assets that stay null if they fail to load, so each use checks them.
 */
#include "game/enemies/EnemyControl.h"

#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/actions/AtkShow.h"
#include "game/actions/DefMethod.h"
#include "game/actions/DefShow.h"
#include "game/actions/HealMethod.h"
#include "game/actions/HealShow.h"
#include "game/actions/SklMethod.h"
#include "game/actions/SklShow.h"
#include "game/board/BaseHex.h"
#include "game/board/HexFinder.h"
#include "game/enemies/Intention.h"
#include "game/enemies/MovementMethod.h"
#include "game/enemies/SearchMethod.h"
#include "game/enemies/UnitManager.h"
#include "game/foundations/Debuger.h"
#include "game/foundations/ScriptHelper.h"
#include "game/units/Combat.h"
#include "game/units/PlayerControl.h"
#include "game/units/StandardState.h"
#include "game/units/UnitRelays.h"

using quill::Routine;
using quill::WaitForSeconds;

// The turn index is ignored here. currActions is emptied so that no step of an earlier life
// carries over, and a searcher or scaner that is already set is kept; the defaults only fill gaps.
void EnemyControl::Init(int, BaseHex* targetBase, IntentionPool* thePool, int theTriggerID, bool noPin) {
    FightUnit::Init();
    currActions.clear();
    TakePool(thePool, theTriggerID);
    if (transform()->childCount() > 0) bodyTr = transform()->GetChild(0);
    UnitEnterBase(targetBase, FunctionParams{});
    if (!noPin) GetPin();
    if (!searcher) searcher = quill::Resources::Load<SearchMethod>(DefaultSearcher);
    if (!scaner) scaner = quill::Resources::Load<MovementMethod>(DefaultScaner);
    CreateAward(0);
}

void EnemyControl::Init(int turnIndex, float atkValue, float healValue, BaseHex* targetBase, IntentionPool* thePool,
                        int theTriggerID, bool noPin) {
    Init(turnIndex, targetBase, thePool, theTriggerID, noPin);
    // Growth is applied after the base setup, and only for a trigger ID of zero or less; an enemy
    // with a positive ID keeps its plain values. One positive factor is enough, and the other may
    // be zero.
    if (theTriggerID <= 0 && (atkValue > 0 || healValue > 0)) SetGrowUpValue(atkValue, healValue);
}

// Both factors are fractions added on top of the present values, rounded up. With 0.25 each,
// attack 10 becomes ceil(12.5) = 13, and a maximum health of 30 gives a change of ceil(7.5) = 8,
// which goes to MaxHealthSet and is also added to the current health. Calling this twice compounds
// the growth.
void EnemyControl::SetGrowUpValue(float atkGrowUp, float healGrowUp) {
    if (!combat) return;
    combat->SetAttack(std::ceil((atkGrowUp + 1) * combat->Attack()));
    const float change = std::ceil(combat->MaxHealth() * healGrowUp);
    combat->MaxHealthSet(change);
    combat->health += change;
    if (combat->health == 0) Debuger::Log(0);
    RefreshHeal();
}

void EnemyControl::SearchRoute() {
    // Clearing first means that a missing hero or scaner leaves an empty route, not last turn's.
    hexList.clear();
    PlayerControl* hero = GetFightTarget();
    if (!scaner || !hero) return;
    hexList = scaner->ScanRoute(standHex.Get(), hero->GetStandHex(), moveType, ParamList{});
    // The hero's own cell can't be entered, so it is cut from the end: a route of four cells
    // ending on the hero keeps three.
    if (!hexList.empty() && hexList.back() && hexList.back()->HasPlayer()) hexList.pop_back();
}

void EnemyControl::FillCurrIntentActions() {
    if (!searcher || !combat) return;
    // The step count is a float only while the time point may change it; the cast below drops any
    // fraction, so 2.5 steps plan as 2.
    float steps = static_cast<float>(combat->MoveStep());
    float unused = 0;
    // States such as a slowing spell change the steps here.
    UnitRelays::FireTimePoint(StateTimePoint::OnReadyToMove, this, nullptr, steps, unused);
    const float yaw = bodyTr ? bodyTr->eulerAngles().y : transform()->eulerAngles().y;
    const HexDir facing = ScriptHelper::GetApproximate(yaw);
    BaseHex* stand = standHex.Get();
    BaseHex* enter = searcher->SearchActionDraft(currActions, hexList, currIntent, stand, playerStandBase.Get(),
                                                 static_cast<int>(steps), facing, scaner ? scaner->stopDistance : -1);
    // The cell is signed only when the plan really leaves the present one, and only if the
    // movement method asks for it.
    if (enter != stand && scaner && scaner->Signer) HexFinder::SetSign(stand, enter);
}

namespace {
// Wait used when an action has no show, or one of a different kind than its case expects.
constexpr float kNoShow = ActionShow::DefaultWait;
}  // namespace

// The shared pointer is taken by value so the coroutine owns a share of the action: the reference
// below stays valid across every wait, even if currActions is cleared meanwhile.
Routine EnemyControl::CarryOut(std::shared_ptr<Action> step) {
    const Action& action = *step;
    BaseHex* self = standHex.Get();
    ActionShow* show = action.acShow;
    const quill::Template* prefab = show ? show->showPrefab : nullptr;
    const bool noRotation = show && show->IsNoRotation;
    const HexDir dir = action.dir;
    switch (action.actoinType) {
        case ActionType::Melee:
        case ActionType::Shoot: {
            if (dir == HexDir::None) {
                co_await WaitForSeconds{0.5f};
                break;
            }
            TurnTo(dir);
            // The attack is resolved before the show starts, because Show needs the cells it
            // returns. The value Show gives back is the number of seconds to wait before the show
            // object is switched off.
            const HexList targets = combat ? combat->SendAtk(this, action, self, dir) : HexList{};
            const quill::Quaternion rotation = bodyTr ? bodyTr->rotation() : transform()->rotation();
            quill::GameObject* showObj = GetShowObj(prefab);
            auto* atk = dynamic_cast<AtkShow*>(show);
            co_await WaitForSeconds{atk ? atk->Show(noRotation, gameObject(), rotation, showObj, animator.Get(), self,
                                                    action.zoneType, targets)
                                        : kNoShow};
            if (showObj) showObj->SetActive(false);
            break;
        }
        case ActionType::Heal: {
            if (dir == HexDir::None) {
                co_await WaitForSeconds{0.5f};
                break;
            }
            TurnTo(dir);
            auto* method = dynamic_cast<HealMethod*>(action.method);
            const HexList targets = method ? method->SendHeal(gameObject(), this, combat.Get(), action.value1,
                                                              action.Distance, self, dir, action.zoneType)
                                           : HexList{};
            const quill::Quaternion rotation = bodyTr ? bodyTr->rotation() : transform()->rotation();
            quill::GameObject* showObj = GetShowObj(prefab);
            auto* heal = dynamic_cast<HealShow*>(show);
            co_await WaitForSeconds{heal ? heal->Show(noRotation, gameObject(), rotation, showObj, animator.Get(), self,
                                                      action.zoneType, targets)
                                         : kNoShow};
            if (showObj) showObj->SetActive(false);
            break;
        }
        // Unlike attack and heal, this case has no early exit for a missing direction, and it
        // leaves the show object active after the wait.
        case ActionType::Defense: {
            TurnTo(dir);
            SetDefenseAction(dynamic_cast<DefMethod*>(action.method), dir, action.value1);
            quill::GameObject* showObj = GetDefShowObj(prefab);
            auto* def = dynamic_cast<DefShow*>(show);
            co_await WaitForSeconds{def ? def->Show(gameObject(), showObj, dir, animator.Get(), self) : kNoShow};
            RefreshHeal();
            break;
        }
        case ActionType::Move: {
            UnitRelays::FireTimePoint(StateTimePoint::OnMoveBefore, this);
            TurnTo(dir);
            // value1 holds the step count here. The cell is read afresh after OnMoveBefore has
            // fired, and OnMoveAfter waits until the movement routine has finished.
            CalcutaleMoveTrack(static_cast<int>(action.value1), dir, standHex.Get(), moveType);
            co_await ImplementMove();
            UnitRelays::FireTimePoint(StateTimePoint::OnMoveAfter, this);
            break;
        }
        case ActionType::CastState: {
            auto* method = dynamic_cast<SklMethod*>(action.method);
            HexList targets;
            // Without a method or a state nothing is cast, yet the show still plays with an empty
            // target list. The instance dies with this block, before the wait, so nothing may hold
            // on to its pointer.
            if (method && action.state) {
                // One fresh instance for the cast; each unit it reaches keeps a copy of its own.
                auto cast = StandardState::NewInstanceOf(*action.state);
                targets = method->SendState(gameObject(), this, cast.get(), action.Distance, self, dir,
                                            action.zoneType);
            }
            const quill::Quaternion rotation = bodyTr ? bodyTr->rotation() : transform()->rotation();
            quill::GameObject* showObj = GetShowObj(prefab);
            auto* skl = dynamic_cast<SklShow*>(show);
            co_await WaitForSeconds{skl ? skl->Show(noRotation, gameObject(), rotation, showObj, animator.Get(), self,
                                                    action.actoinType, action.zoneType, targets)
                                        : kNoShow};
            if (showObj) showObj->SetActive(false);
            break;
        }
        default: co_await WaitForSeconds{0.5f}; break;
    }
}

void EnemyControl::DeadCb(quill::GameObject* sender, quill::GameObject* attacker) {
    FightUnit::DeadCb(sender, attacker);
    intentList.clear();
    RemovePanelAndPin();
    onDeadEvent(ParamList{});
    // Dying during its own round still ends that round, exactly once.
    ReleaseRound();
    // The loot goes to the cell the enemy stands on, or to interactionBase if it has none. The
    // list is emptied afterwards so that the same items can't be dropped twice.
    if (BaseHex* cell = standHex.Get()) cell->OnDeadInBase(this, keepItemList);
    else if (BaseHex* at = interactionBase.Get()) at->OnDeadInBase(this, keepItemList);
    keepItemList.clear();
    if (UnitManager* m = UnitManager::instance) m->eventEnemyDead(ParamList{gameObject()});
}

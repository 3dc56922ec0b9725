/*
 * Runs a giant enemy's setup, planning, actions and death on top of GiantUnit. The order is that
 * of a one-cell enemy: SearchRoute fills hexList, FillCurrIntentActions builds currActions from
 * it, and CarryOut plays one action at a time. What differs is the geometry. Routes and moves
 * start from the head cell, while attacks, heals and states are sent from the whole array of
 * occupied cells. Two directions are in play throughout: the one the body faces, and the striking
 * side that GetAttackDir derives from it and HeadType.
 */
#include "game/enemies/EnemyGiantControl.h"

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
#include "game/board/ChessboardManager.h"
#include "game/board/HexFinder.h"
#include "game/enemies/GiantSearchMethod.h"
#include "game/enemies/Intention.h"
#include "game/enemies/MovementMethod.h"
#include "game/enemies/UnitManager.h"
#include "game/foundations/ScriptHelper.h"
#include "game/units/Combat.h"
#include "game/units/PlayerControl.h"
#include "game/units/StandardState.h"
#include "game/units/UnitRelays.h"

using quill::Routine;
using quill::WaitForSeconds;

// Placement on the board is left to GiantUnit::Init, which gets the cells and both orientation
// values, so it runs before anything else. The turn index is unused, and methods that are already
// set win over the defaults.
void EnemyGiantControl::Init(int, HexDir theMainHexType, const HexList& standArray, HexDir theRotationType,
                             IntentionPool* thePool, int theTriggerID, bool noPin) {
    GiantUnit::Init(theMainHexType, standArray, theRotationType);
    currActions.clear();
    TakePool(thePool, theTriggerID);
    if (!noPin) GetPin();
    if (!searcher) searcher = quill::Resources::Load<SearchMethod>(DefaultSearcher);
    if (!scaner) scaner = quill::Resources::Load<MovementMethod>(DefaultScaner);
    // No loot is rolled here: a giant carries only what it picks up.
}

void EnemyGiantControl::Init(int turnIndex, float atkValue, float healValue, HexDir theMainHexType,
                             const HexList& standArray, HexDir theRotationType, IntentionPool* thePool,
                             int theTriggerID, bool noPin) {
    Init(turnIndex, theMainHexType, standArray, theRotationType, thePool, theTriggerID, noPin);
    // As with the one-cell enemy, a positive trigger ID suppresses growth, and a single positive
    // factor is enough to apply it to both values.
    if (theTriggerID <= 0 && (atkValue > 0 || healValue > 0)) SetGrowUpValue(atkValue, healValue);
}

// Factors are fractions of the present values and results round up: attack 15 with 0.5 becomes
// ceil(22.5) = 23, and a maximum health of 45 with 0.5 gives a change of ceil(22.5) = 23. That
// change is added to the current health too, so a wounded giant gains the same amount as a healthy
// one.
void EnemyGiantControl::SetGrowUpValue(float atkGrowUp, float healGrowUp) {
    if (!combat) return;
    combat->SetAttack(std::ceil((atkGrowUp + 1) * combat->Attack()));
    const float change = std::ceil(combat->MaxHealth() * healGrowUp);
    combat->MaxHealthSet(change);
    combat->health += change;
    RefreshHeal();
}

void EnemyGiantControl::SearchRoute() {
    hexList.clear();
    PlayerControl* hero = GetFightTarget();
    if (!scaner || !hero) return;
    // The body's directions are copied into a plain vector and handed over as an extra parameter,
    // so that the movement method can take the other cells into account and not just the head.
    const std::vector<HexDir> body(bodyHexArray.begin(), bodyHexArray.end());
    hexList = scaner->ScanRoute(HeadHex(), hero->GetStandHex(), moveType, ParamList{body});
    // An empty route returns before the board is touched, so ClearAllOpertionType runs only after
    // a scan that found something.
    if (hexList.empty()) return;
    if (hexList.back() && hexList.back()->HasPlayer()) hexList.pop_back();
    if (ChessboardManager* board = ChessboardManager::instanes.Get()) board->ClearAllOpertionType();
}

void EnemyGiantControl::FillCurrIntentActions() {
    if (!searcher || !combat) return;
    // Giants fire no OnReadyToMove: nothing slows their plan.
    const int steps = combat->MoveStep();
    const float yaw = bodyTr ? bodyTr->eulerAngles().y : transform()->eulerAngles().y;
    const HexDir facing = ScriptHelper::GetApproximate(yaw);
    BaseHex* head = HeadHex();
    BaseHex* target = playerStandBase.Get();
    // Without a movement method, -1 is passed as the stop distance.
    const int stop = scaner ? scaner->stopDistance : -1;
    BaseHex* enter = nullptr;
    // The giant planner has its own overload that also takes HeadType. Any other search method
    // still works, but plans as if the head cell were the whole unit. With a null searcher already
    // ruled out above, a failed cast here means only a different kind of method.
    if (auto* giantSearch = dynamic_cast<GiantSearchMethod*>(searcher))
        enter = giantSearch->SearchActionDraft(currActions, hexList, currIntent, head, target, steps, facing,
                                               stop, HeadType);
    else
        enter =
            searcher->SearchActionDraft(currActions, hexList, currIntent, head, target, steps, facing, stop);
    // The sign runs from the head cell to the planned end cell, and is skipped when the plan stays
    // in place.
    if (enter != head && scaner && scaner->Signer) HexFinder::SetSign(head, enter);
}

// Virtual, so a subclass can change the striking side; ShownDir and CarryOut both ask here, which
// keeps the strip and the real strike in agreement for the giant shapes.
HexDir EnemyGiantControl::GetAttackDir(HexDir faceDir) {
    return AttackSide(faceDir, HeadType);
}

HexDir EnemyGiantControl::ShownDir(const Action& action) {
    // The giant shapes strike from a side of the triangle, and the strip shows that side.
    const bool giantShape = action.zoneType == ZoneType::Trapezoid || action.zoneType == ZoneType::Semicircle;
    return giantShape ? GetAttackDir(action.dir) : action.dir;
}

namespace {
constexpr float kNoShow = ActionShow::DefaultWait;
}  // namespace

// The by-value shared pointer keeps the action alive in the coroutine's frame while it is
// suspended, so the references and pointers read from it at the top stay usable after each wait.
Routine EnemyGiantControl::CarryOut(std::shared_ptr<Action> step) {
    const Action& action = *step;
    ActionShow* show = action.acShow;
    const quill::Template* prefab = show ? show->showPrefab : nullptr;
    const bool noRotation = show && show->IsNoRotation;
    const HexDir dir = action.dir;
    // A lambda and not a stored value, because the rotation must be read after SetRotation has
    // turned the body.
    auto bodyRotation = [this] { return bodyTr ? bodyTr->rotation() : transform()->rotation(); };
    switch (action.actoinType) {
        case ActionType::Melee:
        case ActionType::Shoot: {
            if (dir == HexDir::None) {
                co_await WaitForSeconds{0.5f};
                break;
            }
            // The body turns to the action's own direction, while the hit is worked out from the
            // striking side. Passing dir straight to SendGiantAtk would strike from the wrong side
            // whenever the two differ.
            SetRotation(dir);
            const HexList targets =
                combat ? combat->SendGiantAtk(this, action, GetStandHexArray(), GetAttackDir(dir), HeadType)
                       : HexList{};
            quill::GameObject* showObj = GetShowObj(prefab);
            auto* atk = dynamic_cast<AtkShow*>(show);
            co_await WaitForSeconds{atk ? atk->Show(noRotation, gameObject(), bodyRotation(), showObj,
                                                    animator.Get(), HeadHex(), action.zoneType, targets)
                                        : kNoShow};
            if (showObj) showObj->SetActive(false);
            break;
        }
        case ActionType::Heal: {
            if (dir == HexDir::None) {
                co_await WaitForSeconds{0.5f};
                break;
            }
            SetRotation(dir);
            auto* method = dynamic_cast<HealMethod*>(action.method);
            // A missing or unsuitable method heals nobody, but the show still runs with an empty
            // target list.
            const HexList targets =
                method
                    ? method->SendGiantHeal(gameObject(), this, combat.Get(), action.value1, action.Distance,
                                            GetStandHexArray(), GetAttackDir(dir), HeadType, action.zoneType)
                    : HexList{};
            quill::GameObject* showObj = GetShowObj(prefab);
            auto* heal = dynamic_cast<HealShow*>(show);
            co_await WaitForSeconds{heal ? heal->Show(noRotation, gameObject(), bodyRotation(), showObj,
                                                      animator.Get(), HeadHex(), action.zoneType, targets)
                                         : kNoShow};
            if (showObj) showObj->SetActive(false);
            break;
        }
        case ActionType::Defense: {
            if (dir == HexDir::None) break;  // no side to guard: costs no time
            SetRotation(dir);
            // The shield guards the facing itself, not the striking side.
            SetDefenseAction(dynamic_cast<DefMethod*>(action.method), dir, action.value1);
            quill::GameObject* showObj = GetDefShowObj(prefab);
            auto* def = dynamic_cast<DefShow*>(show);
            // The show is placed at the model's centre, since a giant's middle need not be the
            // centre of any one cell. The shield object stays active after the wait, and
            // RefreshHeal follows once the show is over.
            co_await WaitForSeconds{
                def ? def->GiantShow(gameObject(), showObj, dir, animator.Get(), GetModelCenterPosition())
                    : kNoShow};
            RefreshHeal();
            break;
        }
        case ActionType::Move: {
            // Giants fire no move time points.
            SetRotation(dir);
            // value1 is the number of steps, cut to a whole number, and the track is counted from
            // the head cell.
            CalcutaleMoveTrack(static_cast<int>(action.value1), dir, HeadHex(), moveType);
            co_await ImplementMove();
            break;
        }
        case ActionType::CastState: {
            SetRotation(dir);
            auto* method = dynamic_cast<SklMethod*>(action.method);
            HexList targets;
            // The cast instance lives only inside this block and is gone before the show's wait
            // begins, so receivers must copy what they keep. The show plays even if no state was
            // sent.
            if (method && action.state) {
                auto cast = StandardState::NewInstanceOf(*action.state);
                targets =
                    method->SendGiantState(gameObject(), this, cast.get(), action.Distance,
                                           GetStandHexArray(), GetAttackDir(dir), HeadType, action.zoneType);
            }
            quill::GameObject* showObj = GetShowObj(prefab);
            auto* skl = dynamic_cast<SklShow*>(show);
            // This show is anchored to the first entry of standHexArray, whereas attack and heal
            // use HeadHex().
            co_await WaitForSeconds{skl ? skl->Show(noRotation, gameObject(), bodyRotation(), showObj,
                                                    animator.Get(), standHexArray[0].Get(), action.actoinType,
                                                    action.zoneType, targets)
                                        : kNoShow};
            if (showObj) showObj->SetActive(false);
            break;
        }
        default:
            co_await WaitForSeconds{0.5f};
            break;
    }
}

void EnemyGiantControl::DeadCb(quill::GameObject* sender, quill::GameObject* attacker) {
    GiantUnit::DeadCb(sender, attacker);
    intentList.clear();
    RemovePanelAndPin();
    // Dying during its own round still ends that round, exactly once.
    ReleaseRound();
    // A giant covers several cells, but its loot goes to one: the first of its array, or
    // interactionBase if that entry is empty. Clearing the list afterwards prevents a second drop,
    // and the unit manager hears of the death last, when the round is released and the loot handed
    // over.
    if (BaseHex* cell = standHexArray[0].Get())
        cell->OnDeadInBase(this, keepItemList);
    else if (BaseHex* at = interactionBase.Get())
        at->OnDeadInBase(this, keepItemList);
    keepItemList.clear();
    if (UnitManager* m = UnitManager::instance) m->eventEnemyDead(ParamList{gameObject()});
}

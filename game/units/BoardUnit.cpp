/*
 * Carries out the behaviour units share: walking a track of cells, showing presentation objects,
 * holding the round's defense, and keeping a list of timed states. A move first fills trackList
 * through CalcutaleMoveTrack, and ImplementMove then walks it, waiting for the leave, pass and
 * enter notifications the derived unit supplies. Damage and heals go to Combat and come back
 * through the callbacks set in ListenToCombat, which refresh the overlay figures. States enter
 * through TakeState, act in ActionState, lose count in the two counting methods, and are removed
 * only by LiquidationOverState.
 */
#include "game/units/BoardUnit.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/assets/ContentReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/board/BaseHex.h"
#include "game/foundations/Global.h"
#include "game/units/Combat.h"
#include "game/units/StandardState.h"
#include "game/units/UnitRelays.h"

using quill::GameObject;
using quill::Routine;
using quill::Vector3;

namespace {
// The name an instance keeps: its template's, without the engine's copy suffix.
void StripClone(GameObject* go) {
    std::string n = go->name();
    const std::string suffix = "(Clone)";
    // The size test comes first because the subtraction would wrap around on a shorter name.
    // "Shield(Clone)" becomes "Shield"; other names stay as they are.
    if (n.size() >= suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
        go->SetName(n.substr(0, n.size() - suffix.size()));
}
}  // namespace

void BoardUnit::CalcutaleMoveTrack(int step, HexDir dir, BaseHex* ori, MoveType useMoveType) {
    trackList.clear();
    trackList.push_back(ori);
    // The track holds at most step + 1 cells. With step 3 and the second step blocked it ends as
    // the start plus one cell; a step of 0 or less leaves just the start.
    while (step > 0) {
        BaseHex* next = GetOneStep(dir, trackList.back(), useMoveType);
        --step;
        if (!next) break;
        trackList.push_back(next);
    }
}

Routine BoardUnit::ImplementMove() {
    SetRun(true);
    if (trackList.size() <= 1) {
        // There is nowhere to go, so the unit runs on the spot for half a second and no cell is
        // told anything.
        co_await quill::WaitForSeconds{0.5f};
    } else if (trackList.size() == 2) {
        // Read before the first wait, so a trackList refilled meanwhile does not change where this
        // step ends.
        BaseHex* to = trackList[1];
        co_await OnLeaveBase();
        co_await MoveTo(TrackPosition(to), Global::moveDurationEachHex);
        co_await OnEnterBase(to);
    } else {
        co_await MoveComplex();
    }
    // Also reached when MoveComplex stops early because the unit died, so the run animation ends
    // in that case too.
    SetRun(false);
}

Routine BoardUnit::MoveComplex() {
    // A copy, because trackList may be refilled while this routine waits. It must not be empty,
    // since its last element is used below.
    const HexList track = trackList;
    co_await OnLeaveBase();
    // Only the cells between start and end are passed: a track A, B, C, D passes B and C here and
    // enters D after the loop.
    for (size_t i = 1; i + 1 < track.size(); ++i) {
        if (isDead) co_return;
        co_await MoveTo(TrackPosition(track[i]), Global::moveDurationEachHex);
        co_await OnPassBase(track[i]);
    }
    // The last pass notification may have killed the unit; it then stays where it is and never
    // enters the final cell.
    if (isDead) co_return;
    co_await MoveTo(TrackPosition(track.back()), Global::moveDurationEachHex);
    co_await OnEnterBase(track.back());
}

void BoardUnit::ListenToCombat() {
    if (!combat) return;
    // The handlers live in the combat component, so they hold a Ref and do nothing once this unit
    // is gone.
    quill::Ref<BoardUnit> self(this);
    combat->deadCallBack.Add([self](GameObject* s, GameObject* a) {
        if (self) self->DeadCb(s, a);
    });
    combat->afterTakeDamageCallBack.Add([self](GameObject* s, GameObject* a, IUnit* u, float d) {
        if (self) self->AfterTakeDamageCallBack(s, a, u, d);
    });
    combat->afterTakeHealCallBack.Add([self](GameObject* s, GameObject* a, IUnit* u, float d, bool h) {
        if (self) self->AfterTakeHealCallBack(s, a, u, d, h);
    });
}

// ---------------------------------------------------------------------------------------------
// Presentations and shield

GameObject* BoardUnit::GetShowObj(const quill::Template* tpl) {
    if (!tpl) return nullptr;
    auto it = showObjDict.find(tpl);
    GameObject* go = it != showObjDict.end() ? it->second.Get() : nullptr;
    // Covers both a template not seen before and a cached object destroyed since; the new instance
    // replaces the old entry.
    if (!go) {
        go = quill::Instantiate(tpl, transform());
        if (!go) return nullptr;
        StripClone(go);
        showObjDict[tpl] = go;
    }
    go->SetActive(true);
    return go;
}

GameObject* BoardUnit::GetDefShowObj(const quill::Template* tpl) {
    GameObject* go = defShowObj_.Get();
    // Once the object exists the template is ignored, even a null one.
    if (!go) {
        if (!tpl) return nullptr;
        go = quill::Instantiate(tpl, transform());
        if (!go) return nullptr;
        StripClone(go);
        defShowObj_ = go;
    }
    go->SetActive(true);
    return go;
}

void BoardUnit::ResetDefShowObj() {
    GameObject* go = defShowObj_.Get();
    if (!go || !go->activeSelf()) return;
    // The children are named after directions. Hiding them too keeps last round's sides from
    // reappearing when GetDefShowObj switches the object on again.
    for (HexDir d :
         {HexDir::Up, HexDir::LeftUp, HexDir::LeftDown, HexDir::Down, HexDir::RightDown, HexDir::RightUp})
        if (quill::Transform* child = go->transform()->Find(ToString(d)))
            child->gameObject()->SetActive(false);
    go->SetActive(false);
}

void BoardUnit::ResetDefense() {
    if (!combat) return;
    // These are the three values SetDefenseAction builds up. They are cleared together, since
    // sides or a value left over would carry into the next defense.
    combat->currDefMethod = nullptr;
    combat->defesnseDir.clear();
    combat->defenseValue = 0;
}

void BoardUnit::SetDefenseAction(DefMethod* theMethod, HexDir dir, float multiple) {
    if (!combat) return;
    combat->currDefMethod = theMethod;
    combat->defesnseDir.insert(dir);
    combat->defenseValue += combat->defense + multiple;
}

// ---------------------------------------------------------------------------------------------
// IUnit

quill::MeshRenderer* BoardUnit::GetBodyRender() {
    return bodyRender.Get();
}
Combat* BoardUnit::GetCombat() {
    return combat.Get();
}
Vector3 BoardUnit::GetHeadPosition() {
    // One unit above the position; the health overlay is placed from this point.
    return transform()->position() + Vector3::up();
}
Vector3 BoardUnit::GetFootPosition() {
    return transform()->position();
}
Vector3 BoardUnit::GetModelCenterPosition() {
    return transform()->position();
}

void BoardUnit::TakeDamage(GameObject* attacker, IUnit* casterUnit, float damage, HexDir targetDir,
                           ZoneType zType) {
    if (combat) combat->TakeDamage(attacker, casterUnit, damage, targetDir, zType);
}

void BoardUnit::TakeHeal(GameObject* attacker, IUnit* casterUnit, float heal, HexDir targetDir,
                         ZoneType zType) {
    if (combat) combat->TakeHeal(attacker, casterUnit, heal, targetDir, zType);
}

void BoardUnit::TakeState(GameObject*, IUnit* casterUnit, StandardState* theState, HexDir, ZoneType) {
    if (!theState) return;
    // Every holder counts its own copy down and undoes its own value change.
    auto own = StandardState::NewInstanceOf(*theState);
    // Non-zero means the holder already has a state with this ID and only its count was renewed.
    // Registering the copy as well would attach a state that is not in the list, and the held card
    // stays with theState for a later target.
    if (AddState(own) != 0) return;
    // A held card goes with the first copy that is really added.
    if (theState->saveCard) {
        own->saveCard = std::move(theState->saveCard);
        theState->saveCard.reset();
    }
    own->RegisterState(casterUnit, this);
    own->RegisterReduceTrigger(casterUnit, this);
}

bool BoardUnit::IsTag(const std::string& tag) {
    return gameObject()->CompareTag(tag);
}

void BoardUnit::RefreshHeal() {
    if (!combat) return;
    if (combat->health <= 0) {
        bloodText = "0";
        bloodFill = 0;
        return;
    }
    // Shown numbers are rounded up.
    bloodText = std::to_string(static_cast<int>(std::ceil(combat->health)));
    // Health 7.2 of 10 with a shield of 2.5 shows as 8 and +3, while the bar uses the unrounded
    // 0.72. At zero health the early return leaves the shield out.
    if (combat->defenseValue > 0)
        bloodText += "<color=#00ffff>+" + std::to_string(static_cast<int>(std::ceil(combat->defenseValue))) +
                     "</color>";
    bloodFill = combat->health / combat->MaxHealth();
}

void BoardUnit::SetInteractionBaseHex(BaseHex* hex) {
    interactionBase = hex;
}
void BoardUnit::PickUpGold(const std::shared_ptr<ItemObj>&) {}
void BoardUnit::PickUpCard(const std::shared_ptr<ItemObj>&) {}

// ---------------------------------------------------------------------------------------------
// States

int BoardUnit::AddState(const std::shared_ptr<StandardState>& theState) {
    if (!theState) return 1;
    for (const auto& s : stateList)
        if (s->ID == theState->ID) {
            // The count is replaced, not added: a state with 1 left that arrives again with 3 has
            // 3, not 4. The return value 1 means the new object was not taken into the list.
            s->count = theState->count;
            return 1;
        }
    stateList.push_back(theState);
    return 0;
}

// Only lowers the counts; a state that reaches 0 stays in the list until LiquidationOverState ends
// it.
void BoardUnit::CountWhenTurnBeginFinish() {
    for (const auto& s : stateList)
        if (s->dType == DurationType::Turn) --s->count;
}

// A state counts down when the time point matches, its own IsReduceTrigger agrees, and the trigger
// is the holder itself, unless the state is global.
void BoardUnit::ReduceStateCountWhenTrigger(StateTimePoint redeceTrigger, IUnit* trigger) {
    for (const auto& s : stateList)
        if (s->redeceTrigger == redeceTrigger && s->IsReduceTrigger(this) &&
            (trigger == this || s->isGlobalAction))
            --s->count;
}

void BoardUnit::ActionState(StateTimePoint point, IUnit* trigger, BaseHex* targetBase, float& changeValue1,
                            float& changeValue2) {
    // A state that acts may end others; walk a copy.
    const auto states = stateList;
    // The states act in order of arrival on the same two change values, so each one sees what
    // those before it made of them. The copied pointers also keep a state alive if it is removed
    // from stateList during the walk.
    for (const auto& s : states) {
        if (s->isDone) continue;  // ended meanwhile, for instance because an earlier state killed the holder
        if (s->acType == StateType::ValueState || s->acTime != point) continue;
        if (trigger != this && !s->isGlobalAction) continue;
        switch (s->acType) {
            case StateType::ActionSelf:
                s->ActionThisState(static_cast<IUnit*>(this), changeValue1, changeValue2);
                break;
            case StateType::ActionBetweenBase:
                s->ActionThisState(GetStandHex(), targetBase, changeValue1, changeValue2);
                break;
            case StateType::ActionStandBase:
            case StateType::ActionAroundBase:
                s->ActionThisState(GetStandHex(), changeValue1, changeValue2);
                break;
            default:
                break;
        }
    }
}

void BoardUnit::LiquidationOverState(bool Dead) {
    for (size_t i = 0; i < stateList.size();) {
        // A copy of the pointer, so the state outlives its own removal from the list by a nested
        // call.
        auto s = stateList[i];
        if (Dead || s->count <= 0) {
            // An ending state may kill the holder, which settles the whole list inside this call:
            // erase only what is still there and look at the list afresh.
            s->OnStateOverOrHolderDead(this);
            if (auto it = std::find(stateList.begin(), stateList.end(), s); it != stateList.end())
                stateList.erase(it);
            // Starting over is needed because the nested call may have shortened the list. Counts
            // 2, 0, 1 end the second state, return to the front, and then pass over the remaining
            // two.
            i = 0;
        } else {
            ++i;
        }
    }
    // A nested call and the outer one can both get here, so the unregister relays may be called
    // more than once for the same unit.
    if (stateList.empty()) {
        if (UnitRelays::TimePointStateUnRegister) UnitRelays::TimePointStateUnRegister(this);
        if (UnitRelays::ReduceStateUnRegister) UnitRelays::ReduceStateUnRegister(this);
    }
}

// ---------------------------------------------------------------------------------------------
// Reactions

void BoardUnit::DestoryOutline() {
    if (GameObject* go = outlineObj.Get()) quill::Destroy(go);
    outlineObj = nullptr;
}

void BoardUnit::AfterTakeHealCallBack(GameObject*, GameObject*, IUnit*, float, bool) {
    RefreshHeal();
}

void BoardUnit::AfterTakeDamageCallBack(GameObject*, GameObject*, IUnit*, float) {
    // RefreshHeal reads the combat component, so its health and shield must already be changed
    // when this callback runs.
    RefreshHeal();
    FireHurt();
}

void BoardUnit::Deserialize(const quill::ContentReader& r) {
    // The numbers are cast straight to MoveType and must stay equal to its values.
    moveType = static_cast<MoveType>(r.GetEnum("moveType", static_cast<int>(moveType),
                                               {{"Walk", 0}, {"Fly", 1}, {"Jump", 2}, {"Through", 3}}));
}

Routine BoardUnit::MoveTo(Vector3 target, float duration) {
    quill::Transform* tr = transform();
    const Vector3 from = tr->position();
    float t = 0;
    while (t < duration) {
        // The wait comes first, so the time added is that of the new frame. With a duration of 0.3
        // and frames of 0.125 the unit stands at about 42%, 83% and then 100%, the last step being
        // capped by min.
        co_await quill::NextFrame{};
        t += quill::Time::deltaTime();
        tr->SetPosition(Vector3::Lerp(from, target, std::min(t / duration, 1.0f)));
    }
    // Lands exactly on the target, and is the whole move when the duration is 0 or less, since the
    // loop and its division are then skipped.
    tr->SetPosition(target);
}

void BoardUnit::SetRun(bool run) {
    // The animator is optional; a unit without one moves, takes damage and dies without these
    // animations.
    if (animator) animator->SetBool("Run", run);
}

void BoardUnit::FireDead() {
    if (animator) animator->SetTrigger("Dead");
}

void BoardUnit::FireHurt() {
    if (animator) animator->SetTrigger("Hurt");
}

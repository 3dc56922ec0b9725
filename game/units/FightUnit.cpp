/*
 * Runs a unit that stands on one cell: it finds the next cell of a step, plays pushes and waits
 * for the cells it touches. A push has two stages: CalculatePushTrack fills the shared trackList,
 * then the ImplementPush coroutine copies it and flies along it cell by cell. Cell notifications
 * share the completed flag and the notification_ serial, so one has to finish before the next
 * begins. Between leaving a cell and entering the next, standHex is empty.
 */
#include "game/units/FightUnit.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/board/BaseHex.h"
#include "game/board/CompletionJoin.h"
#include "game/foundations/Global.h"
#include "game/units/Combat.h"
#include "game/units/UnitRelays.h"

using quill::GameObject;
using quill::Routine;
using quill::Vector3;

namespace {
// Calls the push's final callback if the routine is dropped before it could (its unit was
// destroyed mid-push), so nobody waits for a push that will never end.
struct FinalGuard {
    // Has to be wrapped by CompletionJoin::Once before it is stored here, because the destructor
    // calls it even when the routine has already done so.
    FunctionParams done;
    ~FinalGuard() { done(ParamList{}); }
};
}  // namespace

void FightUnit::Init() {
    combat = gameObject()->GetComponent<Combat>();
    // Combat hands this pointer to the time points and the defence method, so it has to be set
    // before the first hit.
    if (combat) combat->thisUnit = this;
    ListenToCombat();
    bodyRender = gameObject()->GetComponentInChildren<quill::MeshRenderer>(true);
    animator = gameObject()->GetComponentInChildren<quill::Animator>(true);
    hexList.clear();
    trackList.clear();
    RefreshHeal();
    CreateOutline();
}

void FightUnit::OnEnterTurn(int, int) {}

quill::Quaternion FightUnit::GetRotation(HexDir dir) {
    switch (dir) {
        case HexDir::LeftUp:
            return Global::DirLeftUp;
        case HexDir::LeftDown:
            return Global::DirLeftDown;
        case HexDir::RightDown:
            return Global::DirRightDown;
        case HexDir::RightUp:
            return Global::DirRightUp;
        case HexDir::Down:
            return Global::DirDown;
        default:
            return Global::DirUp;
    }
}

void FightUnit::TurnTo(HexDir dir) {
    if (bodyTr) bodyTr->SetRotation(GetRotation(dir));
}

void FightUnit::TakePush(GameObject*, IUnit*, int power, HexDir targetDir, FunctionParams finalCallBack) {
    TakePushPower(targetDir, power, std::move(finalCallBack));
}

// standHex is set before the cell is told, so a handler that asks for the unit's cell gets the new
// one. A null cell leaves callBack uncalled; OnEnterBase answers that case itself.
void FightUnit::UnitEnterBase(BaseHex* theBase, FunctionParams callBack) {
    standHex = theBase;
    interactionBase = theBase;
    if (theBase) theBase->OnEnterBase(this, std::move(callBack));
}

BaseHex* FightUnit::GetStandHex() {
    return standHex.Get();
}
void FightUnit::SetStandHex(BaseHex* hex) {
    standHex = hex;
}
void FightUnit::LeaveStandHex() {
    standHex = nullptr;
}

void FightUnit::InSea(BaseHex*) {
    if (combat) combat->Dead();
}

void FightUnit::DestroyUnit() {
    // Cleared only while the cell still names this unit, so another unit that has taken the cell
    // is not wiped from it.
    if (BaseHex* hex = standHex.Get(); hex && hex->UnitIn.Is(this)) hex->UnitIn = nullptr;
    quill::Destroy(gameObject());
}

BaseHex* FightUnit::GetOneStep(HexDir dir, BaseHex* ori, MoveType useMoveType) {
    if (!ori) return nullptr;
    BaseHex* next = ori->dirDict().TryGet(dir);
    if (!next || next->UnitIn.HasUnit()) return nullptr;
    if (next->SurfaceIn && !next->SurfaceIn->CanPass(useMoveType)) return nullptr;
    return next;
}

quill::Vector3 FightUnit::TrackPosition(BaseHex* cell) const { return cell->GetStandPosition(); }

// A step below 1 counts as 1. If the first cell is blocked the result is ori itself, so null comes
// back only for a null start. Surfaces are not looked at here, only units and, on request, the
// tag.
BaseHex* FightUnit::GetMoveTargetBase(int step, HexDir dir, BaseHex* ori, bool checkUnwalkable) {
    BaseHex* at = ori;
    for (int i = 0; i < std::max(step, 1) && at; ++i) {
        BaseHex* next = at->dirDict().TryGet(dir);
        if (!next || next->UnitIn.HasUnit()) break;
        if (checkUnwalkable && next->gameObject()->CompareTag("UnWalkable")) break;
        at = next;
    }
    return at;
}

void FightUnit::TakePushPower(HexDir dir, int power, FunctionParams finalCallBack) {
    PushPowerResultType type = CalculatePushTrack(power, dir);
    StartCoroutine(ImplementPush(type, dir, power, std::move(finalCallBack)));
}

// The first entry is the cell the unit stands on. With power 3, three free cells give four entries
// and Normal; one free cell followed by a unit gives two entries and RunInto; one free cell
// followed by the board's edge gives two entries and Wipe. Power 0 gives one entry and None.
PushPowerResultType FightUnit::CalculatePushTrack(int power, HexDir dir) {
    trackList.clear();
    PushPowerResultType result = PushPowerResultType::None;
    if (!standHex) return result;
    trackList.push_back(standHex.Get());
    while (power > 0) {
        BaseHex* next = GetOnePower(trackList.back(), dir, result);
        if (result == PushPowerResultType::RunInto || result == PushPowerResultType::Wipe) break;
        trackList.push_back(next);
        --power;
    }
    return result;
}

// The null returned for Wipe and RunInto never reaches the track, because the caller tests
// resultType before adding the cell.
BaseHex* FightUnit::GetOnePower(BaseHex* ori, HexDir dir, PushPowerResultType& resultType) {
    BaseHex* next = ori ? ori->dirDict().TryGet(dir) : nullptr;
    if (!next) {
        resultType = PushPowerResultType::Wipe;
        return nullptr;
    }
    // Whatever the unit's own move type: a pushed unit is thrown, not walking.
    if (next->UnitIn.HasUnit() || (next->SurfaceIn && !next->SurfaceIn->CanPass(MoveType::Walk))) {
        resultType = PushPowerResultType::RunInto;
        return nullptr;
    }
    resultType = PushPowerResultType::Normal;
    return next;
}

Routine FightUnit::ImplementPush(PushPowerResultType type, HexDir dir, int power,
                                 FunctionParams finalCallBack) {
    // Lives in the coroutine's frame, so its destructor runs on each way out, including when the
    // suspended routine is destroyed.
    FinalGuard guard{CompletionJoin::Once(std::move(finalCallBack))};
    const FunctionParams& done = guard.done;
    // Copied because trackList is a member that another push or move can refill while this routine
    // is suspended.
    const HexList track = trackList;
    if (track.empty()) {
        done(ParamList{});
        co_return;
    }
    // A unit blocked on its very first cell never leaves it, so that cell gets neither a leave nor
    // an enter notice. A Wipe from the first cell does leave.
    const bool stays =
        type == PushPowerResultType::None || (type == PushPowerResultType::RunInto && track.size() == 1);
    if (!stays) co_await OnLeaveBase();
    // Starts at 1 because entry 0 is the cell the unit is already on.
    for (size_t i = 1; i < track.size(); ++i) {
        co_await MoveTo(track[i]->GetStandPosition(), Global::pushFlyDurationEachHex);
        // The last cell of a Normal push is skipped here since it is entered below. With RunInto
        // the last cell is passed first and entered after the bounce.
        if (type != PushPowerResultType::Normal || i + 1 < track.size()) co_await OnPassBase(track[i]);
        // A cell's reaction to being passed may have killed the unit, so the flight ends here.
        if (isDead) {
            done(ParamList{});
            co_return;
        }
    }
    BaseHex* last = track.back();
    switch (type) {
        case PushPowerResultType::Normal:
            co_await OnEnterBase(last);
            break;
        case PushPowerResultType::Wipe:
            // Flies one cell past the edge before dying, so the fall is seen outside the board.
            co_await MoveTo(last->GetStandPosition() + Global::GetV3FormDir(dir, 1),
                            Global::pushFlyDurationEachHex);
            if (combat) combat->Dead();
            break;
        case PushPowerResultType::RunInto: {
            // Half a cell in half the time keeps the speed of the flight, and the same holds for
            // the way back.
            co_await MoveTo(last->GetStandPosition() + Global::GetV3FormDir(dir, 0.5f),
                            Global::pushFlyDurationEachHex / 2);
            // The whole power hurts, however far the unit flew, and hurts what it ran into.
            TakeDamage(nullptr, nullptr, static_cast<float>(power), HexDir::None, ZoneType::None);
            // Looked up again because the track ends one cell before the obstacle.
            if (BaseHex* beyond = last->dirDict().TryGet(dir))
                beyond->TakeDamage(nullptr, nullptr, static_cast<float>(power), HexDir::None, ZoneType::None);
            co_await MoveTo(last->GetStandPosition(), Global::pushFlyDurationEachHex / 2);
            // A track of one entry never left its cell, so it must not enter it a second time; a
            // unit killed by the crash does not enter either.
            if (!isDead && track.size() > 1) co_await OnEnterBase(last);
            break;
        }
        default:
            break;
    }
    done(ParamList{});
}

Routine FightUnit::ImplementPush() {
    const HexList track = trackList;
    // A track of one cell leads nowhere, so there is just a short pause.
    if (track.size() <= 1) {
        co_await quill::WaitForSeconds{0.5f};
    } else if (track.size() == 2) {
        co_await OnLeaveBase();
        co_await MoveTo(track[1]->GetStandPosition(), Global::moveDurationEachHex);
        co_await OnEnterBase(track[1]);
    } else {
        co_await MoveComplex();
    }
}

FunctionParams FightUnit::BeginNotification() {
    // Reset before the cell is told, because a cell may answer at once, inside the call.
    completed = false;
    const int serial = ++notification_;
    // Tested when the answer arrives, since that can be after the unit is gone.
    quill::Ref<FightUnit> self(this);
    // A late call from an earlier notification must not end this one.
    return CompletionJoin::Once(FunctionParams([self, serial](const ParamList& list) {
        if (self && self->notification_ == serial) self->HoldCompleted(list);
    }));
}

// With no cell the callback is called right here, because otherwise nothing would set the flag and
// the wait would not end. The other notifications follow the same pattern.
Routine FightUnit::OnRoundBegin() {
    FunctionParams cb = BeginNotification();
    if (BaseHex* hex = standHex.Get())
        hex->OnRoundBegin(this, cb);
    else
        cb(ParamList{});
    co_await quill::WaitUntil{[this] { return WaitForCompleted(); }};
}

Routine FightUnit::OnEnterBase(BaseHex* cell) {
    FunctionParams cb = BeginNotification();
    if (cell)
        UnitEnterBase(cell, cb);
    else
        cb(ParamList{});
    co_await quill::WaitUntil{[this] { return WaitForCompleted(); }};
}

Routine FightUnit::OnPassBase(BaseHex* cell) {
    FunctionParams cb = BeginNotification();
    // Passing moves interactionBase but not standHex: the unit flies over this cell without
    // standing on it.
    interactionBase = cell;
    if (cell)
        cell->OnPassBase(this, cb);
    else
        cb(ParamList{});
    co_await quill::WaitUntil{[this] { return WaitForCompleted(); }};
}

Routine FightUnit::OnHold() {
    FunctionParams cb = BeginNotification();
    if (BaseHex* hex = standHex.Get())
        hex->OnHold(this, cb);
    else
        cb(ParamList{});
    co_await quill::WaitUntil{[this] { return WaitForCompleted(); }};
}

Routine FightUnit::OnLeaveBase() {
    FunctionParams cb = BeginNotification();
    if (BaseHex* hex = standHex.Get())
        hex->OnLeaveBase(this, cb);
    else
        cb(ParamList{});
    // Emptied only after the cell was told, so a handler that runs inside the call still finds the
    // unit's cell.
    standHex = nullptr;  // between cells until the next one is entered
    co_await quill::WaitUntil{[this] { return WaitForCompleted(); }};
}

void FightUnit::HoldCompleted(const ParamList&) {
    completed = true;
}
bool FightUnit::WaitForCompleted() {
    return completed;
}

void FightUnit::CreateOutline() {
    // A unit with neither tag gets no outline.
    const char* path = IsTag("Player")  ? "Prefabs/Ouline/PlayerOutline"
                       : IsTag("Enemy") ? "Prefabs/Ouline/EnemyOutline"
                                        : nullptr;
    if (!path) return;
    if (auto* tpl = quill::Resources::Load<quill::Template>(path))
        outlineObj = quill::Instantiate(tpl, transform());
}

void FightUnit::DeadCb(GameObject*, GameObject*) {
    DestoryOutline();
    RefreshHeal();
    if (UnitRelays::SignDeadUnit) UnitRelays::SignDeadUnit(this);
    // Set before FireDead, so whatever that reaches already sees a dead unit; ImplementPush reads
    // the same flag to stop a flight.
    isDead = true;
    FireDead();
    LiquidationOverState(true);
}

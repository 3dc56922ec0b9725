/*
 * Moves, turns and reports a unit that covers three neighbouring cells as one triangle. The head
 * type and the facing choose a row of the facing tables, which gives the directions from the head
 * cell to the two body cells and the rotations to show. standHexArray holds the head at index 0
 * and the body cells after it. Notify tells all three cells in one go and gives each its own
 * completion flag, with a shared serial that shuts out late answers. inSeaCount is reset at each
 * stop and decides whether the giant drowns.
 */
#include "game/units/GiantUnit.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/board/BaseHex.h"
#include "game/board/CompletionJoin.h"
#include "game/foundations/Global.h"
#include "game/units/Combat.h"
#include "game/units/StandardState.h"
#include "game/units/UnitRelays.h"

using quill::GameObject;
using quill::Routine;
using quill::Vector3;

namespace {
// The three facings of each head type, each group naming its two directions.
struct FacingGroupRow {
    // Both directions lead to the same body layout, so six facings come down to three.
    HexDir a, b;
    // Steps from the head cell to the body cells, in the order of entries 1 and 2 of
    // standHexArray.
    std::array<HexDir, 2> body;
    // A pointer, so the rotation is read when a layout is asked for and not when the static table
    // is built.
    const quill::Quaternion* bodyRotation;
    const quill::Quaternion* outlineRotation;
};
using D = HexDir;
const std::array<FacingGroupRow, 3>& Groups(HexDir headType) {
    // The row order carries meaning: SpinBetween takes index + 1 as one turn of the triangle in a
    // known direction, so reordering rows would swap the wrong cells.
    static const std::array<FacingGroupRow, 3> right = {{
        {D::LeftUp, D::Up, {D::RightDown, D::Down}, &Global::DirGiantLeftUp, &Global::DirY240},
        {D::LeftDown, D::Down, {D::Up, D::RightUp}, &Global::DirGiantLeftDown, &Global::DirY120},
        {D::RightDown, D::RightUp, {D::LeftDown, D::LeftUp}, &Global::DirGiantRight, &Global::DirY0},
    }};
    static const std::array<FacingGroupRow, 3> left = {{
        {D::LeftUp, D::LeftDown, {D::RightUp, D::RightDown}, &Global::DirGiantLeft, &Global::DirY0},
        {D::Up, D::RightUp, {D::Down, D::LeftDown}, &Global::DirGiantRightUp, &Global::DirY120},
        {D::RightDown, D::Down, {D::LeftUp, D::Up}, &Global::DirGiantRightDown, &Global::DirY240},
    }};
    // Any head type but Left gets the right table, so callers go through FacingGroup first, which
    // refuses the others.
    return headType == D::Left ? left : right;
}

enum class Spin { None, Clockwise, Anticlockwise };
// Turning from one facing group to the next of its head type (group index + 1, wrapping) turns
// the triangle one way, to the one after it the other way.
Spin SpinBetween(HexDir headType, int from, int to) {
    // A facing outside the table has group -1 and causes no spin.
    if (from < 0 || to < 0 || from == to) return Spin::None;
    // With three groups, a different group that is not the next one must be the previous one. From
    // 2 to 0, (2 + 1) % 3 = 0, so that is next; from 0 to 2 is previous.
    const bool next = (from + 1) % 3 == to;
    if (headType == D::Right) return next ? Spin::Anticlockwise : Spin::Clockwise;
    return next ? Spin::Clockwise : Spin::Anticlockwise;
}
}  // namespace

// Returns -1 for a head type other than Left or Right and for a facing in none of its rows.
int GiantUnit::FacingGroup(HexDir headType, HexDir facing) {
    if (headType != D::Left && headType != D::Right) return -1;
    const auto& groups = Groups(headType);
    for (int i = 0; i < 3; ++i)
        if (groups[i].a == facing || groups[i].b == facing) return i;
    return -1;
}

// The pairs of facings are the same as in the facing tables, so each layout has one attack side; a
// change to one has to be made in the other. For example, head type Left facing Up or RightUp
// attacks RightUp.
HexDir GiantUnit::AttackSide(HexDir faceDir, HexDir headType) {
    if (headType == D::Right) {
        switch (faceDir) {
            case D::LeftUp:
            case D::Up:
                return D::LeftUp;
            case D::LeftDown:
            case D::Down:
                return D::LeftDown;
            case D::RightDown:
            case D::RightUp:
                return D::Right;
            default:
                return D::None;
        }
    }
    if (headType == D::Left) {
        switch (faceDir) {
            case D::LeftUp:
            case D::LeftDown:
                return D::Left;
            case D::Up:
            case D::RightUp:
                return D::RightUp;
            case D::RightDown:
            case D::Down:
                return D::RightDown;
            default:
                return D::None;
        }
    }
    return D::None;
}

// When it returns false, out is left untouched.
bool GiantUnit::LayoutFor(HexDir headType, HexDir facing, BodyLayout& out) {
    const int g = FacingGroup(headType, facing);
    if (g < 0) return false;
    const FacingGroupRow& row = Groups(headType)[g];
    out.body = row.body;
    out.bodyRotation = *row.bodyRotation;
    out.outlineRotation = *row.outlineRotation;
    return true;
}

void GiantUnit::Init(HexDir theMainHexType, const HexList& standArray, HexDir theRotationType) {
    combat = gameObject()->GetComponent<Combat>();
    if (combat) combat->thisUnit = this;
    bodyRender = gameObject()->GetComponentInChildren<quill::MeshRenderer>(true);
    animator = gameObject()->GetComponentInChildren<quill::Animator>(true);
    if (transform()->childCount() > 0) bodyTr = transform()->GetChild(0);
    hexList.clear();
    trackList.clear();
    // Set before CreateOutline and SetRotation, which both read it.
    HeadType = theMainHexType;
    CreateOutline();
    // Cells missing from a short list become null, and entries beyond the third are ignored.
    for (int i = 0; i < CellCount; ++i)
        standHexArray[i] = i < static_cast<int>(standArray.size()) ? standArray[i] : nullptr;
    // Needs the cells in place, because turning can reorder them; for the same reason the head is
    // read only afterwards.
    SetRotation(theRotationType);
    interactionBase = HeadHex();
    // The reactions come before the cells are entered: a giant that starts with two cells in
    // the sea drowns there and must die like any other unit, not linger with no health.
    ListenToCombat();
    inSeaCount = 0;
    // The empty callback means nothing waits for these first entries.
    for (const auto& cell : standHexArray)
        if (BaseHex* hex = cell.Get()) hex->OnEnterBase(this, FunctionParams{});
    RefreshHeal();
}

// The giant keeps its three cells and only their roles rotate. Head type Right turning from LeftUp
// to LeftDown goes from group 0 to group 1, anticlockwise: the old entry 2, just below the head,
// becomes the head, and the old head becomes entry 1, which lies Up from it as the new row
// demands.
void GiantUnit::SpinAround(HexDir theDir) {
    const Spin spin =
        SpinBetween(HeadType, FacingGroup(HeadType, rotationType), FacingGroup(HeadType, theDir));
    if (spin == Spin::None) return;
    const auto old = standHexArray;
    if (spin == Spin::Clockwise)
        standHexArray = {old[1], old[2], old[0]};
    else
        standHexArray = {old[2], old[0], old[1]};
}

void GiantUnit::SetRotation(HexDir theDir) {
    // Has to come before rotationType is overwritten, since the spin is measured from the old
    // facing.
    SpinAround(theDir);
    BodyLayout layout;
    const bool known = LayoutFor(HeadType, theDir, layout);
    // For an unknown facing the body directions and the outline stay as they were, while
    // rotationType still takes the new value and the model a fallback rotation.
    if (known) bodyHexArray = layout.body;
    rotationType = theDir;
    if (bodyTr) bodyTr->SetRotation(known ? layout.bodyRotation : Global::DirLeftDown);
    if (known)
        if (GameObject* outline = outlineObj.Get()) outline->transform()->SetRotation(layout.outlineRotation);
}

// Always three entries in head-first order, null ones included, so a caller has to test each.
HexList GiantUnit::GetStandHexArray() const {
    HexList out;
    for (const auto& cell : standHexArray) out.push_back(cell.Get());
    return out;
}

// Works out the cells the giant would cover with its head on theBase at the current facing. A body
// cell off the board is null.
std::array<BaseHex*, GiantUnit::CellCount> GiantUnit::GetTempStandeBase(BaseHex* theBase) const {
    std::array<BaseHex*, CellCount> out{theBase, nullptr, nullptr};
    if (!theBase) return out;
    for (int i = 0; i < CellCount - 1; ++i) out[i + 1] = theBase->dirDict().TryGet(bodyHexArray[i]);
    return out;
}

Vector3 GiantUnit::GetStandePosition(BaseHex* toBase) const {
    if (!toBase) return transform()->position();
    const auto cells = GetTempStandeBase(toBase);
    std::vector<Vector3> points;
    for (BaseHex* cell : cells) {
        // Without all three cells there is no triangle to place, so the head cell's own position
        // serves.
        if (!cell) return toBase->GetStandPosition();
        points.push_back(cell->GetStandPosition());
    }
    return Global::GetBaseArrayStandPosition(points);
}

std::array<BaseHex*, GiantUnit::CellCount> GiantUnit::Occupied() const {
    return {standHexArray[0].Get(), standHexArray[1].Get(), standHexArray[2].Get()};
}

// ---------------------------------------------------------------------------------------------
// IUnit

void GiantUnit::TakePush(GameObject*, IUnit*, int, HexDir, FunctionParams finalCallBack) {
    // A giant does not move when pushed, but the callback still has to run or the pusher would
    // keep waiting.
    finalCallBack(ParamList{});
}

// One cell in the sea is survived and the second one at the same stop drowns the giant. Cells met
// at different stops do not add up.
void GiantUnit::InSea(BaseHex*) {
    ++inSeaCount;
    if (inSeaCount > 1 && combat) combat->Dead();
}

// Between cells the entries are null, so there is nothing to release.
void GiantUnit::DestroyUnit() {
    for (const auto& cell : standHexArray)
        if (BaseHex* hex = cell.Get(); hex && hex->UnitIn.Is(this)) hex->UnitIn = nullptr;
    quill::Destroy(gameObject());
}

// ---------------------------------------------------------------------------------------------
// Movement

BaseHex* GiantUnit::GetOneStep(HexDir dir, BaseHex* ori, MoveType useMoveType) {
    if (!ori) return nullptr;
    BaseHex* next = ori->dirDict().TryGet(dir);
    if (!next) return nullptr;
    // The giant's own cells count as free, because a one-cell step overlaps the triangle it stands
    // on.
    if (next->UnitIn.HasUnit() && !next->UnitIn.Is(this)) return nullptr;
    if (next->SurfaceIn && !next->SurfaceIn->CanPass(useMoveType)) return nullptr;
    return BodyCanPass(next, moveType) ? next : nullptr;
}

// Looks at the two body cells only; the head cell is the caller's to check. It uses the current
// facing, so the giant has to be turned before its path is tested.
bool GiantUnit::BodyCanPass(BaseHex* next, MoveType theMoveType) {
    if (!next) return false;
    for (HexDir d : bodyHexArray) {
        BaseHex* cell = next->dirDict().TryGet(d);
        if (!cell) return false;
        if (cell->UnitIn.HasUnit() && !cell->UnitIn.Is(this)) return false;
        if (cell->SurfaceIn && !cell->SurfaceIn->CanPass(theMoveType)) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Cell notifications

void GiantUnit::Notify(const std::array<BaseHex*, CellCount>& cells, CellOp op) {
    // The flags are cleared and the serial raised before the first cell is told, as a cell may
    // answer inside the call.
    completed1 = completed2 = completed3 = false;
    const int serial = ++notification_;
    quill::Ref<GiantUnit> self(this);
    for (int i = 0; i < CellCount; ++i) {
        // A late call from an earlier notification must not end this one.
        FunctionParams done = CompletionJoin::Once(FunctionParams([self, serial, i](const ParamList& list) {
            if (!self || self->notification_ != serial) return;
            if (i == 0)
                self->HoldCompleted1(list);
            else if (i == 1)
                self->HoldCompleted2(list);
            else
                self->HoldCompleted3(list);
        }));
        // Nobody would ever answer for a cell that is not there.
        if (BaseHex* cell = cells[i])
            (cell->*op)(this, done);
        else
            done(ParamList{});
    }
}

Routine GiantUnit::OnRoundBegin() {
    Notify(Occupied(), &BaseHex::OnRoundBegin);
    co_await quill::WaitUntil{[this] { return WaitForCompleted(); }};
}

Routine GiantUnit::OnEnterBase(BaseHex* headCell) {
    // Derived from the head and the current facing, so a turn must be finished before the giant
    // enters.
    const auto cells = GetTempStandeBase(headCell);
    interactionBase = headCell;
    // Each stop counts its own sea cells, entering included.
    inSeaCount = 0;
    Notify(cells, &BaseHex::OnEnterBase);
    for (int i = 0; i < CellCount; ++i) standHexArray[i] = cells[i];
    co_await quill::WaitUntil{[this] { return WaitForCompleted(); }};
}

Routine GiantUnit::OnPassBase(BaseHex* headCell) {
    inSeaCount = 0;
    interactionBase = headCell;
    // Passed cells are not written to standHexArray; entering does that.
    Notify(GetTempStandeBase(headCell), &BaseHex::OnPassBase);
    co_await quill::WaitUntil{[this] { return WaitForCompleted(); }};
}

Routine GiantUnit::OnHold() {
    Notify(Occupied(), &BaseHex::OnHold);
    co_await quill::WaitUntil{[this] { return WaitForCompleted(); }};
}

Routine GiantUnit::OnLeaveBase() {
    inSeaCount = 0;
    Notify(Occupied(), &BaseHex::OnLeaveBase);
    // Emptied after Notify, so handlers that run inside it still find the giant's cells.
    for (auto& cell : standHexArray) cell = nullptr;  // between cells until the next enter
    co_await quill::WaitUntil{[this] { return WaitForCompleted(); }};
}

void GiantUnit::HoldCompleted1(const ParamList&) {
    completed1 = true;
}
void GiantUnit::HoldCompleted2(const ParamList&) {
    completed2 = true;
}
void GiantUnit::HoldCompleted3(const ParamList&) {
    completed3 = true;
}

// ---------------------------------------------------------------------------------------------
// Reactions

void GiantUnit::CreateOutline() {
    // Depends on HeadType, so Init sets that first.
    const char* path =
        HeadType == D::Left ? "Prefabs/Ouline/GiantLeftOutline" : "Prefabs/Ouline/GiantRightOutline";
    if (auto* tpl = quill::Resources::Load<quill::Template>(path))
        outlineObj = quill::Instantiate(tpl, transform());
}

void GiantUnit::DeadCb(GameObject*, GameObject*) {
    DestoryOutline();
    RefreshHeal();
    if (UnitRelays::SignDeadUnit) UnitRelays::SignDeadUnit(this);
    isDead = true;
    FireDead();
    // The states outlive the giant, but a card a state holds would be lost with it: the card
    // goes back to the discard pile, the state stays.
    for (const auto& s : stateList) {
        if (!s || !s->saveCard) continue;
        // Taken out of the state before the relay runs, so the card is not held by the state and
        // the deck at once.
        auto card = std::move(s->saveCard);
        s->saveCard.reset();
        if (UnitRelays::StateHoldCardToDeck) UnitRelays::StateHoldCardToDeck(card);
    }
}

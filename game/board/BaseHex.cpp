/*
 * Keeps one board cell in step with its neighbours, its colouring and what stands on it. Links are
 * recorded at both ends: dirDict_ holds the cells this one leads to and linkedBy_ the cells that
 * lead here, so either end can be undone. Colourings form a stack whose top is drawn by the
 * renderer found in Start. Questions about staying or fighting are answered from the unit and the
 * surface on the cell.
 */
#include "game/board/BaseHex.h"

#include <algorithm>

#include "engine/assets/ContentReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/board/ChessboardManager.h"
#include "game/board/HexFinder.h"
#include "game/units/IUnit.h"

// Null reads as slot 0, so a caller need not test the pointer first.
uint32_t FinderSlotOf(const BaseHex* hex) { return hex ? hex->finderSlot_ : 0; }

// The slot is held for the cell's whole life and given back in the destructor.
BaseHex::BaseHex() : finderSlot_(HexFinder::TakeSlot()) {}

BaseHex::~BaseHex() {
    HexFinder::ReleaseSlot(finderSlot_);
    // A destroyed cell leaves its neighbours' tables, so they read it as a missing step.
    for (BaseHex* other : linkedBy_) other->dirDict_.RemoveValue(this);
    // The neighbours must forget this cell too, or their own destructors would reach into it after
    // it is gone.
    for (const auto& e : dirDict_) std::erase(e.hex->linkedBy_, this);
}

void BaseHex::Init(ChessboardManager* parent, int xPoint, int yPoint) {
    parentManager = parent;
    chessPoint = {xPoint, yPoint};
}

void BaseHex::Init(ChessboardManager* parent, int xPoint, int yPoint, BaseType theBaseType, ObjType theObjType) {
    Init(parent, xPoint, yPoint);
    baseType = theBaseType;
    objType = theObjType;
}

quill::Vector3 BaseHex::GetStandPosition() const { return transform()->position(); }

// Replaces the outgoing links only; the neighbours' own tables are not filled in. The argument
// must not be this cell's own dirDict(), which is cleared before the argument is read.
void BaseHex::SetCorrelate(const HexDirMap& correlate) {
    // This has to come before the Clear, because dirDict_ is the record of which neighbours list
    // this cell.
    for (const auto& e : dirDict_) std::erase(e.hex->linkedBy_, this);
    dirDict_.Clear();
    for (const auto& e : correlate) {
        // Missing neighbours are never stored, so loops over dirDict_ can use the cell without a
        // null check.
        if (!e.hex) continue;
        dirDict_.Add(e.dir, e.hex);
        e.hex->linkedBy_.push_back(this);
    }
}

void BaseHex::PushTintage(BaseTintage t) {
    // None stands for the cell's own material and is never a layer of the stack.
    if (t == BaseTintage::None) return;
    tintageStack.push_back(t);
    Show(t);
}

void BaseHex::PopTintage() {
    if (tintageStack.empty()) return;
    tintageStack.pop_back();
    // After pushing two colourings, one pop shows the first again; a second pop empties the stack,
    // and None brings the cell's own material back.
    Show(PeetTintage());
}

void BaseHex::ClearTintage() {
    if (tintageStack.empty()) return;
    tintageStack.clear();
    Show(BaseTintage::None);
}

void BaseHex::Show(BaseTintage t) {
    // Recorded before the early returns, so ShownTintage reports the request even when there is no
    // renderer or board to draw it.
    shown_ = t;
    if (!hexRender) return;
    quill::Material* mat = oriMat;
    if (t != BaseTintage::None) {
        ChessboardManager* board = parentManager;
        if (!board) return;
        mat = board->TintageMaterial(t);
    }
    hexRender->SetSharedMaterial(mat);
}

bool BaseHex::HasAICharacter() const {
    IUnit* u = UnitIn.Get();
    return u && u->IsTag("Enemy");
}

bool BaseHex::HasPlayer() const {
    IUnit* u = UnitIn.Get();
    return u && u->IsTag("Player");
}

bool BaseHex::HasFightTarget() const {
    return HasAICharacter() || HasPlayer() || (SurfaceIn && SurfaceIn->IsFightTarget());
}

// A unit tagged Enemy or Player blocks the cell whatever the surface says; a unit with another tag
// is not considered here.
bool BaseHex::CanStayin(MoveType useMoveType) const {
    if (HasAICharacter() || HasPlayer()) return false;
    return !SurfaceIn || SurfaceIn->CanStayIn(useMoveType);
}

// On failure correlate is still set to LeftUp, so callers must check the return value before using
// it. The overload below returns None instead.
bool BaseHex::GetHexCorrelate(const BaseHex* targetHex, HexDir& correlate) const {
    correlate = HexDir::LeftUp;
    if (!targetHex || !dirDict_.ContainsValue(targetHex)) return false;
    for (HexDir d : {HexDir::LeftUp, HexDir::RightDown, HexDir::Up, HexDir::Down, HexDir::LeftDown, HexDir::RightUp}) {
        if (dirDict_.TryGet(d) == targetHex) {
            correlate = d;
            return true;
        }
    }
    return false;
}

HexDir BaseHex::GetHexCorrelate(const BaseHex* targetHex) const {
    HexDir d;
    return GetHexCorrelate(targetHex, d) ? d : HexDir::None;
}

std::vector<BaseHex*>& BaseHex::GetSurroundEasyBaseList() {
    tempList.clear();
    for (const auto& e : dirDict_)
        if (e.hex->IsEasyBase(MoveType::Walk)) tempList.push_back(e.hex);
    return tempList;
}

void BaseHex::Deserialize(const quill::ContentReader& r) {
    // The current value is the fallback. The numbers must match the enumerators, since the result
    // is cast straight to the enum.
    baseType = static_cast<BaseType>(r.GetEnum("baseType", static_cast<int>(baseType),
                                               {{"None", 0},
                                                {"DeadArea", 1},
                                                {"BaseNormal", 2},
                                                {"BaseUnwalkable", 3},
                                                {"BaseEffect", 4},
                                                {"BaseOrder", 5}}));
    objType = static_cast<ObjType>(r.GetEnum(
        "objType", static_cast<int>(objType),
        {{"None", 0}, {"ObsConstant", 1}, {"ObsTemp", 2}, {"Player", 3}, {"Enemy", 4}, {"Ally", 5}}));
}

void BaseHex::Start() {
    quill::Transform* tr = transform();
    // A cell without children has no model to colour and keeps no renderer, so Show only records
    // the colouring.
    if (tr->childCount() == 0) return;
    quill::Transform* child = tr->Find("BaseChild");
    if (!child) child = tr->Find("Base/BaseChild01");
    hexRender = child ? child->gameObject()->GetComponent<quill::MeshRenderer>() : nullptr;
    // Kept so that Show can put this material back once no colouring is left.
    if (hexRender) oriMat = hexRender->sharedMaterial();
}

/*
 * Links a building to one cell and carries its current use through a stored callback. SetStandHex
 * and LeaveStandHex keep the building's `standHex` and the cell's `BuildIn` in step. Entering,
 * passing and leaving answer at once, while OnHold goes through OnEnterBuild, which stores the
 * completion. FinishNow then calls it, immediately for other units or later through OnFinishBuild
 * for the hero.
 */
#include "game/board/BaseHexBuild.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/board/BaseHex.h"
#include "game/board/BuildManager.h"
#include "game/ui/DrawingPin.h"
#include "game/units/IUnit.h"

void BaseHexBuild::Init(DrawingPin* thePin) {
    bodyRender.clear();
    for (quill::MeshRenderer* r : gameObject()->GetComponentsInChildren<quill::MeshRenderer>(true))
        bodyRender.emplace_back(r);
    animator = gameObject()->GetComponentInChildren<quill::Animator>(true);
    effectChild = transform()->Find("effect_build");
    pin = thePin;
}

void BaseHexBuild::OnDestroy() {
    // The cell keeps a plain pointer to its building.
    LeaveStandHex();
}

// The completion is stored before the branch because FinishNow takes it from `onFinishBuild`. A
// null unit counts as a non-hero and finishes at once.
void BaseHexBuild::OnEnterBuild(IUnit* unit, FunctionParams finishCallBack) {
    onFinishBuild = std::move(finishCallBack);
    if (BuildManager* manager = BuildManager::instance) manager->currBuildScr = this;
    if (unit && unit->IsTag("Player")) UseByHero();
    else FinishNow();
}

void BaseHexBuild::FinishNow() {
    // Moved out and cleared before the call, so a completion that starts a new use can store its
    // own callback without losing it afterwards.
    FunctionParams done = std::move(onFinishBuild);
    onFinishBuild = FunctionParams{};
    done(ParamList{});
}

void BaseHexBuild::OnFinishBuild() { FinishNow(); }

void BaseHexBuild::SetStandHex(BaseHex* hex) {
    // The old cell is released first; otherwise its `BuildIn` would still point here after a move.
    LeaveStandHex();
    standHex = hex;
    if (!hex) return;
    hex->BuildIn = this;
    if (quill::Transform* fx = effectChild.Get()) fx->SetRotation(hex->transform()->rotation());
}

void BaseHexBuild::LeaveStandHex() {
    BaseHex* hex = standHex.Get();
    // Cleared only while the cell still names this building, so one that has since taken the cell
    // over stays registered.
    if (hex && hex->BuildIn == this) hex->BuildIn = nullptr;
}

void BaseHexBuild::OnEnter(IUnit*, FunctionParams finishCallBack) { finishCallBack(ParamList{}); }
void BaseHexBuild::OnHold(IUnit* unit, FunctionParams finishCallBack) { OnEnterBuild(unit, std::move(finishCallBack)); }
void BaseHexBuild::OnPass(IUnit*, FunctionParams finishCallBack) { finishCallBack(ParamList{}); }
void BaseHexBuild::OnLeave(IUnit*, FunctionParams finishCallBack) { finishCallBack(ParamList{}); }

quill::Vector3 BaseHexBuild::GetModelCenterPosition() { return transform()->position(); }
quill::Vector3 BaseHexBuild::GetFootPosition() { return transform()->position(); }
quill::Vector3 BaseHexBuild::GetHeadPosition() { return transform()->position() + quill::Vector3(0, 1, 0); }

std::vector<quill::Component*> BaseHexBuild::GetAllRender() {
    std::vector<quill::Component*> out;
    for (const auto& r : bodyRender)
        if (r) out.push_back(r.Get());
    return out;
}

BaseHex* BaseHexBuild::GetStandHex() { return standHex.Get(); }
bool BaseHexBuild::IsName(const std::string& tag) { return gameObject()->name() == tag; }

/*
 * Gives terrain its default behaviour and ties it to a cell. While enabled it listens for the
 * RegisterSurface message and answers by handing itself to GameBridge; SetStandHex then links it
 * with a cell in both directions. Unit notifications complete at once and effects leave the
 * surface unchanged, so derived terrain overrides only what differs.
 */
#include "game/board/BaseHexSurface.h"

#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/board/BaseHex.h"
#include "game/flow/GameBridge.h"
#include "game/foundations/QMsgDispatcher.h"

void BaseHexSurface::Complete(const FunctionParams& callBack) { callBack(ParamList{}); }

// The subscription follows the enabled state, so a disabled surface does not answer the
// battle-start message.
void BaseHexSurface::OnEnable() { RegisterMsg(); }

void BaseHexSurface::OnDisable() { UnRegisterMsg(); }

void BaseHexSurface::Start() { Init(); }

void BaseHexSurface::OnDestroy() {
    UnRegisterMsg();
    // The cell keeps a plain pointer to its surface.
    LeaveStandHex();
}

// Start may run after Init(BaseHex*) has already done the collecting; `inited` makes that later
// call return at once.
void BaseHexSurface::Init() {
    if (inited) return;
    inited = true;
    bodyRender.clear();
    for (quill::MeshRenderer* r : gameObject()->GetComponentsInChildren<quill::MeshRenderer>(true))
        bodyRender.emplace_back(r);
    animator = gameObject()->GetComponentInChildren<quill::Animator>(true);
}

// Collecting happens only the first time, but the cell is set on every call, so this can also move
// the surface to another cell.
void BaseHexSurface::Init(BaseHex* baseHex) {
    Init();
    SetStandHex(baseHex);
}

// Renderers that no longer exist are skipped, so the result can be shorter than `bodyRender`.
std::vector<quill::MeshRenderer*> BaseHexSurface::GetAllRender() {
    std::vector<quill::MeshRenderer*> out;
    for (const auto& r : bodyRender)
        if (r) out.push_back(r.Get());
    return out;
}

quill::Vector3 BaseHexSurface::GetModelCenterPosition() { return transform()->position(); }
quill::Vector3 BaseHexSurface::GetStandPosition() { return transform()->position(); }
BaseHex* BaseHexSurface::GetStandHex() { return standHex.Get(); }
quill::GameObject* BaseHexSurface::GetSceneObject() { return gameObject(); }
bool BaseHexSurface::IsName(const std::string& tag) { return gameObject()->name() == tag; }

// Defaults of open ground: every move type may pass and stay. With Protecting false, BaseHex hands
// damage and states to the unit on the cell as well as to the surface.
bool BaseHexSurface::IsFightTarget() { return false; }
bool BaseHexSurface::CanPass(MoveType) { return true; }
bool BaseHexSurface::CanStayIn(MoveType) { return true; }
int BaseHexSurface::ResponseType(MoveType) { return 0; }
bool BaseHexSurface::Protecting() { return false; }

// BaseHex waits for the surface's answer on round begin, enter, pass and leave, so an override
// that never calls its callback would hold the unit up.
void BaseHexSurface::OnRoundBegin(IUnit*, FunctionParams finishCallBack) { Complete(finishCallBack); }
void BaseHexSurface::OnEnter(IUnit*, FunctionParams finishCallBack) { Complete(finishCallBack); }
void BaseHexSurface::OnHold(IUnit*, FunctionParams finishCallBack) { Complete(finishCallBack); }
void BaseHexSurface::OnPass(IUnit*, FunctionParams finishCallBack) { Complete(finishCallBack); }
void BaseHexSurface::OnLeave(IUnit*, FunctionParams finishCallBack) { Complete(finishCallBack); }

void BaseHexSurface::TakeDamage(quill::GameObject*, float, HexDir, ZoneType) {}
void BaseHexSurface::TakeHeal(quill::GameObject*, float, HexDir, ZoneType) {}

// A surface with no cell, or with no unit on it, has to answer here, since no unit's push will end
// the step.
void BaseHexSurface::TakePush(quill::GameObject*, int, HexDir, FunctionParams finalCallBack) {
    // With a unit on the cell, the unit's own push ends the step.
    BaseHex* hex = standHex.Get();
    if (!hex || !hex->UnitIn.HasUnit()) Complete(finalCallBack);
}

void BaseHexSurface::WaitHalfSec(FunctionParams finishCallBack) {
    StartCoroutine(HalfSecRoutine(std::move(finishCallBack)));
}

// The callback is taken by value because the routine outlives the call that started it; a
// reference would dangle after the wait.
quill::Routine BaseHexSurface::HalfSecRoutine(FunctionParams finishCallBack) {
    co_await quill::WaitForSeconds{0.5f};
    Complete(finishCallBack);
}

void BaseHexSurface::OnRegisterSurface(const ParamList&) {
    if (GameBridge* bridge = GameBridge::instance) bridge->RegisterSurface(this);
}

void BaseHexSurface::SetStandHex(BaseHex* hex) {
    // Releasing the old cell comes first, so that two cells never name this surface through a
    // move.
    LeaveStandHex();
    standHex = hex;
    if (hex) hex->SurfaceIn = this;
}

void BaseHexSurface::LeaveStandHex() {
    BaseHex* hex = standHex.Get();
    // A cell already taken over by another surface keeps that one.
    if (hex && hex->SurfaceIn == this) hex->SurfaceIn = nullptr;
}

void BaseHexSurface::RegisterMsg() {
    QMsgDispatcher::RegisterGlobalMsg(this, MsgName::RegisterSurface,
                                      QMsgDispatcher::VoidDelegate::WithParams(this, &BaseHexSurface::OnRegisterSurface));
}

void BaseHexSurface::UnRegisterMsg() { QMsgDispatcher::UnRegisterGlobalMsg(this, MsgName::RegisterSurface); }

void BaseHexSurface::PlayReaction(const std::string& child) {
    quill::Transform* t = transform()->Find(child);
    auto* director = t ? t->gameObject()->GetComponent<quill::PlayableDirector>() : nullptr;
    if (!director) return;
    // Stopping first makes a reaction that is still playing start again from the beginning.
    director->Stop();
    director->Play();
}

/*
 * Keeps a marker on the border of the visible area, on the line from its centre to a target
 * outside it. An Init overload stores either a unit or a transform as target, picks the icon and
 * calls Place once; after that LateUpdate calls Place only while isActive is set. Place projects
 * the target to the screen, asks SreachIntersecWithScreen for the edge and crossing point, then
 * moves the pin there and turns its parts. Without a target to point at, or with one in view, it
 * parks the pin instead.
 */
#include "game/ui/DrawingPin.h"

#include <limits>

#include "engine/assets/ContentReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameBridge.h"
#include "game/foundations/MathHelper.h"
#include "game/ui/CameraManager.h"
#include "game/ui/Onscreen.h"
#include "game/ui/UnitBloodInfo.h"
#include "game/units/IUnit.h"

int DrawingPin::KindOf(const std::string& type) {
    if (type == "Destination" || type == "Door") return 2;
    if (type == "Gold") return 1;
    if (type == "Treasure") return 3;
    if (type == "Fair") return 4;
    if (type == "Smithy") return 5;
    return 0;
}

void DrawingPin::Deserialize(const quill::ContentReader& r) {
    smithySp = r.GetString("smithySp");
    treasureSp = r.GetString("treasureSp");
    fairSp = r.GetString("fairSp");
    goldSp = r.GetString("goldSp");
    enemySp = r.GetString("enemySp");
    doorSp = r.GetString("doorSp");
    edgeInset = r.GetFloat("edgeInset", edgeInset);
}

// Fills only the parts that are still unset, so it can run again on each SetIcon and keeps
// references that were assigned beforehand.
void DrawingPin::FindParts() {
    quill::Transform* tr = transform();
    if (!group_) group_ = gameObject()->GetComponent<quill::CanvasGroup>();
    if (!Bar)
        if (quill::Transform* t = tr->Find("Bar")) Bar = t->gameObject()->GetComponent<quill::Image>();
    if (!arrowRect)
        if (quill::Transform* t = tr->Find("Arrow")) arrowRect = dynamic_cast<quill::RectTransform*>(t);
    // The frame turns with the edge; the icon in it stays upright where there is one.
    if (!barRect)
        if (quill::Transform* t = tr->Find("Frame")) barRect = dynamic_cast<quill::RectTransform*>(t);
    // Without a "Frame" child the icon itself turns with the edge.
    if (!barRect && Bar) barRect = dynamic_cast<quill::RectTransform*>(Bar->transform());
}

void DrawingPin::Init(quill::Transform* parent, quill::Camera* UICam, quill::Transform* theTargetTr,
                      const std::string& type) {
    Init(parent, UICam, theTargetTr, KindOf(type));
}

void DrawingPin::Init(quill::Transform* parent, quill::Camera* UICam, quill::Transform* theTargetTr, int type) {
    rect = parent;
    uiCam = UICam;
    targetTr = theTargetTr;
    // The unit fields are cleared because TargetPosition prefers a unit to a transform.
    targetI = nullptr;
    targetObj_ = nullptr;
    SetIcon(type);
    Place();
}

DrawingPin* DrawingPin::Create(IUnit* unit, int type) {
    quill::Transform* parent = nullptr;
    quill::Camera* cam = nullptr;
    if (GameBridge* bridge = GameBridge::instance) bridge->GetInfoPanelParent(parent, cam);
    if (!parent || !unit) return nullptr;
    const quill::Template* tpl = UnitBloodInfo::LoadOverlayTemplate("Prefabs/UI/Pin");
    quill::GameObject* go = tpl ? quill::Instantiate(tpl, parent) : nullptr;
    auto* pin = go ? go->GetComponent<DrawingPin>() : nullptr;
    if (!pin) {
        if (go) quill::Destroy(go);
        return nullptr;
    }
    pin->Init(parent, cam, unit, type);
    return pin;
}

void DrawingPin::Init(quill::Transform* parent, quill::Camera* UICam, IUnit* theTargetI, int type) {
    rect = parent;
    uiCam = UICam;
    targetI = theTargetI;
    // targetI is a raw pointer and cannot tell when the unit is gone. This Ref to the same object
    // can, so targetI is used only while the Ref holds.
    targetObj_ = dynamic_cast<quill::Component*>(theTargetI);
    targetTr = nullptr;
    SetIcon(type);
    // Places the pin once whatever isActive says; it stays there until SetActive(true) lets
    // LateUpdate follow the target.
    Place();
}

void DrawingPin::SetIcon(int type) {
    FindParts();
    kind = type;
    quill::Transform* door = transform()->Find("Door");
    // Kind 2 has its own child object, "Door", shown in place of Bar.
    if (type == 2) {
        if (Bar) Bar->gameObject()->SetActive(false);
        if (door) door->gameObject()->SetActive(true);
        return;
    }
    if (door) door->gameObject()->SetActive(false);
    if (!Bar) return;
    Bar->gameObject()->SetActive(true);
    // Kind 0 and unlisted numbers fall through to the enemy sprite.
    const std::string* sprite = type == 1 ? &goldSp : type == 3 ? &treasureSp : type == 4 ? &fairSp
                              : type == 5 ? &smithySp : &enemySp;
    if (!sprite->empty()) Bar->SetSprite(*sprite);
}

void DrawingPin::Park() {
    rotationType = -1;
    transform()->SetLocalPosition({outP.x, outP.y, 0});
    Show(false);
}

// Parked far off screen a pin would still be drawn, at a cost, unless its group fades it out.
void DrawingPin::Show(bool on) {
    if (group_) group_->SetAlpha(on ? 1.0f : 0.0f);
}

quill::Vector3 DrawingPin::TargetPosition() const {
    if (targetI && targetObj_) return targetI->GetFootPosition();
    if (targetTr) return targetTr->position();
    return {};
}

// A target past a corner is beyond two edges, so each is tried until the crossing lies on the edge
// itself. Take an area of 1000 by 600 with its centre at (500, 300) and a target at (2000, 700).
// The line meets the top's height at x = 1625, which is off that edge, then meets the right side
// at y = 433, so the result is edge 2.
quill::Vector2 DrawingPin::SreachIntersecWithScreen(quill::Vector2 v2Target, int& rotationType) {
    const float inf = -std::numeric_limits<float>::infinity();
    rotationType = -1;
    CameraManager* cm = CameraManager::instance;
    if (!cm) return {inf, inf};
    const quill::Vector2 c = cm->ScreenCenterPoint();
    const float w = static_cast<float>(cm->ScreenWidth()), h = static_cast<float>(cm->ScreenHeight());
    struct Edge {
        bool beyond;
        quill::Vector2 a, b;
        int type;
    };
    const Edge edges[] = {
        {v2Target.y > h, cm->ScreeLT(), cm->ScreeRT(), 0},
        {v2Target.y < cm->ScreenHeightBegin(), cm->ScreeLB(), cm->ScreeRB(), 1},
        {v2Target.x > w, cm->ScreeRB(), cm->ScreeRT(), 2},
        {v2Target.x < 0, cm->ScreeLB(), cm->ScreeLT(), 3},
    };
    for (const Edge& e : edges) {
        if (!e.beyond) continue;
        bool inEdge = false;
        quill::Vector2 point;
        if (MathHelper::GetIntersecPoint(e.a, e.b, c, v2Target, inEdge, point) && inEdge) {
            rotationType = e.type;
            return point;
        }
    }
    return {inf, inf};
}

void DrawingPin::LateUpdate() {
    if (isActive && Onscreen::Shown()) Place();
}

void DrawingPin::Place() {
    CameraManager* cm = CameraManager::instance;
    // A unit that has gone leaves nothing to point at.
    if (!cm || (!targetObj_ && !targetTr)) {
        Park();
        return;
    }
    const quill::Vector3 s = cm->WorldToScreenPoint(TargetPosition());
    // Behind the camera the projection mirrors: the target lies beyond the bottom edge.
    const quill::Vector2 p = s.z > 0 ? quill::Vector2{s.x, s.y} : quill::Vector2{s.x, -1e6f};
    const float w = static_cast<float>(cm->ScreenWidth()), h = static_cast<float>(cm->ScreenHeight());
    // The view starts at ScreenHeightBegin, not at 0, so a target in the strip below that counts
    // as out of view. One exactly on the border fails this test but is beyond no edge either, and
    // is parked by the check on edge below.
    if (p.x > 0 && p.x < w && p.y > cm->ScreenHeightBegin() && p.y < h) {
        Park();
        return;
    }
    int edge = -1;
    quill::Vector2 at = SreachIntersecWithScreen(p, edge);
    quill::Vector2 local;
    if (edge < 0 || !CameraManager::ScreenToLocal(dynamic_cast<quill::RectTransform*>(rect.Get()), at, local)) {
        Park();
        return;
    }
    rotationType = edge;
    // arrow, frame (degrees about the screen normal) and the way into the view, per edge
    struct Turn {
        float arrow, frame;
        quill::Vector2 inward;
    };
    // Indexed by edge number, so the rows must stay in the order top, bottom, right, left used by
    // SreachIntersecWithScreen.
    static constexpr Turn kTurns[] = {{180, 180, {0, -1}}, {0, 0, {0, 1}}, {90, 270, {-1, 0}}, {270, 90, {1, 0}}};
    const Turn& t = kTurns[edge];
    Show(true);
    // On the right edge, a crossing at local (500, 40) with an inset of 56 puts the pin at (444,
    // 40).
    transform()->SetLocalPosition({local.x + t.inward.x * edgeInset, local.y + t.inward.y * edgeInset, 0});
    if (arrowRect) arrowRect->SetLocalRotation(quill::Quaternion::Euler(0, 0, t.arrow));
    if (barRect) barRect->SetLocalRotation(quill::Quaternion::Euler(0, 0, t.frame));
}

void DrawingPin::SetActive(bool b) {
    isActive = b;
    // Activates the object for false too: the pin then stays visible but stops following. This
    // also brings back a pin hidden by Close.
    gameObject()->SetActive(true);
}

void DrawingPin::Close() { gameObject()->SetActive(false); }

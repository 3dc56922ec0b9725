/*
 * Turns pointer events that reach the world into two things: dragging the battle view, and tapping
 * direction arrows on the board. While enabled, the pad registers itself as the event system's
 * world raycaster, which makes it the receiver of those events. A drag passes through two flags:
 * allow is set when a drag may move the view, and begin once the finger has travelled far enough,
 * after which OnDrag moves the camera manager's drag transform. A release that never set begin
 * counts as a tap and goes through DirectionUnder to the direction callback or the open chooser.
 */
#include "game/ui/TouchPad.h"

#include "engine/assets/ContentReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameBridge.h"
#include "game/ui/CameraManager.h"
#include "game/ui/ChooseInst.h"

namespace {
struct ArrowName {
    const char* name;
    HexDir dir;
};
// The names are looked up as children of the arrow map, so they must match the scene. They put the
// vertical part first, while the enum puts the side first: "DirUR" is RightUp.
constexpr ArrowName kArrows[] = {{"DirD", HexDir::Down},       {"DirU", HexDir::Up},
                                 {"DirDL", HexDir::LeftDown},  {"DirUR", HexDir::RightUp},
                                 {"DirDR", HexDir::RightDown}, {"DirUL", HexDir::LeftUp}};
// The pad enabled last. OnDisable compares against it, so an older pad going away does not remove
// the raycaster a newer one has installed.
TouchPad* g_worldOwner = nullptr;
}  // namespace

void TouchPad::Deserialize(const quill::ContentReader& r) {
    screenMinLimit = r.GetFloat("screenMinLimit", screenMinLimit);
    v3Percent = r.GetFloat("v3Percent", v3Percent);
    r.GetObjectRef("dirMap", [this](quill::GameObject* go) { dirMap = go; });
}

// Whatever no widget takes reaches the world, and the world is this surface.
void TouchPad::OnEnable() {
    g_worldOwner = this;
    // The raycaster can outlive this pad, so it holds a Ref and checks it on each call instead of
    // capturing this.
    quill::Ref<TouchPad> self(this);
    quill::EventSystem::Current().SetWorldRaycaster([self](quill::Vector2 screen, quill::RaycastResult& hit) {
        TouchPad* pad = self.Get();
        if (!pad || !pad->isActiveAndEnabled()) return false;
        hit.gameObject = pad->gameObject();
        if (quill::Camera* cam = CameraManager::instance && CameraManager::instance->main
                                     ? CameraManager::instance->main.Get()
                                     : quill::Camera::main()) {
            quill::Vector3 point;
            if (cam->ScreenPointToPlaneY(screen, 0, point)) hit.worldPosition = point;
        }
        // The pad claims the hit even when the camera gives no point on the ground plane;
        // worldPosition is then left as it came in.
        return true;
    });
}

void TouchPad::OnDisable() {
    if (g_worldOwner != this) return;
    g_worldOwner = nullptr;
    quill::EventSystem::Current().SetWorldRaycaster({});
}

// Cleared at the press and not in OnEndDrag, so begin still tells OnPointerUp that this touch was
// a drag.
void TouchPad::OnPointerDown(quill::PointerEventData&) { begin = false; }

void TouchPad::OnBeginDrag(quill::PointerEventData& e) {
    GameBridge* bridge = GameBridge::instance;
    CameraManager* cm = CameraManager::instance;
    if (!bridge || !cm || cm->Distance <= 0 || !bridge->IsAllowDragCamera()) return;
    quill::Transform* moved = cm->DragTransform();
    if (!moved) return;
    allow = true;
    // The engine starts a drag a few pixels after the press; the travel counts from the press.
    screenPointDown = e.pressPosition;
    // A provisional start; OnDrag reads it again once the drag counts as real.
    cameraPointDown = moved->position();
}

void TouchPad::OnDrag(quill::PointerEventData& e) {
    if (!allow) return;
    CameraManager* cm = CameraManager::instance;
    quill::Transform* moved = cm ? cm->DragTransform() : nullptr;
    if (!moved) return;
    if (!begin) {
        // Only a real drag stops the follow: a tap that wobbles leaves the view as it was.
        if (quill::Vector2::Distance(screenPointDown, e.position) > screenMinLimit) {
            // The view may have moved since OnBeginDrag, so its start is taken again here.
            // screenPointDown stays at the press, so the threshold distance is part of the travel
            // from the next event on.
            begin = true;
            if (GameBridge* bridge = GameBridge::instance) bridge->BeginDragCamera();
            cameraPointDown = moved->position();
        }
        return;
    }
    // Pointer y runs down the screen: a finger moving up moves the view's ground up with it.
    const quill::Vector2 delta = (e.position - screenPointDown) * v3Percent;
    // With v3Percent 0.01, a finger 100 pixels right and 50 up gives delta (1, -0.5), so the
    // target lies 1 lower in x and 0.5 lower in z than the start.
    quill::Vector3 target{cameraPointDown.x - delta.x, cameraPointDown.y, cameraPointDown.z + delta.y};
    const quill::Vector3 offset = target - cm->cameraCenter;
    // Beyond Distance the target is pulled back onto the sphere around the centre: with Distance
    // 5, an offset of (6, 0, 8) has length 10 and becomes (3, 0, 4).
    if (offset.Magnitude() >= cm->Distance) target = cm->cameraCenter + offset.Normalized() * cm->Distance;
    // Each event covers 16% of what is left, so a gap of 1 shrinks to 0.84 and then to about 0.71.
    // The view trails the finger and stops where the last event left it.
    moved->SetPosition(quill::Vector3::Lerp(moved->position(), target, kDragGlide));
}

void TouchPad::OnEndDrag(quill::PointerEventData&) {
    if (!allow) return;
    if (GameBridge* bridge = GameBridge::instance) bridge->EndDragCamera();
    allow = false;
}

void TouchPad::OnPointerUp(quill::PointerEventData& e) {
    if (begin) return;
    const HexDir dir = DirectionUnder(e.pointerCurrentRaycast.screenPosition);
    if (dir == HexDir::None) return;
    // A set callback takes the direction alone; the chooser is then not looked up.
    if (onDirChosen) {
        onDirChosen(dir);
        return;
    }
    quill::GameObject* canvas = quill::GameObject::Find("Canvas");
    quill::Transform* choose = canvas ? canvas->transform()->Find("Choose") : nullptr;
    auto* ci = choose ? choose->gameObject()->GetComponent<ChooseInst>() : nullptr;
    if (ci && ci->IsOpen()) ci->FinishDirChoose(dir);
}

HexDir TouchPad::DirectionUnder(quill::Vector2 screen) const {
    quill::GameObject* map = dirMap ? dirMap.Get() : quill::GameObject::Find("DirMap");
    if (!map || !map->activeInHierarchy()) return HexDir::None;
    // Arrows drawn by the interface take their own touches; these are the board's.
    if (dynamic_cast<quill::RectTransform*>(map->transform())) return HexDir::None;
    CameraManager* cm = CameraManager::instance;
    const quill::Camera* cam = cm && cm->main ? cm->main.Get() : quill::Camera::main();
    if (!cam) return HexDir::None;
    // The arrows lie flat over the board, so the ray meets their plane.
    const float planeY = map->transform()->position().y;
    quill::Vector3 point;
    if (!cam->ScreenPointToPlaneY(screen, planeY, point)) return HexDir::None;
    HexDir best = HexDir::None;
    // Starting at the pick radius makes one comparison do both jobs: arrows farther than 0.45 are
    // refused, and each accepted arrow tightens the limit. Arrows at 0.40 and then 0.30 leave the
    // second as best; at equal distance the later entry of kArrows wins.
    float bestDistance = kArrowPickRadius;
    for (const ArrowName& a : kArrows) {
        quill::Transform* t = map->transform()->Find(a.name);
        if (!t || !t->gameObject()->activeInHierarchy()) continue;
        const float d = quill::Vector3::Distance(t->position(), point);
        if (d <= bestDistance) {
            bestDistance = d;
            best = a.dir;
        }
    }
    return best;
}

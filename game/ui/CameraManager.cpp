/*
 * Fits the battle camera to the screen's shape and converts between world, screen and interface
 * coordinates. Adjust stores the screen size, drops the cached corner points and sets viewport and
 * lens; LateUpdate calls it again when the backend's size differs. The corner getters then fill
 * their caches on demand from that stored size. Screen points given out or taken here have y
 * growing upwards, while the engine's camera and rect calls count y from the top.
 */
#include "game/ui/CameraManager.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ContentReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/RectTransform.h"
#include "game/foundations/Global.h"
#include "game/ui/CameraFollower.h"
#include "game/ui/TouchPad.h"

namespace {
// How much taller than the reference the screen is, with its shape held inside the range the
// battle view can be fitted to.
float TallnessOf(int w, int h) {
    // A screen without area counts as the reference shape, which also avoids dividing by zero.
    if (w <= 0 || h <= 0) return 1;
    const float aspect = std::clamp(static_cast<float>(w) / static_cast<float>(h), CameraManager::kTallestAspect,
                                    CameraManager::kWidestAspect);
    // The reference aspect divided by the screen's: above 1 for a taller screen, below 1 for a
    // wider one. Half the reference aspect gives 2, if the clamp allows it.
    return (Global::Width / Global::Height) / aspect;
}
}  // namespace

void CameraManager::Awake() { instance = this; }

void CameraManager::Start() {
    Adjust();
    // Every battle can be dragged: a scene that sets up no touch surface of its own gets one.
    if (!quill::GameObject::Find("TouchPad")) quill::GameObject::Create("TouchPad")->AddComponent<TouchPad>();
}

void CameraManager::OnDestroy() {
    // A newer manager may have registered itself before this one goes; its registration must stay.
    if (instance == this) instance = nullptr;
}

void CameraManager::Deserialize(const quill::ContentReader& r) {
    r.GetObjectRef("main", [this](quill::GameObject* go) { main = go ? go->GetComponent<quill::Camera>() : nullptr; });
    r.GetObjectRef("uiCam", [this](quill::GameObject* go) { uiCam = go ? go->GetComponent<quill::Camera>() : nullptr; });
    r.GetObjectRef("cine", [this](quill::GameObject* go) { cine = go ? go->GetComponent<CameraFollower>() : nullptr; });
    cameraCenter = r.GetVector3("cameraCenter", cameraCenter);
    Distance = r.GetFloat("Distance", Distance);
}

float CameraManager::ViewportYFor(int screenWidth, int screenHeight) {
    // A taller screen gets a lower viewport edge. The result is rounded to hundredths: 0.234
    // becomes 0.23.
    return std::round(Global::ViewportRectY / TallnessOf(screenWidth, screenHeight) * 100.0f) / 100.0f;
}

float CameraManager::LensFor(int screenWidth, int screenHeight) {
    // The lens widens for tall screens but never drops below the base value: tallness 1.2 gives
    // 1.2 times the base, tallness 0.8 the base itself.
    return std::max(Global::CameraFiledOfView, TallnessOf(screenWidth, screenHeight) * Global::CameraFiledOfView);
}

void CameraManager::Adjust() {
    quill::IRenderBackend& b = quill::Graphics::Backend();
    Adjust(b.Width(), b.Height());
}

void CameraManager::Adjust(int screenWidth, int screenHeight) {
    // Stored before the camera check, so the corner getters and LateUpdate's comparison work
    // without a main camera too.
    screenW_ = screenWidth;
    screenH_ = screenHeight;
    ForgetVisibleArea();
    quill::Camera* cam = main.Get();
    if (!cam) return;
    const quill::Rect viewport{0, ViewportYFor(screenWidth, screenHeight), 1, 1};
    cam->rect = viewport;
    // The child camera needs the same viewport, or its picture would no longer line up with the
    // main one.
    if (quill::Transform* above = cam->transform()->Find("AboveCamera"))
        if (auto* aboveCam = above->gameObject()->GetComponent<quill::Camera>()) aboveCam->rect = viewport;
    const float lens = LensFor(screenWidth, screenHeight);
    if (cam->orthographic) cam->orthographicSize = lens;
    else cam->fieldOfView = lens;
}

// A window may change size at any time; the view follows it on the next frame.
void CameraManager::LateUpdate() {
    quill::IRenderBackend& b = quill::Graphics::Backend();
    // A size passed to Adjust by hand lasts only until this comparison finds the backend reporting
    // another.
    if (b.Width() != screenW_ || b.Height() != screenH_) Adjust(b.Width(), b.Height());
}

// Zero stands for "not computed yet" in these fields, so clearing them makes each getter work out
// its value again.
void CameraManager::ForgetVisibleArea() {
    screenHeightBegin = 0;
    screenCenter = screenLB = screenRB = screenLT = screenRT = {};
}

float CameraManager::ScreenHeightBegin() {
    if (screenHeightBegin == 0) {
        const float y = main ? main->rect.y : ViewportYFor(screenW_, screenH_);
        // Adds a margin of 1.5% of the screen height above the viewport's lower edge: y = 0.25 on
        // a height of 1000 gives 265 pixels.
        screenHeightBegin = (y + 0.015f) * static_cast<float>(screenH_);
    }
    return screenHeightBegin;
}

quill::Vector2 CameraManager::ScreeLB() {
    if (screenLB == quill::Vector2{}) screenLB = {0, ScreenHeightBegin()};
    return screenLB;
}

quill::Vector2 CameraManager::ScreeRB() {
    if (screenRB == quill::Vector2{}) screenRB = {static_cast<float>(screenW_), ScreenHeightBegin()};
    return screenRB;
}

quill::Vector2 CameraManager::ScreeLT() {
    if (screenLT == quill::Vector2{}) screenLT = {0, static_cast<float>(screenH_)};
    return screenLT;
}

quill::Vector2 CameraManager::ScreeRT() {
    if (screenRT == quill::Vector2{}) screenRT = {static_cast<float>(screenW_), static_cast<float>(screenH_)};
    return screenRT;
}

quill::Vector2 CameraManager::ScreenCenterPoint() {
    if (screenCenter == quill::Vector2{}) {
        const float begin = ScreenHeightBegin();
        // Centre of the part above ScreenHeightBegin, not of the whole screen: with a height of
        // 1000 and a begin of 265, y is 265 + 735 * 0.5 = 632.5. The halved width drops a
        // fraction, so 1081 gives 540.
        screenCenter = {static_cast<float>(screenW_ / 2), begin + (static_cast<float>(screenH_) - begin) * 0.5f};
    }
    return screenCenter;
}

void CameraManager::SetCineTarget(quill::Transform* target) {
    if (cine) cine->SetTarget(target);
}

void CameraManager::SetCineEnabled(bool on) {
    if (cine) cine->SetEnabled(on);
}

bool CameraManager::CineEnabled() const { return cine && cine->enabled(); }

quill::Transform* CameraManager::CineTarget() const { return cine ? cine->theTarget.Get() : nullptr; }

// The follower's object comes first. While the follower runs with a target it keeps pulling that
// object back, so a lasting move needs it switched off or without a target.
quill::Transform* CameraManager::DragTransform() const {
    if (cine) return cine->transform();
    return main ? main->transform() : nullptr;
}

quill::Vector3 CameraManager::WorldToScreenPoint(quill::Vector3 world) const {
    const quill::Camera* cam = main.Get();
    // The negative z marks the point as unusable, as a point behind the camera would be.
    if (!cam) return {0, 0, -1};
    const quill::Vector3 p = cam->WorldToScreenPoint(world);
    // Flips y to grow upwards: on a height of 1000, 200 from the top becomes 800. Depth passes
    // through.
    return {p.x, static_cast<float>(quill::Graphics::Backend().Height()) - p.y, p.z};
}

bool CameraManager::ScreenToLocal(const quill::RectTransform* rect, quill::Vector2 screen, quill::Vector2& local) {
    if (!rect) return false;
    const float h = static_cast<float>(quill::Graphics::Backend().Height());
    // Undoes the flip made by WorldToScreenPoint, since the rect expects y from the top.
    return rect->ScreenPointToLocalPoint({screen.x, h - screen.y}, local);
}

bool CameraManager::WorldToLocal(const quill::RectTransform* rect, quill::Vector3 world, quill::Vector2& local) {
    // Falls back to the engine's main camera when no manager, or none with a camera, is
    // registered.
    const quill::Camera* cam = instance && instance->main ? instance->main.Get() : quill::Camera::main();
    if (!cam || !rect) return false;
    const quill::Vector3 p = cam->WorldToScreenPoint(world);
    // A perspective camera also projects points behind it, to misleading positions, so those are
    // refused; an orthographic one has no such mirroring.
    if (p.z <= 0 && !cam->orthographic) return false;
    // No flip here: the camera's point already counts y from the top, as the rect expects.
    return rect->ScreenPointToLocalPoint({p.x, p.y}, local);
}

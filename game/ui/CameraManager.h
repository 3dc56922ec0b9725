#pragma once
// The battle camera: fits the view to the screen's shape (the bottom of the screen belongs to
// the hand), says which screen area shows the board, follows a target through its rig, and
// knows how far the player may drag the view.
//
// Screen points here are pixels with y UP from the bottom edge, as the visible-area numbers are
// written; the engine's own screen points have y down, and the conversions below turn one into
// the other.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class CameraFollower;
namespace quill {
class Camera;
class RectTransform;
class Transform;
}  // namespace quill

class CameraManager : public quill::Component {
public:
    static inline CameraManager* instance = nullptr;

    quill::Ref<quill::Camera> main;
    quill::Ref<quill::Camera> uiCam;
    /// The follow rig: follows its target while enabled. It carries the battle camera.
    quill::Ref<CameraFollower> cine;
    quill::Vector3 cameraCenter;
    float Distance = 6;

    quill::Vector2 screenCenter, screenLB, screenRB, screenLT, screenRT;
    float screenHeightBegin = 0;

    /// Screen shapes outside this range (width / height) are fitted as the nearest one in it:
    /// a wider window would push the board view off the top, a taller one would open the lens
    /// past what a perspective can show.
    static constexpr float kWidestAspect = 3.0f / 4.0f;
    static constexpr float kTallestAspect = 2.0f / 5.0f;

    /// Fits the camera to the current screen.
    void Adjust();
    /// Fits the camera to a screen of this many pixels.
    void Adjust(int screenWidth, int screenHeight);
    /// The viewport's lower edge (normalised, from the bottom) and the lens for a screen shape.
    static float ViewportYFor(int screenWidth, int screenHeight);
    static float LensFor(int screenWidth, int screenHeight);

    void SetCineTarget(quill::Transform* target);
    /// Switches the follow rig on or off (a drag of the view switches it off).
    void SetCineEnabled(bool on);
    bool CineEnabled() const;
    quill::Transform* CineTarget() const;
    /// What a drag of the view moves: the rig, or the camera itself without one.
    quill::Transform* DragTransform() const;

    // The visible battle area, in screen pixels (y up); computed on first use and kept.
    float ScreenHeightBegin();
    quill::Vector2 ScreeLB();
    quill::Vector2 ScreeRB();
    quill::Vector2 ScreeLT();
    quill::Vector2 ScreeRT();
    quill::Vector2 ScreenCenterPoint();
    int ScreenWidth() const { return screenW_; }
    int ScreenHeight() const { return screenH_; }

    /// A world point in screen pixels (y up) through the battle camera; z is the depth in
    /// front of it (not positive behind it).
    quill::Vector3 WorldToScreenPoint(quill::Vector3 world) const;
    /// A screen point (y up) in the local space of an interface rectangle; false when the
    /// rectangle is not on a canvas.
    static bool ScreenToLocal(const quill::RectTransform* rect, quill::Vector2 screen, quill::Vector2& local);
    /// A world point in the local space of an interface rectangle, through the battle camera of
    /// the scene (or the main camera without a manager); false behind the camera.
    static bool WorldToLocal(const quill::RectTransform* rect, quill::Vector3 world, quill::Vector2& local);

    const char* TypeName() const override { return "CameraManager"; }
    void Deserialize(const quill::ContentReader& r) override;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ForgetVisibleArea();
    int screenW_ = 0, screenH_ = 0;
};

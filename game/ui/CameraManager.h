#pragma once
// The battle camera: which target the follow rig follows, and the area the player may drag
// the view in.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class CameraFollower;
namespace quill {
class Camera;
class Transform;
}  // namespace quill

class CameraManager : public quill::Component {
public:
    static inline CameraManager* instance = nullptr;

    quill::Ref<quill::Camera> main;
    quill::Ref<quill::Camera> uiCam;
    /// The follow rig: follows its target while enabled.
    quill::Ref<CameraFollower> cine;
    quill::Vector3 cameraCenter;
    float Distance = 6;

    void SetCineTarget(quill::Transform* target);
    /// Switches the follow rig on or off (a drag of the view switches it off).
    void SetCineEnabled(bool on);
    bool CineEnabled() const;
    quill::Transform* CineTarget() const;

    const char* TypeName() const override { return "CameraManager"; }
    void Deserialize(const quill::ContentReader& r) override;

protected:
    void Awake() override;
    void OnDestroy() override;
};

#include "game/ui/CameraFollower.h"

#include "engine/assets/ContentReader.h"
#include "engine/core/Transform.h"

void CameraFollower::Deserialize(const quill::ContentReader& r) { smoothSpeed = r.GetFloat("smoothSpeed", smoothSpeed); }

void CameraFollower::SetTarget(quill::Transform* target) { theTarget = target; }

void CameraFollower::LateUpdate() {
    if (!theTarget) return;
    transform()->SetPosition(
        quill::Vector3::Lerp(transform()->position(), theTarget->position(), smoothSpeed * 3 * kFixedDeltaTime));
}

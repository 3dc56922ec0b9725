/*
 * Closes a fixed share of the remaining distance to its target on each LateUpdate, and stays put
 * without a target.
 */
#include "game/ui/CameraFollower.h"

#include "engine/assets/ContentReader.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

void CameraFollower::Deserialize(const quill::ContentReader& r) { smoothSpeed = r.GetFloat("smoothSpeed", smoothSpeed); }

void CameraFollower::SetTarget(quill::Transform* target) { theTarget = target; }

void CameraFollower::LateUpdate() {
    if (!theTarget) return;
    const quill::Vector3 from = transform()->position();
    // The share is per frame, not per second: at the default speed it is 3 * 3 * 0.02 = 0.18, so a
    // gap of 10 shrinks to 8.2 after one frame.
    const quill::Vector3 to = quill::Vector3::Lerp(from, theTarget->position(), smoothSpeed * 3 * kFixedDeltaTime);
    // Still gliding: far more than the rounding the glide settles into.
    if ((to - from).Magnitude() > 1e-5f) quill::World::Instance().NoteActivity();
    transform()->SetPosition(to);
}

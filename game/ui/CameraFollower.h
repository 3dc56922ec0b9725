#pragma once
// A smoothing follower: every frame its object glides towards the target's position.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace quill {
class Transform;
}

class CameraFollower : public quill::Component {
public:
    quill::Ref<quill::Transform> theTarget;
    float smoothSpeed = 3;

    void SetTarget(quill::Transform* target);

    const char* TypeName() const override { return "CameraFollower"; }
    void Deserialize(const quill::ContentReader& r) override;

    /// The engine's fixed physics step, which the glide is scaled by.
    static constexpr float kFixedDeltaTime = 0.02f;

protected:
    void LateUpdate() override;
};

#pragma once
// A floating number for one hit or heal: it appears where the unit was hit, drifts up and to
// the side, and is gone after 0.75 s. It stays with the place of the hit, not with the unit,
// so a unit pushed away at the same moment leaves its number behind.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

class IUnit;
namespace quill {
class Camera;
class RectTransform;
class Text;
class Transform;
}  // namespace quill

class DamageValueUI : public quill::Component {
public:
    static constexpr const char* TemplatePath = "Prefabs/UI/DamageValueUI";

    float xDuration = 0.15f;
    float yDuration = 0.75f;
    float XOffset = 20;
    float YOffset = 80;
    float localX = 0, localY = 0;
    quill::Ref<quill::Text> text;
    quill::Ref<quill::RectTransform> rect;
    quill::Ref<quill::Camera> uiCam;
    quill::Vector3 lastPosition;
    IUnit* target = nullptr;

    /// A number for `unit` under the interface's info panel; null when the template or the
    /// panel is missing. `amount` is already rounded: negative for a hit, positive for a heal.
    static DamageValueUI* Create(IUnit* unit, float amount, bool heal);
    /// What the number reads: "- 2" for a hit of 2 (passed as -2), "+ 3" for a heal of 3.
    static std::string TextOf(float amount, bool heal);

    void Init(quill::Transform* parent, quill::Camera* UICam);
    virtual void SetTarget(IUnit* unit, float amount, bool heal);

    const char* TypeName() const override { return "DamageValueUI"; }
    void Deserialize(const quill::ContentReader& r) override;

protected:
    void LateUpdate() override;
    /// Follows the place of the hit, plus the drift so far.
    virtual void Step();
    virtual quill::Routine DelayDestroy();
};

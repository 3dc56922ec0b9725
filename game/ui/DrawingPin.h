#pragma once
// A small marker at the edge of the battle view that points to a building or an enemy outside
// it: an icon for the kind of target and an arrow. While the target is in view the pin waits
// far off screen, at `outP`.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class IUnit;
namespace quill {
class Camera;
class CanvasGroup;
class Image;
class RectTransform;
class Transform;
}  // namespace quill

class DrawingPin : public quill::Component {
public:
    // Icons per kind (sprite paths under content/).
    std::string smithySp, treasureSp, fairSp, goldSp, enemySp, doorSp;
    /// The icon image; the child "Bar" when not set.
    quill::Ref<quill::Image> Bar;
    /// The arrow; the child "Arrow" when not set.
    quill::Ref<quill::RectTransform> arrowRect;
    /// The icon's frame; the child "Frame", or Bar's own rectangle, when not set.
    quill::Ref<quill::RectTransform> barRect;
    quill::Ref<quill::Transform> rect;
    IUnit* targetI = nullptr;
    quill::Ref<quill::Transform> targetTr;
    quill::Ref<quill::Camera> uiCam;
    bool isActive = false;
    int rotationType = -1;
    quill::Vector2 outP{-1000, -1000};
    /// How far inside the edge the pin sits, so the whole pin shows.
    float edgeInset = 56;
    /// The kind shown: 0 enemy, 1 gold, 2 destination, 3 treasure, 4 fair, 5 smithy.
    int kind = 0;

    /// The kind of a building or item name: "Destination" and "Door" 2, "Gold" 1, "Treasure" 3,
    /// "Fair" 4, "Smithy" 5, anything else 0.
    static int KindOf(const std::string& type);
    /// A pin for a unit under the interface's info panel; null when the template or the panel
    /// is missing.
    static DrawingPin* Create(IUnit* unit, int type);
    void Init(quill::Transform* parent, quill::Camera* UICam, quill::Transform* theTargetTr, const std::string& type);
    void Init(quill::Transform* parent, quill::Camera* UICam, quill::Transform* theTargetTr, int type);
    void Init(quill::Transform* parent, quill::Camera* UICam, IUnit* theTargetI, int type);
    /// Follows the target (or stops following it); the pin is shown either way.
    void SetActive(bool b);
    void Close();

    /// Where on the visible area's edge the line from its centre to `v2Target` (screen pixels,
    /// y up) leaves it, and which edge that is (0 top, 1 bottom, 2 right, 3 left, -1 none; the
    /// point is (-inf, -inf) then).
    static quill::Vector2 SreachIntersecWithScreen(quill::Vector2 v2Target, int& rotationType);
    /// One placement step: at the edge towards an off-view target, parked while it is in view.
    void Place();
    /// The target's point on the board.
    quill::Vector3 TargetPosition() const;

    const char* TypeName() const override { return "DrawingPin"; }
    void Deserialize(const quill::ContentReader& r) override;

protected:
    void LateUpdate() override;

private:
    quill::Ref<quill::Component> targetObj_;  // the unit's component, to know when it is gone
    quill::Ref<quill::CanvasGroup> group_;     // a parked pin draws nothing
    void Show(bool on);
    void FindParts();
    void SetIcon(int type);
    void Park();
};

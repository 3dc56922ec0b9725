#pragma once
// The touch surface behind the whole battle interface: a pointer that reaches the world (no
// widget under it) lands here. A drag in the planning phase moves the view, within `Distance`
// of the camera manager's centre; a tap on one of the board's direction arrows picks that
// direction.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "game/foundations/Enums.h"

namespace quill {
class Camera;
class GameObject;
class Transform;
}  // namespace quill

class TouchPad : public quill::Component,
                 public quill::IPointerDownHandler,
                 public quill::IBeginDragHandler,
                 public quill::IDragHandler,
                 public quill::IEndDragHandler,
                 public quill::IPointerUpHandler {
public:
    quill::Vector2 screenPointDown;
    quill::Vector3 cameraPointDown;
    float screenMinLimit = 20;
    float v3Percent = 0.01f;
    bool begin = false;
    bool allow = false;
    /// The direction arrows on the board, under the scene object "DirMap" when not set (an
    /// interface object of that name takes its own touches).
    quill::Ref<quill::GameObject> dirMap;
    /// Told the direction of an arrow tapped; without it the open direction chooser
    /// ("Canvas/Choose") finishes with it.
    std::function<void(HexDir)> onDirChosen;

    /// The glide of the view towards the finger per drag event: the engine's fixed step times 8.
    static constexpr float kDragGlide = 0.02f * 8;
    /// How near the board point under the finger must be to an arrow to pick it (world units).
    static constexpr float kArrowPickRadius = 0.45f;

    /// The direction of the arrow under a screen point (pixels, y down), or None.
    HexDir DirectionUnder(quill::Vector2 screen) const;

    void OnPointerDown(quill::PointerEventData& e) override;
    void OnBeginDrag(quill::PointerEventData& e) override;
    void OnDrag(quill::PointerEventData& e) override;
    void OnEndDrag(quill::PointerEventData& e) override;
    void OnPointerUp(quill::PointerEventData& e) override;

    const char* TypeName() const override { return "TouchPad"; }
    void Deserialize(const quill::ContentReader& r) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

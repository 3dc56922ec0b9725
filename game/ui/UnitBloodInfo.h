#pragma once
// The health overlay above a unit: its health (and shield) as text and a bar, and the icon of
// the loot it carries. It keeps itself above the unit's head every frame and goes with the unit.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class IUnit;
namespace quill {
class Camera;
class CanvasGroup;
class Image;
class RectTransform;
class Template;
class Text;
class Transform;
}  // namespace quill

class UnitBloodInfo : public quill::Component {
public:
    static constexpr const char* TemplatePath = "Prefabs/UI/Blood";

    /// Extra height above the head, in the panel's units.
    float yOffest = 0;
    quill::Ref<quill::RectTransform> rect;
    IUnit* target = nullptr;
    quill::Ref<quill::Camera> uiCam;
    quill::Ref<quill::Text> text;
    quill::Ref<quill::Image> Bar;

    /// An overlay for `unit` under the interface's overlay panel; null (logged once) when the
    /// template or the panel is missing.
    static UnitBloodInfo* Create(IUnit* unit);
    /// An overlay template, logging once per path when it is missing: the unit then shows
    /// without it.
    static const quill::Template* LoadOverlayTemplate(const std::string& path);

    void Init(quill::Transform* parent, quill::Camera* UICam, IUnit* unit);
    /// An empty text changes nothing.
    void SetContent(const std::string& content, float fill);
    /// Shows the loot icon named `which` ("Gold", "Card" or "GoldAndCard"); "" shows none.
    void ShowItemIcon(const std::string& which);
    void Close();
    /// Puts the overlay above its unit now.
    void Place();

    const char* TypeName() const override { return "UnitBloodInfo"; }
    void Deserialize(const quill::ContentReader& r) override;

protected:
    void LateUpdate() override;

private:
    quill::Ref<quill::Component> targetObj_;  // the unit's component: the overlay goes with it
    quill::Ref<quill::CanvasGroup> group_;     // fades the overlay out where it must not show
};

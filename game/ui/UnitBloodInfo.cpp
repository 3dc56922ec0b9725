/*
 * Creates a unit's overlay from a template and keeps it placed over the unit's head. Create finds
 * the panel, instantiates the template and hands over to Init, which looks up the optional parts
 * by child name and places the overlay once. From then on LateUpdate follows the unit until Close,
 * or until the unit's component is gone.
 */
#include "game/ui/UnitBloodInfo.h"

#include <set>

#include "engine/assets/ContentReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameBridge.h"
#include "game/foundations/Debuger.h"
#include "game/units/IUnit.h"
#include "game/ui/CameraManager.h"
#include "game/ui/Onscreen.h"

const quill::Template* UnitBloodInfo::LoadOverlayTemplate(const std::string& path) {
    if (auto* tpl = quill::Resources::TryLoad<quill::Template>(path)) return tpl;
    // Keyed by the file it would be, so another content folder is told again.
    static std::set<std::string> told;
    // insert reports true only for a path not yet in the set, which limits the warning to the
    // first failure.
    if (told.insert(quill::Resources::FilePath(path)).second) Debuger::LogWarning("界面模板缺失, 单位不显示它 : " + path);
    return nullptr;
}

UnitBloodInfo* UnitBloodInfo::Create(IUnit* unit) {
    quill::Transform* parent = nullptr;
    quill::Camera* cam = nullptr;
    if (GameBridge* bridge = GameBridge::instance) bridge->GetBloodPanelParent(parent, cam);
    if (!parent || !unit) return nullptr;
    const quill::Template* tpl = LoadOverlayTemplate(TemplatePath);
    quill::GameObject* go = tpl ? quill::Instantiate(tpl, parent) : nullptr;
    auto* blood = go ? go->GetComponent<UnitBloodInfo>() : nullptr;
    // A template without this component is useless here, so its fresh instance is destroyed again
    // instead of staying in the panel.
    if (!blood) {
        if (go) quill::Destroy(go);
        return nullptr;
    }
    blood->Init(parent, cam, unit);
    return blood;
}

void UnitBloodInfo::Deserialize(const quill::ContentReader& r) { yOffest = r.GetFloat("yOffest", yOffest); }

void UnitBloodInfo::Init(quill::Transform* parent, quill::Camera* UICam, IUnit* unit) {
    rect = dynamic_cast<quill::RectTransform*>(parent);
    uiCam = UICam;
    target = unit;
    // target is a plain interface pointer and cannot tell when the unit is destroyed. This Ref to
    // the same object can, and a unit that is no component makes the first LateUpdate close the
    // overlay.
    targetObj_ = dynamic_cast<quill::Component*>(unit);
    if (quill::Transform* t = transform()->Find("Text")) text = t->gameObject()->GetComponent<quill::Text>();
    if (quill::Transform* t = transform()->Find("fill")) Bar = t->gameObject()->GetComponent<quill::Image>();
    group_ = gameObject()->GetComponent<quill::CanvasGroup>();
    Place();
}

void UnitBloodInfo::SetContent(const std::string& content, float fill) {
    // The bar is skipped along with the text, so a new fill needs a non-empty text to take effect.
    if (content.empty()) return;
    if (text) text->SetText(content);
    if (Bar) Bar->SetFillAmount(fill);
}

void UnitBloodInfo::ShowItemIcon(const std::string& which) {
    // Exactly the matching child is switched on and the others off, so an unknown name hides them
    // all, as "" does.
    for (const char* name : {"Gold", "Card", "GoldAndCard"})
        if (quill::Transform* t = transform()->Find(name)) t->gameObject()->SetActive(which == name);
}

void UnitBloodInfo::Close() {
    // With target cleared first, a later LateUpdate or Place returns at once.
    target = nullptr;
    targetObj_ = nullptr;
    quill::Destroy(gameObject());
}

void UnitBloodInfo::LateUpdate() {
    // targetObj_ has to be checked before Place, which calls through target.
    if (!target) return;
    // A unit removed without closing its overlay (a scene torn down, a test) takes it along.
    if (!targetObj_) {
        Close();
        return;
    }
    if (Onscreen::Shown()) Place();
}

void UnitBloodInfo::Place() {
    if (!target) return;
    const quill::Vector3 head = target->GetHeadPosition();
    quill::Vector2 local;
    const bool placed = CameraManager::WorldToLocal(rect.Get(), head, local);
    // Below the battle view the hand has the screen: a unit there shows no overlay.
    bool inView = placed;
    if (CameraManager* cm = CameraManager::instance; placed && cm)
        inView = cm->WorldToScreenPoint(head).y > cm->ScreenHeightBegin();
    // Without a canvas group the scale does the hiding, 0 for hidden and 1 for shown, and is
    // written only when it changes. The object stays active either way, so LateUpdate keeps
    // running and can bring the overlay back.
    if (group_) group_->SetAlpha(inView ? 1.0f : 0.0f);
    else if (const float scale = inView ? 1.0f : 0.0f; transform()->localScale().x != scale)
        transform()->SetLocalScale({scale, scale, 1});
    if (placed) transform()->SetLocalPosition({local.x, local.y + yOffest, 0});
}

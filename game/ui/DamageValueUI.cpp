/*
 * Puts a short-lived number where a unit was hit or healed. Create makes it from a template, then
 * calls Init and SetTarget in that order, because SetTarget needs the rect and text that Init
 * finds. SetTarget stores the world point, starts the destroy timer and starts two tweens that
 * write only localX and localY. Each LateUpdate projects the stored point again and adds those two
 * offsets.
 */
#include "game/ui/DamageValueUI.h"

#include <cmath>
#include <string>

#include "engine/assets/ContentReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameBridge.h"
#include "game/ui/CameraManager.h"
#include "game/ui/Onscreen.h"
#include "game/ui/UnitBloodInfo.h"
#include "game/units/IUnit.h"

namespace {
const quill::Color kHitColor{1.0f, 0.27f, 0.22f, 1};
const quill::Color kHealColor{0.3f, 0.88f, 0.4f, 1};
// Counted apart from yDuration: content that sets a longer rise has it cut off here.
constexpr float kLifetime = 0.75f;

std::string NumberText(float v) {
    // The 1e9 bound keeps the cast within range; larger values take the decimal path below.
    if (v == std::floor(v) && std::fabs(v) < 1e9f) return std::to_string(static_cast<long long>(v));
    std::string s = std::to_string(v);
    // 2.5 prints as "2.500000" and is cut to "2.5". Trimming stops at the point, so zeros before
    // it survive.
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

DamageValueUI* DamageValueUI::Create(IUnit* unit, float amount, bool heal) {
    // A number that floats away within a second: unseen, it is not made at all.
    if (!Onscreen::Shown()) return nullptr;
    quill::Transform* parent = nullptr;
    quill::Camera* cam = nullptr;
    if (GameBridge* bridge = GameBridge::instance) bridge->GetInfoPanelParent(parent, cam);
    if (!parent || !unit) return nullptr;
    const quill::Template* tpl = UnitBloodInfo::LoadOverlayTemplate(TemplatePath);
    quill::GameObject* go = tpl ? quill::Instantiate(tpl, parent) : nullptr;
    auto* number = go ? go->GetComponent<DamageValueUI>() : nullptr;
    if (!number) {
        if (go) quill::Destroy(go);
        return nullptr;
    }
    number->Init(parent, cam);
    number->SetTarget(unit, amount, heal);
    return number;
}

// The minus comes from the amount itself, so -2 becomes "-2" and then "- 2"; a hit of 0 reads
// plain "0".
std::string DamageValueUI::TextOf(float amount, bool heal) {
    if (heal) return "+ " + NumberText(amount);
    std::string s = NumberText(amount);
    if (!s.empty() && s[0] == '-') s.insert(1, " ");
    return s;
}

void DamageValueUI::Deserialize(const quill::ContentReader& r) {
    xDuration = r.GetFloat("xDuration", xDuration);
    yDuration = r.GetFloat("yDuration", yDuration);
    XOffset = r.GetFloat("XOffset", XOffset);
    YOffset = r.GetFloat("YOffset", YOffset);
}

void DamageValueUI::Init(quill::Transform* parent, quill::Camera* UICam) {
    rect = dynamic_cast<quill::RectTransform*>(parent);
    uiCam = UICam;
    if (quill::Transform* t = transform()->Find("Text")) text = t->gameObject()->GetComponent<quill::Text>();
    if (!text) text = gameObject()->GetComponent<quill::Text>();
}

void DamageValueUI::SetTarget(IUnit* unit, float amount, bool heal) {
    gameObject()->SetActive(true);
    StartCoroutine(DelayDestroy());
    target = unit;
    // Read once, so later moves of the unit do not carry the number along.
    lastPosition = unit ? unit->GetHeadPosition() : quill::Vector3{};
    quill::Vector2 p;
    CameraManager::WorldToLocal(rect.Get(), lastPosition, p);
    // The tweens can outlast the number, so they hold a Ref and test it on each call.
    quill::Ref<DamageValueUI> self(this);
    quill::Tweens::To([self] { return self ? self->localY : 0.0f; },
                      [self](float v) {
                          if (self) self->localY = v;
                      },
                      YOffset, yDuration)
        .SetTarget(this);
    // Drifts away from the parent's local origin: with XOffset 20, a start at x = -150 ends 20
    // further left.
    quill::Tweens::To([self] { return self ? self->localX : 0.0f; },
                      [self](float v) {
                          if (self) self->localX = v;
                      },
                      p.x >= 0 ? XOffset : -XOffset, xDuration)
        .SetTarget(this);
    transform()->SetLocalPosition({p.x, p.y, 0});
    if (text) {
        text->SetText(TextOf(amount, heal));
        text->SetColor(heal ? kHealColor : kHitColor);
    }
}

void DamageValueUI::LateUpdate() { Step(); }

void DamageValueUI::Step() {
    // A zero vector means no position; SetTarget stores it for a null unit.
    if (lastPosition == quill::Vector3{}) return;
    quill::Vector2 p;
    // Projected anew each time, so the number keeps its world point when the camera moves. A
    // failed projection leaves it where it was.
    if (!CameraManager::WorldToLocal(rect.Get(), lastPosition, p)) return;
    transform()->SetLocalPosition({p.x + localX, p.y + localY, 0});
}

quill::Routine DamageValueUI::DelayDestroy() {
    co_await quill::WaitForSeconds{kLifetime};
    quill::Destroy(gameObject());
}

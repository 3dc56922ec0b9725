/*
 * Gives the tutorial controllers their step machinery: Start calls Begin, which queues a tap
 * action or a listener, and each of these sets up the next step when it fires. A tap arrives
 * through Update when useClick is set and through OnPointerClick otherwise, so one press never
 * counts twice. Taps run only while active is true, which ActivateAfterWait brings about after a
 * delay. One event at most is listened to at a time.
 */
#include "game/tutorials/GuideBase.h"

#include <string>

#include "engine/assets/ContentReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "game/cards/CardManager.h"
#include "game/enemies/EnemyControl.h"
#include "game/flow/GameBridge.h"
#include "game/foundations/Debuger.h"

void GuideBase::Deserialize(const quill::ContentReader& r) {
    r.GetObjectRef("clickArea", [this](quill::GameObject* go) { clickArea = go ? go->GetComponent<quill::Image>() : nullptr; });
    for (size_t i = 0; i < guideGo.size(); ++i) {
        // Keys count from 1 while the array counts from 0: index 0 reads "guide1Go", index 4
        // "guide5Go".
        std::string key = "guide" + std::to_string(i + 1) + "Go";
        r.GetObjectRef(key.c_str(), [this, i](quill::GameObject* go) { guideGo[i] = go; });
    }
    wait = r.GetFloat("wait", wait);
    useClick = r.GetBool("useClick", useClick);
}

// RestoreDrawingOrder returns to this index, so it has to be taken before a step moves the
// controller.
void GuideBase::Awake() { oriIndex = transform()->GetSiblingIndex(); }

void GuideBase::Start() {
    if (!clickArea) Missing("clickArea");
    Begin();
}

// The handlers capture this controller, so one left on a living owner's event would outlast it.
void GuideBase::OnDestroy() { StopListening(); }

void GuideBase::Update() {
    // Guide1 and Guide2 count a press anywhere, over the hand too, as the tap.
    if (useClick && active && clickAction && quill::Input::pointerPressedThisFrame()) {
        FunctionParams action = clickAction;
        action(ParamList{});
    }
}

void GuideBase::OnPointerClick(quill::PointerEventData& e) {
    if (useClick) return;  // Update has taken the press already
    if (!active || !clickAction || !TakesTap(e)) return;
    FunctionParams action = clickAction;  // a step replaces the action while it runs
    action(ParamList{});
}

void GuideBase::OnTap(std::function<void()> next) {
    clickAction.Clear();
    clickAction.Add([this, next = std::move(next)](const ParamList&) {
        // Checked here as well, so running the public clickAction directly still respects the
        // wait.
        if (!active) return;
        next();
    });
}

// A running wait is not cancelled by a new one. The tap steps stay in order because a tap is
// accepted only after the earlier wait has set active.
void GuideBase::ActivateAfterWait() {
    active = false;
    quill::Ref<GuideBase> self(this);
    Invoke([self] {
        if (self) self->active = true;
    }, wait);
}

// Numbers outside 1 to 5 are ignored, which lets Advance take 0 for "no panel". An absent panel is
// logged only when it should be shown.
void GuideBase::ShowPanel(int n, bool on) {
    if (n < 1 || n > static_cast<int>(guideGo.size())) return;
    if (quill::GameObject* panel = guideGo[static_cast<size_t>(n - 1)].Get()) panel->SetActive(on);
    else if (on) Missing("guide" + std::to_string(n) + "Go");
}

void GuideBase::Advance(int from, int to) {
    ShowPanel(from, false);
    ShowPanel(to, true);
    active = false;
    clickAction.Clear();
}

void GuideBase::HideWholeController() { gameObject()->SetActive(false); }

void GuideBase::CatchTaps(bool on) {
    // Off, the area neither dims the battle nor stands between the player and it.
    if (clickArea) clickArea->gameObject()->SetActive(on);
}

void GuideBase::MoveBehindBottomArea() {
    quill::Transform* parent = transform()->parent();
    quill::Transform* bottom = parent ? parent->Find("BottomArea") : nullptr;
    if (!bottom) {
        Missing("BottomArea");
        return;
    }
    // Taking the controller out from below the bottom area shifts that area down by one. With me =
    // 2 and b = 5 the target is 4, and the area ends at 5; with me = 6 and b = 3 the target is 3,
    // and the area moves up to 4.
    int b = bottom->GetSiblingIndex(), me = transform()->GetSiblingIndex();
    transform()->SetSiblingIndex(me < b ? b - 1 : b);
}

void GuideBase::RestoreDrawingOrder() { transform()->SetSiblingIndex(oriIndex); }

void GuideBase::Listen(quill::Object* owner, FunctionParams& event, std::function<void(const ParamList&)> handler) {
    StopListening();
    // Kept as a plain pointer, so the event must live as long as the owner passed with it.
    listened_ = &event;
    listenHandle_ = event.Add(std::move(handler));
    listenedOwner_.Reset(owner);
}

void GuideBase::StopListening() {
    // The event is touched only while its owner exists; otherwise the pointer is just forgotten.
    // Repeated calls do nothing more.
    if (listened_ && listenedOwner_) listened_->Remove(listenHandle_);
    listened_ = nullptr;
    listenHandle_ = {};
}

// Looks at the child order at the moment of the call. On null the callers just return, leaving the
// current panel up.
EnemyControl* GuideBase::WatchedEnemy() {
    quill::GameObject* units = quill::GameObject::Find("Units");
    if (!units || units->transform()->childCount() < 2) {
        Missing("Units 的第二个单位");
        return nullptr;
    }
    auto* enemy = units->transform()->GetChild(1)->gameObject()->GetComponent<EnemyControl>();
    if (!enemy) Missing("Units 的第二个单位的 EnemyControl");
    return enemy;
}

GameBridge* GuideBase::Bridge() { return GameBridge::instance; }
CardManager* GuideBase::Deck() { return CardManager::instance; }

void GuideBase::Missing(const std::string& what) {
    Debuger::LogWarning(std::string("教学 ") + TypeName() + " 缺少 " + what + ",跳过这一步");
}

#include "game/ui/GameUI.h"

#include "engine/assets/ContentReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/flow/GameBridge.h"
#include "game/foundations/TextFormat.h"
#include "game/ui/CardUIManager.h"

namespace {
template <class T>
T* ComponentAt(quill::Transform* root, const char* path) {
    if (!root) return nullptr;
    quill::Transform* t = root->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
quill::GameObject* ObjectAt(quill::Transform* root, const char* path) {
    if (!root) return nullptr;
    quill::Transform* t = root->Find(path);
    return t ? t->gameObject() : nullptr;
}
template <class T>
void RefTo(const quill::ContentReader& r, const char* key, quill::Ref<T>& field) {
    r.GetObjectRef(key, [&field](quill::GameObject* go) { field = go ? go->GetComponent<T>() : nullptr; });
}
}  // namespace

void GameUI::Awake() { instance = this; }

void GameUI::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameUI::Deserialize(const quill::ContentReader& r) {
    RefTo(r, "BtnBeginAction", BtnBeginAction);
    RefTo(r, "turnCountText", turnCountText);
    RefTo(r, "goldText", goldText);
    RefTo(r, "goalText", goalText);
    r.GetObjectRef("processArrow", [this](quill::GameObject* go) { processArrow = go; });
    RefTo(r, "notManaCG", notManaCG);
    r.GetObjectRef("bloodPanelParent", [this](quill::GameObject* go) { bloodPanelParent = go ? go->transform() : nullptr; });
    r.GetObjectRef("infoPanelParent", [this](quill::GameObject* go) { infoPanelParent = go ? go->transform() : nullptr; });
    RefTo(r, "uiCamera", uiCamera);
    r.GetObjectRef("btnFocusGo", [this](quill::GameObject* go) { btnFocusGo = go; });
    RefTo(r, "BtnFocus", BtnFocus);
}

void GameUI::Start() { FindParts(); }

void GameUI::FindParts() {
    if (found_) return;
    found_ = true;
    canvas = quill::GameObject::Find("Canvas");
    quill::Transform* root = canvas ? canvas->transform() : nullptr;
    if (quill::GameObject* go = ObjectAt(root, "TopArea")) topArea = go->transform();
    controlMask = ObjectAt(root, "ControlMask");
    controlMaskBottom = ObjectAt(root, "ControlMaskBottom");
    drawPileText = ComponentAt<quill::Text>(root, "BottomArea/DrawPile/Text");
    discardPileText = ComponentAt<quill::Text>(root, "BottomArea/DiscardPile/Text");
    manaText = ComponentAt<quill::Text>(root, "BottomArea/Mana/Text");
}

void GameUI::Init() {
    // The round loop may start before this object's own start step.
    FindParts();
    if (turnCountText) turnCountText->SetText("第1轮");
    if (BtnBeginAction)
        BtnBeginAction->onClick.Add([] {
            if (GameBridge::instance) GameBridge::instance->BeginAction();
        }, this);
    if (BtnFocus)
        BtnFocus->onClick.Add([] {
            if (GameBridge::instance) GameBridge::instance->ResetCamera();
        }, this);
    if (quill::Transform* root = canvas ? canvas->transform() : nullptr)
        world1Content = ComponentAt<quill::Text>(root, "GuidePanel/Guide1/Text");
}

void GameUI::UpdateTurn(int turnValue, RoundType /*roundType*/) {
    if (turnCountText) turnCountText->SetText(TextFormat::FormatArgs("第{0}轮", turnValue));
}

void GameUI::UpdateRoundType(RoundType /*type*/) {}

void GameUI::LockActionButton(bool setLock) {
    if (BtnBeginAction) BtnBeginAction->SetInteractable(setLock);
    if (controlMask) controlMask->SetActive(!setLock);
}

void GameUI::SetContrlMaskBottom(bool on) {
    if (controlMaskBottom) controlMaskBottom->SetActive(on);
}

// The shake of the mana display and the fading notice are tweens of the HUD's look; the
// notice group is shown so the warning is not lost.
void GameUI::ShowManaNotEnoughAnim() {
    if (notManaCG) notManaCG->SetAlpha(1);
}

void GameUI::UpdateManaText(int mana) {
    if (!manaText) return;
    std::string n = std::to_string(mana);
    manaText->SetText(mana < 0 ? "<color=#ff0000>" + n + "</color>/2" : n + "/2");
}

void GameUI::UpdateDrawPileCountText(int n) {
    if (drawPileText) drawPileText->SetText(std::to_string(n));
}

void GameUI::UpdateDiscardPileCountText(int n) {
    if (discardPileText) discardPileText->SetText(std::to_string(n));
}

void GameUI::UpdateGoldCount(int count, int /*type*/) {
    if (count != -1 && goldText) goldText->SetText(std::to_string(count));
}

void GameUI::UpdateGoalCount(const std::string& content) {
    if (!goalText) return;
    goalText->SetText(content);
    goalText->gameObject()->SetActive(true);
}

void GameUI::SetWorld1TipsContent(const std::string& content) {
    if (!world1Content) return;
    world1Content->SetText(content);
    if (world1Content->transform()->childCount() > 0)
        world1Content->transform()->GetChild(0)->gameObject()->SetActive(false);
}

void GameUI::SetFocusBtn(bool active) {
    if (btnFocusGo) btnFocusGo->SetActive(active);
}

void GameUI::ShowHandPile(const CardList& cards) {
    if (CardUIManager* m = CardUIManager::instance) m->ShowHandPile(cards);
}

void GameUI::UpdateOperationSlotUI(int slot, const CardList& cards, int mana, HexDir resetDir) {
    if (CardUIManager* m = CardUIManager::instance) m->UpdateOperationSlotUI(slot, cards, resetDir);
    UpdateManaText(mana);
}

void GameUI::ResetDirBtn() {
    if (CardUIManager* m = CardUIManager::instance) m->ResetAllSlotDir();
}

void GameUI::ProcessArrowMoveTo(int slot, int /*childIndex*/) {
    if (slot != 0 && slot != 1) return;
    if (processArrow) processArrow->SetActive(true);
}

void GameUI::HideProcessArrow() {
    if (processArrow) processArrow->SetActive(false);
}

void GameUI::ShowDrawCard(int /*drawCount*/, int /*tearCount*/) {}

void GameUI::CloseKeyWordDescr() {
    if (CardUIManager* m = CardUIManager::instance) m->CloseKeyWordDescr();
}

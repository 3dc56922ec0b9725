/*
 * Drives the battle HUD: it ties scene objects to fields, shows the values passed in and hands
 * button presses to GameBridge. Serialized references arrive through Deserialize, the rest are
 * looked up by path in FindParts, and ConnectButtons then attaches the listeners, so the lookup
 * has to come before the connection; Init keeps that order. Card rows are left to CardUIManager,
 * while the progress arrow and the draw animation work straight on the children of the slot rows
 * and the hand. Pausing is the time scale and RestartPanel changed together, and the back key goes
 * through the same calls as the buttons.
 */
#include "game/ui/GameUI.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ContentReader.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/BackKey.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/analytics/TrackEvent.h"
#include "game/flow/GameBridge.h"
#include "game/foundations/Debuger.h"
#include "game/foundations/Global.h"
#include "game/foundations/TextFormat.h"
#include "game/ui/CardUI.h"
#include "game/ui/CardUIManager.h"
#include "game/ui/EnemyIntentionInfo.h"
#include "game/ui/GameUIParts.h"

using GameUIParts::ComponentAt;
using GameUIParts::ObjectAt;

namespace {
// The lambda holds `field` by reference, so the object that owns the field must still exist when
// the reader calls back. An object without the component gives an empty field, the same as no
// object at all, which is why later code tests its references before use.
template <class T>
void RefTo(const quill::ContentReader& r, const char* key, quill::Ref<T>& field) {
    r.GetObjectRef(key, [&field](quill::GameObject* go) { field = go ? go->GetComponent<T>() : nullptr; });
}
void ObjectRef(const quill::ContentReader& r, const char* key, quill::Ref<quill::GameObject>& field) {
    r.GetObjectRef(key, [&field](quill::GameObject* go) { field = go; });
}
void TransformRef(const quill::ContentReader& r, const char* key, quill::Ref<quill::Transform>& field) {
    r.GetObjectRef(key, [&field](quill::GameObject* go) { field = go ? go->transform() : nullptr; });
}

// Looked up at the moment of use instead of stored, so a press reaches the bridge that is current
// then, or gets null when there is none.
GameBridge* Bridge() { return GameBridge::instance; }

// A button the scene does not have is skipped, so a layout may leave some out.
void OnClick(const quill::Ref<quill::Button>& button, GameUI* owner, std::function<void()> fn) {
    if (button) button->onClick.Add(std::move(fn), owner);
}

// The draw animation hides a hand card by its picture and face, and shows it again the same way.
void SetHandCardShown(quill::GameObject* card, bool shown) {
    if (!quill::IsAlive(card)) return;
    if (auto* image = card->GetComponent<quill::Image>()) image->SetEnabled(shown);
    if (quill::Transform* full = card->transform()->Find("Full")) full->gameObject()->SetActive(shown);
}

// The hand card at `fromEnd` places from the end (1 = last), or none when the hand is shorter.
// Cards of a hand rebuilt this frame are still children until the frame ends: they do not count.
quill::GameObject* HandCardFromEnd(quill::Transform* hand, int fromEnd) {
    if (!hand || fromEnd < 1) return nullptr;
    // The count drops only for living cards, because the liveness test comes first in the
    // condition. In a hand A, B, C, D with C destroyed this frame and `fromEnd` 2, D brings it to
    // 1, C is passed over and B brings it to 0, so B is returned.
    for (int i = hand->childCount() - 1; i >= 0; --i) {
        quill::GameObject* go = hand->GetChild(i)->gameObject();
        if (quill::IsAlive(go) && --fromEnd == 0) return go;
    }
    return nullptr;
}

const quill::Color kEyeOn = quill::Color::white();
const quill::Color kEyeOff{0.5f, 0.5f, 0.5f, 1};
}  // namespace

void GameUI::Awake() {
    instance = this;
    // The callback is static and can outlast this HUD, so it captures nothing and looks up the
    // instance at the tap; with no HUD the tap is dropped.
    CardUI::panelCardTapped = [](CardUI& card) {
        if (GameUI* ui = GameUI::instance) ui->OnPanelCardTapped(card);
    };
}

void GameUI::OnDestroy() {
    manaSeq.Kill();
    // Cleared only while it still points here: a HUD that woke before this one was destroyed has
    // already put itself in `instance` and must keep it.
    if (instance == this) instance = nullptr;
}

// The strings are the keys of the scene content. A field may be renamed freely as long as its
// string stays the same.
void GameUI::Deserialize(const quill::ContentReader& r) {
    RefTo(r, "BtnBeginAction", BtnBeginAction);
    RefTo(r, "btnBeginActionText", btnBeginActionText);
    RefTo(r, "turnCountText", turnCountText);
    RefTo(r, "goldText", goldText);
    RefTo(r, "goalText", goalText);
    ObjectRef(r, "processArrow", processArrow);
    RefTo(r, "notManaCG", notManaCG);
    TransformRef(r, "bloodPanelParent", bloodPanelParent);
    TransformRef(r, "infoPanelParent", infoPanelParent);
    RefTo(r, "uiCamera", uiCamera);
    RefTo(r, "eyeImage", eyeImage);
    RefTo(r, "eyeBtn", eyeBtn);
    RefTo(r, "infoCG", infoCG);
    ObjectRef(r, "btnFocusGo", btnFocusGo);
    RefTo(r, "BtnFocus", BtnFocus);
    RefTo(r, "BtnPause", BtnPause);
    ObjectRef(r, "RestartPanel", RestartPanel);
    RefTo(r, "btnRestart", btnRestart);
    RefTo(r, "btnContinue", btnContinue);
    RefTo(r, "btnExit", btnExit);
}

void GameUI::Start() {
    FindParts();
    quill::BackKey::Add(this, [this] { return OnBackKey(); });
}

// Runs once, from Init or Start, whichever comes first. The flag is set before the search, so a
// missing canvas is logged once and not looked for again. Paths start at the canvas, so renaming
// or moving an object in the scene means changing its path here too.
void GameUI::FindParts() {
    if (found_) return;
    found_ = true;
    canvas = quill::GameObject::Find("Canvas");
    quill::Transform* root = canvas ? canvas->transform() : nullptr;
    if (!root) {
        Debuger::LogError("界面缺少: Canvas");
        return;
    }
    // The interface camera lives beside the shared layout, not inside it.
    if (!uiCamera)
        if (quill::GameObject* cam = quill::GameObject::Find("UICamera")) uiCamera = cam->GetComponent<quill::Camera>();
    if (quill::GameObject* go = ObjectAt(root, "TopArea")) topArea = go->transform();
    controlMask = ObjectAt(root, "ControlMask");
    controlMaskBottom = ObjectAt(root, "ControlMaskBottom");
    deckBtn = ComponentAt<quill::Button>(root, "TopArea/BtnDeck");
    drawPileBtn = ComponentAt<quill::Button>(root, "BottomArea/DrawPile");
    discardPileBtn = ComponentAt<quill::Button>(root, "BottomArea/DiscardPile");
    drawPileText = ComponentAt<quill::Text>(root, "BottomArea/DrawPile/Text");
    discardPileText = ComponentAt<quill::Text>(root, "BottomArea/DiscardPile/Text");
    manaText = ComponentAt<quill::Text>(root, "BottomArea/Mana/Text");
    if (quill::GameObject* go = ObjectAt(root, "BottomArea/Slot0/SlotPanel")) slotPanel0 = go->transform();
    if (quill::GameObject* go = ObjectAt(root, "BottomArea/Slot1/SlotPanel")) slotPanel1 = go->transform();
    drawCardAnim = ObjectAt(root, "DrawCardAnim");
    // Card1 and Card2 are searched under the animation object, so without it both stay empty and
    // ShowDrawCard shows no flying card.
    if (drawCardAnim) {
        drawCard1 = ObjectAt(drawCardAnim->transform(), "Card1");
        drawCard2 = ObjectAt(drawCardAnim->transform(), "Card2");
    }
    if (quill::GameObject* go = ObjectAt(root, "BottomArea/Hand")) hand = go->transform();
    selectHighlight = ObjectAt(root, "SelectHighlight");
    deckPanelGo = ObjectAt(root, "DeckPanel");
    btnDescr = ComponentAt<quill::Button>(root, "RestartPanel/BtnDescription");
    DescrPanel = ObjectAt(root, "RestartPanel/DescriptionPanel");
    FindPanelParts(root);
}

void GameUI::Init() {
    // The round loop may start before this object's own start step.
    FindParts();
    if (turnCountText) turnCountText->SetText("第1轮");
    // Nothing to press until the first player round has drawn its cards.
    LockActionButton(false);
    // The guide text is optional: without it `world1Content` stays empty and SetWorld1TipsContent
    // does nothing.
    if (quill::Transform* root = canvas ? canvas->transform() : nullptr)
        world1Content = ComponentAt<quill::Text>(root, "GuidePanel/Guide1/Text", /*required=*/false);
    ConnectButtons();
}

// The flag keeps a second Init from adding the listeners again. With doubled listeners one tap
// would run its action twice, and the description toggle below would open and close at once.
void GameUI::ConnectButtons() {
    if (connected_) return;
    connected_ = true;
    OnClick(BtnBeginAction, this, [] {
        if (GameBridge* b = Bridge()) b->BeginAction();
    });
    OnClick(BtnFocus, this, [] {
        if (GameBridge* b = Bridge()) b->ResetCamera();
    });
    // Clearing `goPanel` first records that no building panel opened the viewer; a value left by
    // OpenDeckFromPanel would bring that panel back when the viewer closes. The two pile buttons
    // do the same.
    OnClick(deckBtn, this, [this] {
        goPanel = nullptr;
        OpenDeckViewer(Bridge() ? Bridge()->GetDeck() : nullptr);
    });
    OnClick(drawPileBtn, this, [this] {
        goPanel = nullptr;
        OpenDeckViewer(Bridge() ? Bridge()->GetDrawCardPile() : nullptr);
    });
    OnClick(discardPileBtn, this, [this] {
        goPanel = nullptr;
        OpenDeckViewer(Bridge() ? Bridge()->GetDiscardPile() : nullptr);
    });
    OnClick(eyeBtn, this, [this] { OnEyeBtn(); });
    OnClick(BtnPause, this, [this] { OpenPause(); });
    OnClick(btnContinue, this, [this] { ContinueGame(); });
    OnClick(btnRestart, this, [this] { RestartGame(); });
    OnClick(btnExit, this, [this] { ExitGame(); });
    OnClick(btnDescr, this, [this] {
        if (DescrPanel) DescrPanel->SetActive(!DescrPanel->activeSelf());
    });
    // The description panel may carry a button on itself, so that a tap on the open panel closes
    // it.
    if (DescrPanel)
        if (auto* close = DescrPanel->GetComponent<quill::Button>())
            close->onClick.Add([this] { DescrPanel->SetActive(false); }, this);
    ConnectPanelButtons();
}

// The number replaces the placeholder, so turn 3 reads 第3轮. The round type has no effect on the
// text.
void GameUI::UpdateTurn(int turnValue, RoundType /*roundType*/) {
    if (turnCountText) turnCountText->SetText(TextFormat::FormatArgs("第{0}轮", turnValue));
}

void GameUI::UpdateRoundType(RoundType /*type*/) {}

// The argument runs opposite to the name: true makes the action button pressable and takes the
// mask away, false disables the button and puts the mask up. Init passes false to start locked.
void GameUI::LockActionButton(bool setLock) {
    if (BtnBeginAction) BtnBeginAction->SetInteractable(setLock);
    if (controlMask) controlMask->SetActive(!setLock);
}

void GameUI::SetContrlMaskBottom(bool on) {
    if (controlMaskBottom) controlMaskBottom->SetActive(on);
}

void GameUI::ShowManaNotEnoughAnim() {
    if (quill::Transform* display = manaText ? manaText->transform()->parent() : nullptr) {
        // A shake cut short would leave the display off its place: finish it first.
        quill::Tweens::Kill(display, /*complete=*/true);
        // The shake is tagged with the display as its target, which lets the Kill above find it on
        // the next call.
        quill::Tweens::ShakePosition(display, 0.5f, 15.0f, 10, 90, false, true).SetTarget(display);
    }
    // Two calls in quick succession would leave two sequences writing the same alpha, so the old
    // one ends first. A full run takes 1.5 seconds: 0.25 fading in, 1 held and 0.25 fading out.
    manaSeq.Kill();
    if (!notManaCG) return;
    manaSeq = quill::Tweens::NewSequence()
                  .Append(quill::Tweens::Fade(notManaCG.Get(), 1, 0.25f))
                  .AppendInterval(1.0f)
                  .Append(quill::Tweens::Fade(notManaCG.Get(), 0, 0.25f))
                  .SetTarget(notManaCG.Get());
}

// Mana below zero turns red through rich text, with the fixed 2 outside the color: -1 gives a red
// -1 followed by /2, while 1 gives a plain 1/2.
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

// A count of -1 means there is no new number: the text stays and only the display moves, as when
// the fair or smithy opens or closes. `type` picks the new parent: 0 the top bar, 1 the fair, 2
// the smithy. Another type still updates the text but leaves the display where it is.
void GameUI::UpdateGoldCount(int count, int type) {
    if (count != -1 && goldText) goldText->SetText(std::to_string(count));
    quill::Transform* display = goldText ? goldText->transform()->parent() : nullptr;
    if (!display) return;
    quill::GameObject* home = nullptr;
    switch (type) {
        case 0: home = topArea ? topArea->gameObject() : nullptr; break;
        case 1: home = fairPanel.Get(); break;
        case 2: home = smithyPanel.Get(); break;
        default: return;
    }
    if (!home) return;
    display->SetParent(home->transform());
    display->SetAsLastSibling();
}

void GameUI::UpdateGoalCount(const std::string& content) {
    if (!goalText) return;
    goalText->SetText(content);
    goalText->gameObject()->SetActive(true);
}

void GameUI::SetWorld1TipsContent(const std::string& content) {
    if (!world1Content) return;
    world1Content->SetText(content);
    // The child count is tested first because the text may have no child to hide.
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
    // A slot other than 0 or 1 drops the whole update, the mana text included.
    if (slot != 0 && slot != 1) return;
    if (CardUIManager* m = CardUIManager::instance) m->UpdateOperationSlotUI(slot, cards, resetDir);
    UpdateManaText(mana);
}

void GameUI::ResetDirBtn() {
    if (CardUIManager* m = CardUIManager::instance) m->ResetAllSlotDir();
}

// Marks one card as running and puts the arrow on it. The flag is first cleared on both rows,
// since the card marked before may be in the other slot.
void GameUI::ProcessArrowMoveTo(int slot, int childIndex) {
    if (slot != 0 && slot != 1) return;
    for (const quill::Ref<quill::Transform>& row : {slotPanel0, slotPanel1}) {
        if (!row) continue;
        for (quill::Transform* card : row->children())
            if (auto* anim = card->gameObject()->GetComponent<quill::Animator>()) anim->SetBool("SlotRunning", false);
    }
    quill::Transform* row = slot == 0 ? slotPanel0.Get() : slotPanel1.Get();
    // An index outside the row gives no card instead of reading past the children: in a row of 3,
    // indexes 0 to 2 find a card and 3 or -1 do not.
    quill::Transform* card = row && childIndex >= 0 && childIndex < row->childCount() ? row->GetChild(childIndex) : nullptr;
    if (card)
        if (auto* anim = card->gameObject()->GetComponent<quill::Animator>()) anim->SetBool("SlotRunning", true);
    if (!processArrow) return;
    // On the card's right end, where a half face has no print, so the card stays readable.
    if (auto* rect = dynamic_cast<quill::RectTransform*>(card)) {
        // The point is worked out in the card's own rectangle and then taken to world space, so it
        // follows the card's placement. With x = -100, width 200, y = -150 and height 300 the
        // local point is (60, 0): 40 in from the right edge, halfway up.
        const quill::Rect r = rect->rect();
        const quill::Vector2 at = rect->LocalToWorld().Apply({r.x + r.width - 40, r.y + r.height / 2});
        processArrow->transform()->SetPosition({at.x, at.y, 0});
    } else if (card) {
        processArrow->transform()->SetPosition(card->position());
    }
    processArrow->SetActive(true);
}

void GameUI::HideProcessArrow() {
    if (processArrow) processArrow->SetActive(false);
}

void GameUI::ShowDrawCard(int drawCount, int /*tearCount*/) {
    // The drawn cards must already be in the hand, since they are taken as its last one or two
    // living children. Other counts play nothing.
    if (drawCount != 1 && drawCount != 2) return;
    auto showFlying = [](const quill::Ref<quill::GameObject>& card, bool on) {
        if (card) card->SetActive(on);
    };
    // Cards are looked up again by their place in the hand when shown: a drop in between
    // rebuilds the hand, and the objects hidden here may be gone by then.
    auto showAgain = [this](int fromEnd) { SetHandCardShown(HandCardFromEnd(hand.Get(), fromEnd), true); };
    // Both hand cards are hidden at once and the flying ones are staggered: Card1 shows from 0 to
    // 1.0 seconds, Card2 from 0.3 to 1.3. The hand cards return at 0.5 and 0.8, each half a second
    // after its flying card appears, so the two overlap for the rest of the flight.
    if (drawCount == 2) {
        lastHandCard1 = HandCardFromEnd(hand.Get(), 2);
        lastHandCard2 = HandCardFromEnd(hand.Get(), 1);
        SetHandCardShown(lastHandCard1.Get(), false);
        SetHandCardShown(lastHandCard2.Get(), false);
        showFlying(drawCard1, true);
        Invoke([this, showFlying] { showFlying(drawCard2, true); }, 0.3f);
        Invoke([this, showFlying] { showFlying(drawCard1, false); }, 1.0f);
        Invoke([this, showFlying] { showFlying(drawCard2, false); }, 1.3f);
        Invoke([showAgain] { showAgain(2); }, 0.5f);
        Invoke([showAgain] { showAgain(1); }, 0.8f);
    } else {
        // A single card uses Card2 for the flight. Emptying `lastHandCard1` keeps it from naming a
        // card of an earlier draw.
        lastHandCard1 = nullptr;
        lastHandCard2 = HandCardFromEnd(hand.Get(), 1);
        SetHandCardShown(lastHandCard2.Get(), false);
        showFlying(drawCard2, true);
        Invoke([this, showFlying] { showFlying(drawCard2, false); }, 1.0f);
        Invoke([showAgain] { showAgain(1); }, 0.5f);
    }
}

void GameUI::CloseKeyWordDescr() {
    if (CardUIManager* m = CardUIManager::instance) m->CloseKeyWordDescr();
}

// ---------------------------------------------------------------------------------------------
// Intentions and the pause panel

void GameUI::OnEyeBtn() {
    // Flipped before anything else, because all that follows reads the new value: once hidden, the
    // eye is gray, the alpha is 0 and the listener gets false.
    hideIntent = !hideIntent;
    if (eyeImage) eyeImage->SetColor(hideIntent ? kEyeOff : kEyeOn);
    if (infoCG) infoCG->SetAlpha(hideIntent ? 0.0f : 1.0f);
    // The hero's overlay has no strip; a strip whose enemy has acted stays hidden.
    EnemyIntentionInfo::ShowAll(bloodPanelParent.Get(), !hideIntent);
    onIntentionVisibility(!hideIntent);
}

// The pause state is read from the panel, not from the time scale, so there is no separate flag to
// keep in step. Code that hides the panel must therefore see to the time scale as well.
bool GameUI::IsPaused() const { return RestartPanel && RestartPanel->activeSelf(); }

bool GameUI::OnBackKey() {
    if (deckPanelGo && deckPanelGo->activeInHierarchy()) {
        // Pressing the viewer's own back button runs the same listeners as a tap. The key counts
        // as used even if that button is not found, so it cannot open the pause panel over the
        // viewer.
        if (auto* back = deckPanelGo->transform()->Find("BtnBack"))
            if (auto* button = back->gameObject()->GetComponent<quill::Button>()) button->Press();
        return true;
    }
    if (IsPaused()) {
        // With the description open, the first press closes it and the game stays paused; the next
        // press resumes.
        if (DescrPanel && DescrPanel->activeSelf()) DescrPanel->SetActive(false);
        else ContinueGame();
        return true;
    }
    // Without a pause panel the key is passed on unused, because there would be nothing on screen
    // to resume from.
    if (!RestartPanel) return false;
    OpenPause();
    return true;
}

void GameUI::OpenPause() {
    quill::Time::SetTimeScale(0);
    if (RestartPanel) RestartPanel->SetActive(true);
}

void GameUI::ContinueGame() {
    quill::Time::SetTimeScale(1);
    if (RestartPanel) RestartPanel->SetActive(false);
}

namespace {
// What a restart or a leave reports: the stage number and whether it is a campaign stage.
struct LeftLevel {
    int level = 0;
    int stageFlag = 0;
};
// The stage number is read before ResetStageValue runs, so the report carries the number of the
// guide stage being left. A scene name containing Guide gives flag 0, and any other name gives 1.
LeftLevel DescribeLeave(bool restart) {
    const std::string scene = Global::LoadCurrSceneName();
    LeftLevel out;
    out.level = Global::GetSceneStageNumber(scene);
    if (scene.find("Guide") != std::string::npos) {
        Global::ResetStageValue();
        out.stageFlag = 0;
        Debuger::LogFormat(restart ? "重开关卡:教学{0}" : "退出关卡:教学{0}", out.level);
    } else {
        out.stageFlag = 1;
        Debuger::LogFormat(restart ? "重开关卡:闯关{0}-{1}" : "退出关卡:闯关{0}-{1}", out.level, Global::LoadCurrDiff());
    }
    return out;
}
}  // namespace

// The report goes out before the bridge is asked to restart, while the saved scene name still
// names the level being left. The last tracking argument tells the two ways out apart: 0 here, 1
// in ExitGame.
void GameUI::RestartGame() {
    const LeftLevel left = DescribeLeave(true);
    TrackEvent::Instance().TrackLoseGoWhere(left.level, left.stageFlag, Global::LoadCurrDiff(), 0);
    if (RestartPanel) RestartPanel->SetActive(false);
    // With no bridge nothing restarts, so time is set running again here instead of staying
    // stopped with the panel gone.
    if (GameBridge* b = Bridge()) b->RestartThisGame();
    else quill::Time::SetTimeScale(1);
}

void GameUI::ExitGame() {
    const LeftLevel left = DescribeLeave(false);
    TrackEvent::Instance().TrackLoseGoWhere(left.level, left.stageFlag, Global::LoadCurrDiff(), 1);
    // The time scale is shared by the whole engine, so it is restored before leaving; a 0 would
    // carry over to whatever runs next.
    quill::Time::SetTimeScale(1);
    if (RestartPanel) RestartPanel->SetActive(false);
    if (GameBridge* b = Bridge()) b->Exit();
}

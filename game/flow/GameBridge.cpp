/*
 * Drives a battle as a chain of callbacks around Global::RoundType. Start wires the relays,
 * initialises the managers and schedules the first BeginAction, which deals the opening hand and
 * enters ToNextTurn. From there the hero's turn start leads to WhenPlayerRoundBegin, the next
 * BeginAction sets the hero acting, the hero's finish leads to NextRoundCallBackForPlayer, and the
 * enemies' finish to NextRoundCallBack and the next turn. The remaining methods mainly forward
 * between managers that are looked up on each call and may be absent. Slot edits pass through
 * Decisions::Note before they are applied, so they can be recorded.
 */
#include "game/flow/GameBridge.h"

#include <any>

#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "game/analytics/TrackEvent.h"
#include "game/board/BaseHex.h"
#include "game/board/BuildManager.h"
#include "game/board/ChessboardManager.h"
#include "game/board/HexFinder.h"
#include "game/cards/CardManager.h"
#include "game/enemies/UnitManager.h"
#include "game/flow/Decisions.h"
#include "game/foundations/Debuger.h"
#include "game/foundations/Global.h"
#include "game/foundations/QMsgDispatcher.h"
#include "game/persistence/XmlOperation.h"
#include "game/ui/CameraManager.h"
#include "game/ui/CardUIManager.h"
#include "game/ui/GameUI.h"
#include "game/units/PlayerControl.h"
#include "game/units/UnitRelays.h"

namespace {
bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

CardManager* Deck() { return CardManager::instance; }
UnitManager* Units() { return UnitManager::instance; }
GameUI* UI() { return GameUI::instance; }
ChessboardManager* Board() { return ChessboardManager::instanes.Get(); }
}  // namespace

// A newer bridge takes the instance over even if the older one still exists; OnDestroy allows for
// that.
void GameBridge::Awake() { instance = this; }

void GameBridge::OnDestroy() {
    // If another bridge holds the instance by now, the relays and the last result belong to its
    // battle and must be left alone.
    if (instance != this) return;
    instance = nullptr;
    lastBattleWon = isWin;
    // The relays point into this scene; none may outlive it.
    UnitRelays::Clear();
    if (CardManager* deck = Deck()) deck->relays = CardManagerRelays{};
}

// Moves on by arithmetic, so the round loop depends on the order of the enumerators: Ready, then
// PlayerBegin, then EnemyRound. Nothing wraps around here; ToNextTurnFormFinish sets Ready again
// before the next step.
void GameBridge::StepRoundType() {
    Global::RoundType = static_cast<RoundType>(static_cast<int>(Global::RoundType) + 1);
}

// Many of these lambdas hold this bridge as a raw pointer, which is why OnDestroy has to clear
// them. The managers they use are looked up when a relay fires, not now.
void GameBridge::ConnectRelays() {
    UnitRelays::ImplementStateWhenTimepOint = [this](StateTimePoint p, IUnit* u, BaseHex* b, float& v1, float& v2) {
        ImplementStateWhenTimepOint(p, u, b, v1, v2);
    };
    UnitRelays::ReduceTriggerWhenTimepOint = [this](StateTimePoint p, IUnit* u) { ReduceTriggerWhenTimepOint(p, u); };
    UnitRelays::TimePointStateRegister = [this](StateTimePoint p, IUnit* h) { TimePointStateRegister(p, h); };
    UnitRelays::ReduceStateRegister = [this](StateTimePoint p, IUnit* h) { ReduceStateRegister(p, h); };
    UnitRelays::TimePointStateUnRegister = [this](IUnit* h) { TimePointStateUnRegister(h); };
    UnitRelays::ReduceStateUnRegister = [this](IUnit* h) { ReduceStateUnRegister(h); };
    UnitRelays::SignDeadUnit = [](IUnit* u) {
        if (UnitManager* m = Units()) m->SignDeadUnit(u);
    };
    UnitRelays::Liquidation = [] {
        if (UnitManager* m = Units()) m->Liquidation();
    };
    UnitRelays::UpdateGoldCount = [this](int count, int type) { UpdateGoldCount(count, type); };
    UnitRelays::AbandonCardToBase = [this](const CardPtr& card, BaseHex* cell) { AbandonCardToBase(card, cell); };
    UnitRelays::StateHoldCardToDeck = [this](const CardPtr& card) { StateHoldCardToDeck(card); };
    UnitRelays::AddCardCopyToDiscardPileWhenItem = [](const Card* card) {
        if (CardManager* deck = Deck()) deck->AddCardCopyToDiscardPileWhenItem(const_cast<Card*>(card));
    };
    // The deck's relays live in the deck itself, so it must already exist when Start runs.
    if (CardManager* deck = Deck()) {
        deck->relays.GetHeroMana = [this] {
            PlayerControl* hero = GetCurrentPlayer();
            return hero ? hero->Mana : 0;
        };
        deck->relays.UpdateOperationSlotUI = [this](int index, const CardList& slot, int mana, HexDir dir) {
            UpdateOperationSlotUI(index, slot, mana, dir);
        };
        deck->relays.UpdateHandPile = [this] { UpdateHandPile(); };
        deck->relays.UpdataDiscardPile = [this] { UpdataDiscardPile(); };
        deck->relays.UpdateSlotDir = [this](int slotIndex, HexDir dir) { UpdateSlotDir(slotIndex, dir); };
    }
}

// ---------------------------------------------------------------------------------------------
// Battle start

void GameBridge::Start() {
    sceneName = quill::SceneManager::ActiveSceneName();
    // Matched as a part of the name. In such a scene the deck starts from turn 0 and ToNextTurn
    // leaves the turn counter alone.
    NoTurnAdd = Contains(sceneName, "World1-6");
    if (Contains(sceneName, "Guide")) Global::ResetStageValue();
    TrackEvent::TrackScene(sceneName, 0);
    // The round state is global and may still hold the value the previous battle ended with.
    Global::RoundType = RoundType::Ready;
    // Connected ahead of the Init calls below, so that whatever they set off already reaches this
    // bridge.
    ConnectRelays();

    if (quill::GameObject* canvas = quill::GameObject::Find("Canvas"))
        AS = canvas->GetComponent<quill::AudioSource>();
    // A battle started on its own has not read the player's record yet.
    if (!XmlOperation::isLoaded && quill::Files::Exists(XmlOperation::SaveFileName())) XmlOperation::StartLoad();
    SetMusic(XmlOperation::Music);

    if (GameUI* ui = UI()) {
        ui->Init();
        ui->UpdateTurn(Global::TurnValue);
    }
    if (ChessboardManager* board = Board()) board->Init();
    QMsgDispatcher::SendGlobalMsg(this, MsgName::RegisterSurface, ParamList{});
    if (CardManager* deck = Deck()) deck->Init(NoTurnAdd ? 0 : Global::TurnValue);
    if (UnitManager* units = Units()) units->Init();
    // The hero comes from UnitManager, so this test has to follow its Init. Leaving here also
    // skips the Invoke at the end, so the round loop does not start.
    if (!GetCurrentPlayer()) {
        // Without its hero a battle can only stall: the player goes back to the menu, and the
        // lines above say which file is at fault.
        Debuger::LogError("没有英雄,无法开始战斗,返回菜单 : " + sceneName);
        Exit();
        return;
    }
    if (BuildManager* builds = BuildManager::instance) {
        builds->Init();
        builds->InitBuild();
    }
    if (PlayerControl* hero = GetCurrentPlayer()) SetCameraFollow(hero->transform());
    if (UnitManager* units = Units()) {
        // The initial units are created for the turn value before its first increase: from 0 they
        // belong to turn 0, and ToNextTurn then creates the enemies of turn 1.
        units->CreateAllInitEnemy(Global::TurnValue);
        units->CreateAllInitGiantAndSetTrigger(Global::TurnValue);
        units->CreateInitTrigger();
    }

    std::string loaded = quill::SceneManager::ActiveSceneName();
    if (loaded == "Guide1Scene" || loaded == "Guide2Scene") {
        if (loaded == "Guide1Scene")
            if (CardUIManager* hand = CardUIManager::instance) hand->HideManaSign = true;
        // Runs at the start of each planning phase, so slot 0 faces RightUp afresh every turn. A
        // replayed lesson presets this by itself, so a noted copy would apply it twice.
        evenPlayerBeginEnter.Add([this](const ParamList&) {
            Decisions::GameInitiated lesson;  // the lesson presets the facing, not the player
            SetSlotDir(0, HexDir::RightUp);
        }, this);
    }
    SetSceneMission();
    if (PlayerControl* hero = GetCurrentPlayer())
        hero->onDead.Add([this](const ParamList& list) { OpenLostPanel(list); }, this);
    // RoundType is still Ready at this point, so the first dispatch goes to OnStartGame.
    Invoke([this] { BeginAction(); }, kFirstActionDelay);
}

// ---------------------------------------------------------------------------------------------
// Round loop

void GameBridge::BeginAction() {
    switch (Global::RoundType) {
        case RoundType::Ready: OnStartGame(); break;
        case RoundType::PlayerBegin: {
            // Noted ahead of the mana test, so an attempt refused for lack of mana is recorded
            // too.
            Decisions::Note("act");
            CardManager* deck = Deck();
            // Exactly 0 mana passes; only a negative value refuses. The state stays PlayerBegin
            // and the button is not touched, so the player can change the slots and try again.
            if (deck && deck->currMana < 0) {
                if (GameUI* ui = UI()) ui->ShowManaNotEnoughAnim();
                return;
            }
            PlayerControl* hero = GetCurrentPlayer();
            if (hero) hero->CloseCurrLine();
            // Switched off before the hero starts, so that a second press cannot start the same
            // round again while the actions run.
            UILockButton(false);
            ResetCamera();
            if (GameUI* ui = UI()) ui->SetContrlMaskBottom(true);
            if (hero) {
                // Static empties give the conditional expressions below something lasting to refer
                // to when there is no deck.
                static const std::vector<CardList> noSlots;
                static const std::vector<HexDir> noDirs;
                // RoundType stays PlayerBegin while the hero acts; the first callback is what ends
                // the round, the second only moves the progress arrow.
                hero->OnEnterRound(RoundType::PlayerBegin, deck ? deck->opeartionSlots : noSlots,
                                   deck ? deck->expHexDir : noDirs, Function{[this] { NextRoundCallBackForPlayer(); }},
                                   FunctionParams{[this](const ParamList& p) { UpdateOperationSlotPoint(p); }});
            }
            onPlayerBegin(ParamList{});
            break;
        }
        case RoundType::EnemyRound:
            UILockButton(false);
            if (UnitManager* units = Units()) units->ActionAllEnemy(Function{[this] { NextRoundCallBack(); }});
            break;
        case RoundType::Finish: ToNextTurnFormFinish(); break;
        case RoundType::ReGame: break;
    }
}

void GameBridge::OnStartGame() {
    // The opening hand comes before the first turn, whose own draw follows later in
    // WhenPlayerRoundBegin.
    if (CardManager* deck = Deck()) deck->GetInitHandCard();
    ToNextTurn();
    onGameStart(ParamList{});
}

void GameBridge::ToNextTurn() {
    if (ChessboardManager* board = Board()) board->ClearAllOpertionType();
    if (!NoTurnAdd) Global::TurnValue += 1;
    // From here RoundType reads PlayerBegin although no cards are dealt yet. Code that needs the
    // hand should wait for evenPlayerBeginEnter or the planning phase instead.
    StepRoundType();
    if (GameUI* ui = UI()) ui->UpdateTurn(Global::TurnValue);
    HexFinder::OnTurnEnter();
    // States act first, then the units' turn counts run and Liquidation settles the outcome, all
    // before this turn's enemies are created.
    ImplementStateWhenTimepOint(StateTimePoint::OnTurnBegin, nullptr);
    if (UnitManager* units = Units()) {
        units->CountWhenTurnBeginFinish();
        units->Liquidation();
    }
    if (BuildManager* builds = BuildManager::instance) builds->CreatTurnTreasure(Global::TurnValue);
    CreatEnemy();
    // Comes after CreatEnemy so that the newcomers are included.
    if (UnitManager* units = Units()) units->ResetIntentionAllEnemy();
    // The turn goes on in the callback, so code placed after this call cannot assume that the
    // cards are dealt.
    if (PlayerControl* hero = GetCurrentPlayer())
        hero->OnEnterTurn(Global::TurnValue, 0, Function{[this] { WhenPlayerRoundBegin(); }});
}

void GameBridge::CreatEnemy() {
    const std::string& n = quill::SceneManager::ActiveSceneName();
    // Only scenes with one of these parts in their name get enemies by turn; in Guide1Scene the
    // call does nothing.
    if (Contains(n, "NormalScene") || Contains(n, "Guide6Scene") || Contains(n, "DemoScene") || Contains(n, "World"))
        if (UnitManager* units = Units()) units->CreateTurnEnemy(Global::TurnValue);
}

void GameBridge::WhenPlayerRoundBegin() {
    // OnTurnEnter fills both counts through references; without a deck they stay 0.
    int currDrawCardCount = 0, currTearCardCount = 0;
    if (CardManager* deck = Deck()) deck->OnTurnEnter(Global::TurnValue, currDrawCardCount, currTearCardCount);
    UpdateAllCardArea();
    ShowDrawCard(currDrawCardCount, currTearCardCount);
    UpdateRoundType(Global::RoundType);
    if (GameUI* ui = UI()) {
        ui->SetContrlMaskBottom(false);
        ui->ResetDirBtn();
    }
    SetPlayerLine();
    UILockButton(true);
    // Fired last, so listeners find the hand dealt and the button ready. Decisions also begins a
    // new planning point on this event, so a decision made earlier in this method would count
    // towards the previous point.
    evenPlayerBeginEnter(ParamList{});
}

// Picks the hex the hero's line leads to, by scene. Guide6Scene and Guide7Scene set no line until
// the goal count reaches its target. Normal scenes switch on gold: with 2 the line goes to
// goldHex, with 3 to orderHex. Scenes not named here use orderHex.
void GameBridge::SetPlayerLine() {
    PlayerControl* hero = GetCurrentPlayer();
    ChessboardManager* board = Board();
    if (!hero || !board) return;
    const std::string& n = sceneName;
    if (n == "Guide6Scene" || n == "Guide7Scene") {
        if (hero->goalCount >= hero->goalTarget) hero->SetCurrLine(board->orderHex);
    } else if (Contains(n, "NormalScene")) {
        hero->SetCurrLine(hero->goldCount <= 2 ? board->goldHex : board->orderHex);
    } else if (n == "DemoScene") {
        hero->SetCurrLine(board->goldHex);
    } else {
        hero->SetCurrLine(board->orderHex);
    }
}

// Ends the hero's round: the state becomes EnemyRound, and the slots and the hand are settled
// before any enemy acts.
void GameBridge::NextRoundCallBackForPlayer() {
    StepRoundType();
    if (GameUI* ui = UI()) ui->UpdateTurn(Global::TurnValue);
    if (CardManager* deck = Deck()) {
        deck->DiscardOperationSlot();
        deck->HandCardOperationWhenRoundEnd();
    }
    // With the automatic setting the enemies are started within this very call. Otherwise the
    // button is handed back and the next BeginAction starts them.
    if (Global::RoundType == RoundType::EnemyRound && Global::autoEnterEnemyRound) BeginAction();
    else UILockButton(true);
    UpdateRoundType(Global::RoundType);
}

void GameBridge::NextRoundCallBack() {
    // The button waits for the player's round: pressed before the cards are drawn it would
    // start the hero's round with empty slots.
    UpdateRoundType(Global::RoundType);
    // Listeners run before the turn advances, so they still see the old turn number.
    onEnemyCompleted(ParamList{});
    ToNextTurnFormFinish();
}

void GameBridge::ToNextTurnFormFinish() {
    if (UnitManager* units = Units()) units->Liquidation();
    // ToNextTurn steps the state by one, so it has to start from Ready to land on PlayerBegin; a
    // step straight from EnemyRound would miss it.
    Global::RoundType = RoundType::Ready;
    ResetCamera();
    ToNextTurn();
}

// ---------------------------------------------------------------------------------------------
// Relays

PlayerControl* GameBridge::GetCurrentPlayer() { return Units() ? Units()->GetPlayer() : nullptr; }

BaseHex* GameBridge::GetTargetBase(int xPoint, int yPoint) {
    return Board() ? Board()->GetBaseHex(xPoint, yPoint) : nullptr;
}

// Searches around the hero's own cell. Null also stands for a missing board or hero, so callers
// must test it.
BaseHex* GameBridge::SreachOneEasyBaseInRange(int min, int max) {
    PlayerControl* hero = GetCurrentPlayer();
    if (!Board() || !hero) return nullptr;
    return Board()->GetOneEasyBaseInRange(hero->GetStandHex(), min, max);
}

// Null means that no search was made, which is not the same as an empty list.
std::vector<BaseHex*>* GameBridge::SreachEasyBaseRange(int min, int max) {
    PlayerControl* hero = GetCurrentPlayer();
    if (!Board() || !hero) return nullptr;
    return Board()->GetEasyBaseRange(hero->GetStandHex(), min, max);
}

void GameBridge::RegisterSurface(ISurface* theSurface) {
    if (ChessboardManager* board = Board()) board->RegisterSurface(theSurface);
}

void GameBridge::SetChessBoardSign(BaseHex* leave, BaseHex* enter) { HexFinder::SetSign(leave, enter); }

// For callers with no use for the two values: they start at 0 and anything written to them is
// dropped.
void GameBridge::ImplementStateWhenTimepOint(StateTimePoint point, IUnit* theUnit) {
    float v1 = 0, v2 = 0;
    ImplementStateWhenTimepOint(point, theUnit, nullptr, v1, v2);
}

void GameBridge::ImplementStateWhenTimepOint(StateTimePoint point, IUnit* theUnit, BaseHex* targetBase) {
    float v1 = 0, v2 = 0;
    ImplementStateWhenTimepOint(point, theUnit, targetBase, v1, v2);
}

// The shorter forms and the unit relay all end here. The two values pass by reference, so a change
// made to them further down reaches whoever raised the time point.
void GameBridge::ImplementStateWhenTimepOint(StateTimePoint point, IUnit* theUnit, BaseHex* targetBase,
                                             float& value1, float& value2) {
    if (UnitManager* units = Units()) units->ActionTimePointState(point, theUnit, targetBase, value1, value2);
}

void GameBridge::ReduceTriggerWhenTimepOint(StateTimePoint point, IUnit* theUnit) {
    if (UnitManager* units = Units()) units->ReduceTimePointStateCount(point, theUnit);
}

// Registering names a time point, while the matching unregister names the holder alone.
void GameBridge::TimePointStateRegister(StateTimePoint timePoint, IUnit* holder) {
    if (UnitManager* units = Units()) units->RegisterTimePointState(timePoint, holder);
}

void GameBridge::ReduceStateRegister(StateTimePoint timePoint, IUnit* holder) {
    if (UnitManager* units = Units()) units->ReduceStateCountWhenTrigger(timePoint, holder);
}

void GameBridge::TimePointStateUnRegister(IUnit* holder) {
    if (UnitManager* units = Units()) units->UnRegisterTimePointState(holder);
}

void GameBridge::ReduceStateUnRegister(IUnit* holder) {
    if (UnitManager* units = Units()) units->UnReduceStateCountWhenTrigger(holder);
}

// Only hides the progress arrow and ignores its argument. The round state itself is changed by
// StepRoundType or by setting Global::RoundType.
void GameBridge::UpdateRoundType(RoundType /*type*/) {
    if (GameUI* ui = UI()) ui->HideProcessArrow();
}

// Without a deck the pile counts and the mana show 0, while the hand display is left as it was.
void GameBridge::UpdateAllCardArea() {
    UpdateHandPile();
    CardManager* deck = Deck();
    UpdateDrawDeckPileCount(deck ? static_cast<int>(deck->DrawDeckPile.size()) : 0);
    UpdateDiscardPileCount(deck ? static_cast<int>(deck->DiscardPile.size()) : 0);
    if (GameUI* ui = UI()) ui->UpdateManaText(deck ? deck->currMana : 0);
}

void GameBridge::UpdateHandPile() {
    GameUI* ui = UI();
    CardManager* deck = Deck();
    if (ui && deck) ui->ShowHandPile(deck->HandPile);
}

void GameBridge::UpdataDiscardPile() {
    CardManager* deck = Deck();
    UpdateDiscardPileCount(deck ? static_cast<int>(deck->DiscardPile.size()) : 0);
}

void GameBridge::UpdateDrawDeckPileCount(int count) {
    if (GameUI* ui = UI()) ui->UpdateDrawPileCountText(count);
}

void GameBridge::UpdateDiscardPileCount(int count) {
    if (GameUI* ui = UI()) ui->UpdateDiscardPileCountText(count);
}

void GameBridge::UpdateSlotDir(int slotIndex, HexDir theDir) {
    if (CardUIManager* hand = CardUIManager::instance) hand->InstantiateASlotDir(slotIndex, theDir);
}

void GameBridge::UpdataGoalText(const std::string& content, float percent) {
    if (GameUI* ui = UI()) ui->UpdateGoalCount(content);
    // Reaching 1 only writes a log line; nothing here ends the mission.
    if (percent >= 1) Debuger::Log("目标上色");
}

void GameBridge::SetWorld1Content(const std::string& content) {
    if (GameUI* ui = UI()) ui->SetWorld1TipsContent(content);
}

void GameBridge::UpdateGoldCount(int count, int type) {
    if (GameUI* ui = UI()) ui->UpdateGoldCount(count, type);
}

// Callers pass true when the player may press the button and false once actions begin, so read the
// flag as "enabled" when adding a call.
void GameBridge::UILockButton(bool setLock) {
    if (GameUI* ui = UI()) ui->LockActionButton(setLock);
}

void GameBridge::UpdateOperationSlotPoint(const ParamList& paramsList) {
    // The values arrive untyped. The pointer form of any_cast gives null for another type instead
    // of throwing, so a list that is too short or does not hold two plain ints is ignored.
    if (paramsList.size() < 2) return;
    const int* slot = std::any_cast<int>(&paramsList[0]);
    const int* position = std::any_cast<int>(&paramsList[1]);
    if (!slot || !position) return;
    if (GameUI* ui = UI()) ui->ProcessArrowMoveTo(*slot, *position);
}

void GameBridge::UpdateOperationSlotUI(int index, const CardList& list, int mana, HexDir resetDir) {
    if (GameUI* ui = UI()) ui->UpdateOperationSlotUI(index, list, mana, resetDir);
}

void GameBridge::DragHandCardIntoOperationSlot(int slotIndex, int handCardIndex, bool resetDir) {
    // Noted before the deck changes, so the hand index refers to the hand as a replay will find
    // it. Putting hand card 3 into slot 1 with a direction reset is noted as slot 1 3 1.
    Decisions::Note("slot", {std::to_string(slotIndex), std::to_string(handCardIndex), resetDir ? "1" : "0"});
    if (CardManager* deck = Deck()) deck->AddCardToSlot(slotIndex, handCardIndex, resetDir);
    if (GameUI* ui = UI()) ui->CloseKeyWordDescr();
}

void GameBridge::SetSlotDir(int slotIndex, HexDir theDir) {
    // The direction is noted by its name, not its number, so a record does not depend on the
    // enumerators' values.
    Decisions::Note("dir", {std::to_string(slotIndex), ToString(theDir)});
    if (CardManager* deck = Deck()) deck->SetSlotDir(slotIndex, theDir);
    onSetHexDir(ParamList{});
}

void GameBridge::RemoveCardFormOperationSlot(int slotIndex, int cardIndexFormSlot) {
    // Both indices describe the slots as they stand before the removal.
    Decisions::Note("unslot", {std::to_string(slotIndex), std::to_string(cardIndexFormSlot)});
    CardManager* deck = Deck();
    if (deck) deck->RemoveCardFormSlot(slotIndex, cardIndexFormSlot);
    if (GameUI* ui = UI(); ui && deck) ui->ShowHandPile(deck->HandPile);
}

// A missing deck counts as not enough.
bool GameBridge::ManaIsEnough() { return Deck() && Deck()->IsValidOperationSlots(); }

void GameBridge::ShowDrawCard(int drawCardCount, int tearCardCount) {
    if (GameUI* ui = UI()) ui->ShowDrawCard(drawCardCount, tearCardCount);
}

// Both outputs are always written, with null when there is no interface, so a caller's old
// pointers do not survive the call.
void GameBridge::GetInfoPanelParent(quill::Transform*& theParent, quill::Camera*& uiCam) {
    GameUI* ui = UI();
    theParent = ui ? ui->infoPanelParent.Get() : nullptr;
    uiCam = ui ? ui->uiCamera.Get() : nullptr;
}

void GameBridge::GetBloodPanelParent(quill::Transform*& theParent, quill::Camera*& uiCam) {
    GameUI* ui = UI();
    theParent = ui ? ui->bloodPanelParent.Get() : nullptr;
    uiCam = ui ? ui->uiCamera.Get() : nullptr;
}

void GameBridge::SetMusic(bool use) {
    // The source is taken from the Canvas object in Start, so a scene without one simply has no
    // music to set.
    if (!AS) return;
    AS->SetMute(!use);
    if (use) AS->Play();
}

void GameBridge::SetCameraFollow(quill::Transform* target) {
    if (CameraManager* cam = CameraManager::instance) cam->SetCineTarget(target);
}

void GameBridge::ResetCamera() {
    GameUI* ui = UI();
    // Scenes whose interface has no focus button keep their camera as it is, here and in
    // BeginDragCamera.
    if (!ui || !ui->HasFocusBtn()) return;
    // The target is set before following is switched back on, so the camera returns to the hero
    // and not to an older target.
    if (PlayerControl* hero = GetCurrentPlayer()) SetCameraFollow(hero->transform());
    if (CameraManager* cam = CameraManager::instance) cam->SetCineEnabled(true);
    ui->SetFocusBtn(false);
}

void GameBridge::BeginDragCamera() {
    GameUI* ui = UI();
    if (!ui || !ui->HasFocusBtn()) return;
    // Following is switched off for the drag, or it would pull the view back to its target. It
    // stays off until ResetCamera, which also runs when the hero acts and when a turn ends.
    if (CameraManager* cam = CameraManager::instance) cam->SetCineEnabled(false);
    ui->SetFocusBtn(true);
}

void GameBridge::EndDragCamera() {}

bool GameBridge::IsAllowDragCamera() {
    const std::string& n = quill::SceneManager::ActiveSceneName();
    // These are whole names, unlike the partial matches in CreatEnemy, so a scene with a longer
    // name is not held back.
    if (n == "Guide1Scene" || n == "Guide2Scene" || n == "Guide3Scene" || n == "Guide4Scene") return false;
    // The panel can exist while hidden, so it blocks dragging only when it is active in the
    // hierarchy.
    if (GameUI* ui = UI(); ui && ui->canvas) {
        if (quill::Transform* panel = ui->canvas->transform()->Find("Choose/ChoosePanel"))
            if (panel->gameObject()->activeInHierarchy()) return false;
    }
    // PlayerBegin covers the hero's actions as well as the planning, so the state alone allows
    // dragging in both.
    return Global::RoundType == RoundType::PlayerBegin;
}


#pragma once
// The controller of a battle scene: starts the battle, runs the round states of each turn
// (the hero's turn start, the player's planning, the hero's actions, the enemies' actions) and
// relays between units, cards, board, states and the interface.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/cards/Card.h"
#include "game/foundations/Callbacks.h"
#include "game/foundations/Enums.h"
#include "game/foundations/IMsgSender.h"

class BaseHex;
class ISurface;
class IUnit;
class PlayerControl;
namespace quill {
class AudioSource;
class Camera;
class Transform;
}  // namespace quill

class GameBridge : public quill::Component, public IMsgSender {
public:
    static inline GameBridge* instance = nullptr;
    /// Whether the battle that closed last was won (it may close in the frame of its victory).
    static inline bool lastBattleWon = false;

    FunctionParams onGameStart;
    FunctionParams evenPlayerBeginEnter;
    FunctionParams onPlayerBegin;
    FunctionParams onEnemyCompleted;
    FunctionParams onSetHexDir;
    quill::Ref<quill::Component> follower;  // reserved
    quill::Ref<quill::AudioSource> AS;
    bool isWin = false;
    std::string sceneName;
    bool NoTurnAdd = false;

    // Round operations.
    void BeginAction();
    void OnStartGame();
    void ToNextTurnFormFinish();
    void ToNextTurn();
    void WhenPlayerRoundBegin();
    void SetPlayerLine();
    void NextRoundCallBack();
    void NextRoundCallBackForPlayer();
    void CreatEnemy();

    // Relays: units, board, states.
    PlayerControl* GetCurrentPlayer();
    BaseHex* GetTargetBase(int xPoint, int yPoint);
    BaseHex* SreachOneEasyBaseInRange(int min, int max);
    std::vector<BaseHex*>* SreachEasyBaseRange(int min, int max);
    void RegisterSurface(ISurface* theSurface);
    void SetChessBoardSign(BaseHex* leave, BaseHex* enter);
    void ImplementStateWhenTimepOint(StateTimePoint point, IUnit* theUnit);
    void ImplementStateWhenTimepOint(StateTimePoint point, IUnit* theUnit, BaseHex* targetBase);
    void ImplementStateWhenTimepOint(StateTimePoint point, IUnit* theUnit, BaseHex* targetBase, float& value1,
                                     float& value2);
    void ReduceTriggerWhenTimepOint(StateTimePoint point, IUnit* theUnit);
    void TimePointStateRegister(StateTimePoint timePoint, IUnit* holder);
    void ReduceStateRegister(StateTimePoint timePoint, IUnit* holder);
    void TimePointStateUnRegister(IUnit* holder);
    void ReduceStateUnRegister(IUnit* holder);

    // Relays: deck and interface.
    void UpdateRoundType(RoundType type);
    void UpdateAllCardArea();
    void UpdateHandPile();
    void UpdataDiscardPile();
    void UpdateDrawDeckPileCount(int count);
    void UpdateDiscardPileCount(int count);
    void UpdateSlotDir(int slotIndex, HexDir theDir);
    void UpdataGoalText(const std::string& content, float percent);
    void SetWorld1Content(const std::string& content);
    void UpdateGoldCount(int count, int type);
    void UILockButton(bool setLock);
    void UpdateOperationSlotPoint(const ParamList& paramsList);
    void UpdateOperationSlotUI(int index, const CardList& list, int mana, HexDir resetDir);
    void DragHandCardIntoOperationSlot(int slotIndex, int handCardIndex, bool resetDir);
    void SetSlotDir(int slotIndex, HexDir theDir);
    void RemoveCardFormOperationSlot(int slotIndex, int cardIndexFormSlot);
    bool ManaIsEnough();
    void ShowDrawCard(int drawCardCount, int tearCardCount);
    void GetInfoPanelParent(quill::Transform*& theParent, quill::Camera*& uiCam);
    void GetBloodPanelParent(quill::Transform*& theParent, quill::Camera*& uiCam);
    void SetMusic(bool use);

    // Relays: treasure, fair, smithy and the deck views (GameBridgeShop.cpp). Each list is the
    // deck's live list (an offer is its scratch list: copy it at once); none without a deck.
    void OpenTreasure();
    CardList* GetTreasureCardList();
    bool AddCardFormTreasure(const CardPtr& theCard);
    void OpenFair(int RemoveCost);
    CardList* GetFairCardList();
    void SelectSalePanel();
    void SelectRemovePanel();
    bool AddCardFormFair(const CardPtr& theCard);
    bool RemoveCardFormFair(const CardPtr& theCard);
    void OpenSmithy(int UpgradeCost);
    bool UpgradeCardFormSmithy(const CardPtr& theCard);
    /// A dropped card leaves the deck list and lies on `cell` as a card item.
    void AbandonCardToBase(const CardPtr& theCard, BaseHex* cell);
    /// A card a state held comes back to the discard pile.
    void StateHoldCardToDeck(const CardPtr& theCard);
    CardList* GetCanUpgrade();
    CardList* GetDrawCardPile();
    CardList* GetDiscardPile();
    CardList* GetDeck();

    // Relays: camera.
    void SetCameraFollow(quill::Transform* target);
    void ResetCamera();
    void BeginDragCamera();
    void EndDragCamera();
    bool IsAllowDragCamera();

    // Mission and result (GameBridgeMission.cpp): the scene's mission set from its name, the
    // arrival at the destination, victory, defeat and the next scene.
    void SetSceneMission();
    void OnArriveDestination(const ParamList& list);
    void FinishGuide1Scene(const ParamList& list);
    void FinishGuide2Scene(const ParamList& list);
    void FinishGuide3Scene(const ParamList& list);
    void FinishGuide4Scene(const ParamList& list);
    void FinishGuide5Scene(const ParamList& list);
    void FinishGuide6Scene(const ParamList& list);
    void FinishGuide7Scene(const ParamList& list);
    void FinishWorld1a1Scene(const ParamList& list);
    void FinishWorld1a2Scene(const ParamList& list);
    void FinishWorld1a3Scene(const ParamList& list);
    void FinishWorld1a4Scene(const ParamList& list);
    void FinishWorld1a5Scene(const ParamList& list);
    void FinishWorld1a6Scene(const ParamList& list);
    void FinishWorld1a7Scene(const ParamList& list);
    void FinishWorld1a8Scene(const ParamList& list);
    void FinishWorld1a9Scene(const ParamList& list);
    void FinishWorld1a10Scene(const ParamList& list);
    void FinishNormalScene(const ParamList& list);
    /// Ends the use of the building the hero is on (a panel closed, or a mission not yet done).
    void FinishInBuild();
    void OpenLostPanel(const ParamList& list);
    /// Shows the victory panel; `fc` runs when its menu button is pressed.
    void OpenVictoryPanel(Function fc);
    /// The name of the current difficulty.
    std::string DiffString();
    void RestartThisGame();
    void Exit();

    const char* TypeName() const override { return "GameBridge"; }

    /// Seconds between the battle's start-up and the first action dispatch, so every scene
    /// object finishes its own start first.
    static constexpr float kFirstActionDelay = 0.05f;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ConnectRelays();
    // The finish of campaign stage n and training stage n.
    void FinishWorld1Stage(int n);
    void FinishGuideStage(int n);
    /// "{0} : {1}/{2}" with the difficulty (or 训练营), the stage number and the stage count.
    std::string ResultText();
    static void StepRoundType();
};

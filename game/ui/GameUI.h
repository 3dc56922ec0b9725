#pragma once
// The battle HUD: turn counter, action button, mana, pile, gold and goal displays, the input
// masks, the progress arrow, the draw animation, the pause panel and the building panels
// (treasure chest, card fair, smithy). It shows what the round loop passes and forwards the
// player's choices to it; it decides nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/cards/Card.h"
#include "game/foundations/Callbacks.h"
#include "game/foundations/Enums.h"

class CardUI;
namespace quill {
class Button;
class Camera;
class CanvasGroup;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace quill

class GameUI : public quill::Component {
public:
    static inline GameUI* instance = nullptr;

    // Found by name when the scene starts.
    quill::Ref<quill::GameObject> canvas;
    quill::Ref<quill::Transform> topArea;
    quill::Ref<quill::GameObject> controlMask;
    quill::Ref<quill::GameObject> controlMaskBottom;
    quill::Ref<quill::Button> deckBtn;  // the top bar's: the whole deck
    quill::Ref<quill::Button> drawPileBtn;
    quill::Ref<quill::Button> discardPileBtn;
    quill::Ref<quill::Text> drawPileText;
    quill::Ref<quill::Text> discardPileText;
    quill::Ref<quill::Text> manaText;
    quill::Ref<quill::Transform> slotPanel0;
    quill::Ref<quill::Transform> slotPanel1;
    quill::Ref<quill::GameObject> drawCardAnim;
    quill::Ref<quill::GameObject> drawCard1;
    quill::Ref<quill::GameObject> drawCard2;
    quill::Ref<quill::Transform> hand;
    quill::Ref<quill::GameObject> selectHighlight;
    quill::Ref<quill::GameObject> chestPanel;
    quill::Ref<quill::Transform> chestCardPanel;
    quill::Ref<quill::Button> chestConfirmBtn;
    quill::Ref<quill::Button> chestGiveupBtn;
    quill::Ref<quill::Button> chestToDeckBtn;
    quill::Ref<quill::GameObject> fairPanel;
    quill::Ref<quill::GameObject> l1Menu;
    quill::Ref<quill::GameObject> buyCardMenu;
    quill::Ref<quill::GameObject> removeCardMenu;
    quill::Ref<quill::Transform> buyCardPanel;
    quill::Ref<quill::Transform> removeCardPanel;
    quill::Ref<quill::Button> buyCardEntryBtn;
    quill::Ref<quill::Button> removeCardEntryBtn;
    quill::Ref<quill::Button> closeFairBtn;
    quill::Ref<quill::Text> removeCardEntryBtnText;
    quill::Ref<quill::Text> removeCardConfirmBtnText;
    quill::Ref<quill::Button> buyCardConfirmBtn;
    quill::Ref<quill::Button> buyCardBackBtn;
    quill::Ref<quill::Button> buyCardToDeckBtn;
    quill::Ref<quill::Button> removeCardConfirmBtn;
    quill::Ref<quill::Button> removeCardBackBtn;
    quill::Ref<quill::GameObject> smithyPanel;
    quill::Ref<quill::GameObject> previewPanel;
    quill::Ref<quill::GameObject> previewTips;
    quill::Ref<quill::Transform> previewCardPanel;
    quill::Ref<quill::Transform> upgradeCardPanel;
    quill::Ref<quill::Button> upgradeCardToDeckBtn;
    quill::Ref<quill::Button> upgradeCardConfirmBtn;
    quill::Ref<quill::Button> closeSmithyBtn;
    quill::Ref<quill::Text> upgradeCardConfirmBtnText;
    quill::Ref<quill::GameObject> deckPanelGo;
    quill::Ref<quill::Button> btnDescr;
    quill::Ref<quill::GameObject> DescrPanel;
    quill::Ref<quill::Text> world1Content;

    // Set up in the scene.
    quill::Ref<quill::Button> BtnBeginAction;
    quill::Ref<quill::Text> btnBeginActionText;
    quill::Ref<quill::Text> turnCountText;
    quill::Ref<quill::Text> goldText;
    quill::Ref<quill::Text> goalText;
    quill::Ref<quill::GameObject> processArrow;
    quill::Ref<quill::CanvasGroup> notManaCG;
    quill::Ref<quill::Transform> bloodPanelParent;
    quill::Ref<quill::Transform> infoPanelParent;
    quill::Ref<quill::Camera> uiCamera;
    quill::Ref<quill::Image> eyeImage;
    quill::Ref<quill::Button> eyeBtn;
    quill::Ref<quill::CanvasGroup> infoCG;
    quill::Ref<quill::GameObject> btnFocusGo;
    quill::Ref<quill::Button> BtnFocus;
    quill::Ref<quill::Button> BtnPause;
    quill::Ref<quill::GameObject> RestartPanel;
    quill::Ref<quill::Button> btnRestart;
    quill::Ref<quill::Button> btnContinue;
    quill::Ref<quill::Button> btnExit;

    /// Intentions hidden by the eye button; new intention overlays read it when they appear.
    bool hideIntent = false;
    /// The card object and card selected in a building panel.
    quill::Ref<quill::GameObject> panelSelectingGO;
    CardPtr panelSelecting;
    /// The building panel to reopen when the deck viewer closes.
    quill::Ref<quill::GameObject> goPanel;
    quill::Ref<quill::GameObject> lastHandCard1;
    quill::Ref<quill::GameObject> lastHandCard2;
    quill::Tween manaSeq;
    quill::Tween manaShake;

    /// Called with the new intention visibility each time the eye button flips it, after the
    /// overlays under `bloodPanelParent` have been shown or hidden.
    FunctionBool onIntentionVisibility;

    void Init();
    void UpdateTurn(int turnValue, RoundType roundType = RoundType::Ready);
    void UpdateRoundType(RoundType type);
    void LockActionButton(bool setLock);
    void SetContrlMaskBottom(bool on);
    void ShowManaNotEnoughAnim();
    void UpdateManaText(int mana);
    void UpdateDrawPileCountText(int n);
    void UpdateDiscardPileCountText(int n);
    void UpdateGoldCount(int count, int type);
    void UpdateGoalCount(const std::string& content);
    void SetWorld1TipsContent(const std::string& content);
    void SetFocusBtn(bool active);
    bool HasFocusBtn() const { return static_cast<bool>(btnFocusGo); }
    void ShowHandPile(const CardList& cards);
    void UpdateOperationSlotUI(int slot, const CardList& cards, int mana, HexDir resetDir);
    void ResetDirBtn();
    void ProcessArrowMoveTo(int slot, int childIndex);
    void HideProcessArrow();
    void ShowDrawCard(int drawCount, int tearCount);
    void CloseKeyWordDescr();

    // Buttons of the HUD, callable on their own (the back key opens the pause panel).
    void OnEyeBtn();
    void OpenPause();
    void ContinueGame();
    void RestartGame();
    void ExitGame();
    bool IsPaused() const;
    /// The back key: closes the deck viewer, else resumes a paused game, else pauses. A
    /// building panel waits for its own buttons. True when the key was used.
    bool OnBackKey();

    // Building panels. An opening hook returns whether a panel is now showing: the hero waits
    // on the building only while one is.
    virtual bool ShowTreasureCard(const CardList& cards);
    virtual bool OpenFair();
    virtual void ShowFairSaleCard(const CardList& cards);
    virtual void FairOwnCardList(const CardList& cards);
    virtual void UpdateCurrFairGoldCost(int gold);
    virtual bool OpenSmithy();
    virtual void SmithyCanUpgradeCardList(const CardList& cards);
    virtual void UpdateCurrSmithyGoldCost(int gold);
    void SelectingACard(quill::GameObject* cardObject, const CardPtr& card);
    void SmithShowUpgradePreview(const CardPtr& card);
    bool AddCardFormTreasure(const CardPtr& card);
    bool AddCardFormFair(const CardPtr& card);
    bool RemoveCardFormFair(const CardPtr& card);
    bool UpgradeCardFormSmithy(const CardPtr& card);
    void FinishTreasure();
    void FinishFair();
    void FinishSmithy();
    void SelectSaleCard();
    void SelectRemoveCard();
    // The panel buttons, by what they do.
    void ChestConfirm();
    void BuyConfirm();
    void BuyBack();
    void RemoveConfirm();
    void RemoveBack();
    void UpgradeConfirm();
    void OpenDeckFromPanel(quill::GameObject* panel);
    /// Closes whichever building panel is open the way its leave button does (the chest
    /// without a card); true when one was open.
    bool CloseBuildPanels();
    /// Raised each time a building panel opens.
    Function onBuildPanelOpened;
    /// The building panel showing ("chest", "fair", "smithy"), or empty.
    std::string OpenBuildPanel() const;
    /// The cards the open chest offers, as shown.
    CardList chestOffer;
    /// 1 once the victory panel shows, -1 once the defeat panel does.
    int outcome = 0;

    // Hooks of the result panels (GameUIResultPanels.cpp). The round loop's victory and defeat
    // call them: each shows its panel under the canvas ("FinishPanel", "LostPanel") with the
    // text in "ContentText", and adds the actions to its buttons ("BtnMenu", "BtnRetry").
    virtual void OpenVictoryPanel(const std::string& content, Function onMenu);
    virtual void OpenLostPanel(const std::string& content, Function onMenu, Function onRetry);

    const char* TypeName() const override { return "GameUI"; }
    void Deserialize(const quill::ContentReader& r) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FindParts();
    void FindPanelParts(quill::Transform* root);
    void ClearSelection();
    void HideHighlight();
    /// Puts the highlight back under `panel` at sibling index 1 when it is elsewhere.
    void HighlightHome(quill::GameObject* panel);
    /// Destroys a panel row's cards, first taking the highlight out of them.
    void ClearPanelCards(quill::Transform* row, quill::GameObject* highlightHome);
    /// A full card face under a panel row; a selectable one reports taps to SelectingACard.
    quill::GameObject* MakePanelCard(const CardPtr& card, quill::Transform* row, bool showPrice, bool inSmithy,
                                     bool selectable = true);
    /// Shows the deck viewer on `cards`; its back button reopens `goPanel`.
    void OpenDeckViewer(const CardList* cards);
    void CloseDeckViewer();
    void OnPanelCardTapped(CardUI& card);
    void ConnectButtons();
    void ConnectPanelButtons();
    bool found_ = false;
    bool connected_ = false;
};

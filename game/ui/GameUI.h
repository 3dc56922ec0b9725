#pragma once
// The battle HUD: turn counter, action button, mana, pile, gold and goal displays, the input
// masks and the progress arrow. It shows what the round loop passes and forwards the player's
// presses to it; it decides nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/cards/Card.h"
#include "game/foundations/Callbacks.h"
#include "game/foundations/Enums.h"

namespace quill {
class Button;
class Camera;
class CanvasGroup;
class GameObject;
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
    quill::Ref<quill::Text> drawPileText;
    quill::Ref<quill::Text> discardPileText;
    quill::Ref<quill::Text> manaText;
    quill::Ref<quill::Text> world1Content;

    // Set up in the scene.
    quill::Ref<quill::Button> BtnBeginAction;
    quill::Ref<quill::Text> turnCountText;
    quill::Ref<quill::Text> goldText;
    quill::Ref<quill::Text> goalText;
    quill::Ref<quill::GameObject> processArrow;
    quill::Ref<quill::CanvasGroup> notManaCG;
    quill::Ref<quill::Transform> bloodPanelParent;
    quill::Ref<quill::Transform> infoPanelParent;
    quill::Ref<quill::Camera> uiCamera;
    quill::Ref<quill::GameObject> btnFocusGo;
    quill::Ref<quill::Button> BtnFocus;

    bool hideIntent = false;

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

    // Hooks of the building panels (treasure chest, card fair, smithy). The round loop's shop
    // relays call them. An opening hook returns whether a panel is now showing: the hero waits
    // on the building only while one is, so a scene without the panel never stalls.
    virtual bool ShowTreasureCard(const CardList& /*cards*/) { return false; }
    virtual bool OpenFair() { return false; }
    virtual void ShowFairSaleCard(const CardList& /*cards*/) {}
    virtual void FairOwnCardList(const CardList& /*cards*/) {}
    virtual void UpdateCurrFairGoldCost(int /*gold*/) {}
    virtual bool OpenSmithy() { return false; }
    virtual void SmithyCanUpgradeCardList(const CardList& /*cards*/) {}
    virtual void UpdateCurrSmithyGoldCost(int /*gold*/) {}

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
    bool found_ = false;
};

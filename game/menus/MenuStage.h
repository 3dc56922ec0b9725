#pragma once
// The stage tab: a two-page pager (training camp, campaign), the difficulty pop-up, the
// progress bar and the begin button that starts the chosen world.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace quill {
class Button;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace quill
class ScrollPage;

class MenuStage : public quill::Component {
public:
    quill::Ref<quill::Button> BtnBegin;
    quill::Ref<quill::Button> BtnSelectDifficult;
    quill::Ref<quill::ScrollRect> SR;
    quill::Ref<ScrollPage> page;
    quill::Ref<quill::GameObject> btnLeft, btnRight;
    quill::Ref<quill::GameObject> DifficultyGo;
    quill::Ref<quill::Button> diff1, diff2, diff3, diff4, diff5, btnDiffExit;
    quill::Ref<quill::Text> StageText, DiffText, DiffBtnText;
    quill::Ref<quill::Image> ProgressIma;
    quill::Ref<quill::Text> progressText;

    int currSelectWorld = 1;
    int currDiff = 1;
    float oriBeginX = 0;

    /// Finds the parts, connects the buttons and opens on the world and difficulty the record
    /// suggests. Once per menu scene, after the save file is read.
    void Init();
    bool inited() const { return inited_; }

    std::string GetWorldName() const;
    /// The scene the begin button starts; it also records that name as the current scene.
    std::string GetSceneName() const;
    /// Progress text ("3 / 10"); `fill` gets the bar's share.
    std::string GetSceneProgress(float& fill) const;
    std::string GetDiffString() const;
    void SetDrawTips();
    void SetActionButton(bool used);

    void OnBeginStageClick();
    void OnSelectDiffiucltClick();
    void OnDiff1Click() { ChooseDiff(1); }
    void OnDiff2Click() { ChooseDiff(2); }
    void OnDiff3Click() { ChooseDiff(3); }
    void OnDiff4Click() { ChooseDiff(4); }
    void OnDiff5Click() { ChooseDiff(5); }
    void OnDiffExit();
    /// The back key on this tab: closes the pop-up; false when there was nothing to close.
    bool Back();

    /// Raised with a scene the begin button could not start (not built yet); the menu tells
    /// the player instead of leaving them on a button that does nothing.
    std::function<void(const std::string&)> onSceneMissing;

    const char* TypeName() const override { return "MenuStage"; }

private:
    void FindParts();
    void ChooseDiff(int n);
    void RefreshTexts();
    void RefreshProgress();
    void RefreshDiffButtons();
    void OnPageChange(int pageCount, int pageIndex);
    bool inited_ = false;
};

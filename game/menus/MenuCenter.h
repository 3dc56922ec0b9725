#pragma once
// The main menu: prepares and reads the save file on the first start of a run, then owns the
// stage, pool and settings tabs, the tab bar with its marker, the background and the music.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace quill {
class AudioSource;
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace quill
class MenuPool;
class MenuSetting;
class MenuStage;

class MenuCenter : public quill::Component {
public:
    enum class Tab { Stage, Pool, Setting };

    quill::Ref<quill::Image> Background;
    std::string BgSea = "UI/Menu/BgSea.png";
    std::string BgBlack = "UI/Menu/BgBlack.png";
    quill::Ref<MenuStage> StagePanel;
    quill::Ref<MenuPool> PoolPanel;
    quill::Ref<MenuSetting> SettingPanel;
    quill::Ref<quill::Button> BtnPool, BtnRecord, BtnStage, BtnAchievement, BtnSetting;
    quill::Ref<quill::RectTransform> RectSelect;
    quill::Ref<quill::AudioSource> AS;
    bool inited = false;

    /// True once every panel is initialised and the tab buttons answer.
    bool ready() const { return ready_; }
    Tab currentTab() const { return tab_; }

    void OnBtnPoolClick();
    void OnBtnRecordClick();
    void OnBtnStageClick();
    void OnBtnAchievementClick();
    void OnBtnSettingClick();
    void SetMusic(bool use);

    /// The back key (or an on-screen back): closes what is open on the current tab, else
    /// returns to the stage tab. False on the stage tab with nothing open: the key passes on
    /// to the program, which asks whether to leave the game.
    bool Back();
    /// Tells the player, once per run, when the record could not be read or cannot be kept.
    void NoticeSaveProblems();

    const char* TypeName() const override { return "MenuCenter"; }
    void Deserialize(const quill::ContentReader& r) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void FindParts();
    void PrepareSaveFile();
    void OnSaveFileReady(const std::string& fileName);
    quill::Routine InitPanels();
    void ShowTab(Tab tab, quill::Button* button);

    bool ready_ = false;
    Tab tab_ = Tab::Stage;
};

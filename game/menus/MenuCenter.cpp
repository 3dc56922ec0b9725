#include "game/menus/MenuCenter.h"

#include "engine/assets/ContentReader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/input/BackKey.h"
#include "engine/platform/Files.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenNotice.h"
#include "game/foundations/Global.h"
#include "game/foundations/LogManager.h"
#include "game/menus/MenuParts.h"
#include "game/menus/MenuPool.h"
#include "game/menus/MenuSetting.h"
#include "game/menus/MenuStage.h"
#include "game/persistence/SaveFileSeed.h"
#include "game/persistence/XmlOperation.h"

namespace {
constexpr float kNoticeSeconds = 5.0f;

void ShowNotice(const std::string& text) {
    Debuger::Log("提示 : " + text);
    quill::ScreenNotice::Show(text, kNoticeSeconds);
}

// Each save-file problem is told to the player once per run, not on every return to the menu.
bool g_toldUnreadable = false;
bool g_toldUnsaved = false;
}  // namespace

void MenuCenter::Awake() {
    quill::Time::SetTargetFrameRate(60);
    quill::BackKey::Add(this, [this] { return Back(); });
    Debuger::DebugEnable = true;
    LogManager::Init(true, true, 1.0f);
    if (Global::FileReaded) {
        inited = true;
        return;
    }
    PrepareSaveFile();
}

void MenuCenter::PrepareSaveFile() {
    if (!quill::Files::DirectoryExists(XmlOperation::FilePath())) Debuger::Log("!Directory.Exists(dataPath)");
    Global::FileReaded = true;
    const bool copied = SaveFileSeed::EnsureSaveFile([this](const std::string& name) { OnSaveFileReady(name); });
    if (!copied) {
        // No record to read: the menu still opens, on the defaults, and progress is kept in
        // memory for this run (the write tries again and says so when it cannot).
        Debuger::LogError("存档无法准备,使用默认设置");
        inited = true;
    }
}

void MenuCenter::OnSaveFileReady(const std::string& fileName) {
    Debuger::LogFormat("{0} 读取{1}结束", quill::Time::unscaledTime(), fileName);
    inited = true;
    XmlOperation::StartLoad();
}

void MenuCenter::FindParts() {
    const quill::Transform* root = transform();
    using menus::FindPart;
    Background = FindPart<quill::Image>(root, "Background");
    StagePanel = FindPart<MenuStage>(root, "StagePanel");
    PoolPanel = FindPart<MenuPool>(root, "PoolPanel");
    SettingPanel = FindPart<MenuSetting>(root, "SettingPanel");
    BtnPool = FindPart<quill::Button>(root, "TabBar/BtnPool");
    BtnRecord = FindPart<quill::Button>(root, "TabBar/BtnRecord");
    BtnStage = FindPart<quill::Button>(root, "TabBar/BtnStage");
    BtnAchievement = FindPart<quill::Button>(root, "TabBar/BtnAchievement");
    BtnSetting = FindPart<quill::Button>(root, "TabBar/BtnSetting");
    RectSelect = FindPart<quill::RectTransform>(root, "TabBar/RectSelect");
    if (quill::GameObject* music = quill::GameObject::Find("Menu Music")) AS = music->GetComponent<quill::AudioSource>();
}

void MenuCenter::Start() {
    FindParts();
    // The pool and settings share the stage panel's place; only one shows at a time.
    auto* stageRect = StagePanel ? dynamic_cast<quill::RectTransform*>(StagePanel->transform()) : nullptr;
    for (quill::Component* panel : {static_cast<quill::Component*>(PoolPanel.Get()), static_cast<quill::Component*>(SettingPanel.Get())}) {
        if (!panel) continue;
        if (auto* rt = dynamic_cast<quill::RectTransform*>(panel->transform()); rt && stageRect)
            rt->SetAnchoredPosition(stageRect->anchoredPosition());
        panel->gameObject()->SetActive(false);
    }
    if (Background) Background->SetSprite(BgSea);
    StartCoroutine(InitPanels());
}

quill::Routine MenuCenter::InitPanels() {
    co_await quill::WaitUntil{[this] { return inited; }};
    NoticeSaveProblems();
    SetMusic(XmlOperation::Music);
    if (StagePanel) {
        StagePanel->Init();
        StagePanel->onSceneMissing = [](const std::string& name) { ShowNotice("「" + name + "」尚未开放"); };
    }
    co_await quill::NextFrame{};
    if (PoolPanel) PoolPanel->Init();
    co_await quill::NextFrame{};
    if (SettingPanel) SettingPanel->Init(this);
    // Only now: a tap in the first frames must not reach a panel that is not ready.
    if (BtnPool) BtnPool->onClick.Add([this] { OnBtnPoolClick(); });
    if (BtnRecord) BtnRecord->onClick.Add([this] { OnBtnRecordClick(); });
    if (BtnStage) BtnStage->onClick.Add([this] { OnBtnStageClick(); });
    if (BtnAchievement) BtnAchievement->onClick.Add([this] { OnBtnAchievementClick(); });
    if (BtnSetting) BtnSetting->onClick.Add([this] { OnBtnSettingClick(); });
    ShowTab(Tab::Stage, BtnStage.Get());
    ready_ = true;
}

void MenuCenter::NoticeSaveProblems() {
    if (!g_toldUnreadable && (XmlOperation::lastLoad == XmlOperation::LoadResult::SetAside ||
                              XmlOperation::lastLoad == XmlOperation::LoadResult::Unreadable)) {
        g_toldUnreadable = true;
        ShowNotice("存档无法读取，已重置");
        return;
    }
    // A record that cannot be kept (a first start could not even copy it). A data folder that
    // cannot be written at all the program has said already.
    if (!g_toldUnsaved && quill::Paths::PersistentDataWritable() &&
        (XmlOperation::saveFailed || !quill::Files::Exists(XmlOperation::SaveFileName()))) {
        g_toldUnsaved = true;
        ShowNotice("存档无法写入，本次进度不会保存");
    }
}

void MenuCenter::ShowTab(Tab tab, quill::Button* button) {
    tab_ = tab;
    if (StagePanel) StagePanel->gameObject()->SetActive(tab == Tab::Stage);
    if (PoolPanel) PoolPanel->gameObject()->SetActive(tab == Tab::Pool);
    if (SettingPanel) SettingPanel->gameObject()->SetActive(tab == Tab::Setting);
    if (RectSelect && button) {
        // Along the bar only: the marker keeps its own height and depth.
        quill::Vector3 at = RectSelect->position();
        RectSelect->SetPosition({button->transform()->position().x, at.y, at.z});
    }
    if (Background) Background->SetSprite(tab == Tab::Stage ? BgSea : BgBlack);
}

void MenuCenter::OnBtnStageClick() { ShowTab(Tab::Stage, BtnStage.Get()); }

void MenuCenter::OnBtnPoolClick() {
    ShowTab(Tab::Pool, BtnPool.Get());
    if (PoolPanel) PoolPanel->Open();
}

void MenuCenter::OnBtnSettingClick() { ShowTab(Tab::Setting, BtnSetting.Get()); }

void MenuCenter::OnBtnRecordClick() { Debuger::Log("尚未开放"); }

void MenuCenter::OnBtnAchievementClick() { Debuger::Log("尚未开放"); }

void MenuCenter::SetMusic(bool use) {
    if (!AS) return;
    AS->SetMute(!use);
    if (use && !AS->isPlaying()) AS->Play();
}

bool MenuCenter::Back() {
    if (!ready_) return true;  // nothing to go back from yet
    if (tab_ == Tab::Stage && StagePanel && StagePanel->Back()) return true;
    if (tab_ == Tab::Pool && PoolPanel && PoolPanel->Back()) return true;
    if (tab_ != Tab::Stage) {
        OnBtnStageClick();
        return true;
    }
    return false;
}

void MenuCenter::Deserialize(const quill::ContentReader& r) {
    BgSea = r.GetString("BgSea", BgSea);
    BgBlack = r.GetString("BgBlack", BgBlack);
}

/*
 * Runs the stage tab: a pager with the training camp and the campaign, a difficulty pop-up and the
 * button that starts a battle. Two fields, currSelectWorld and currDiff, steer what the tab shows.
 * Init sets them from saved progress; later OnPageChange changes the world and ChooseDiff the
 * difficulty, and each then redraws the texts and the progress. OnBeginStageClick turns both into
 * a scene to load, or reports the scene as missing and stays in the menu.
 */
#include "game/menus/MenuStage.h"

#include "engine/assets/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenNotice.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/flow/ResumeRecord.h"
#include "game/foundations/Global.h"
#include "game/foundations/TextFormat.h"
#include "game/menus/MenuParts.h"
#include "game/menus/ScrollPage.h"
#include "game/persistence/XmlOperation.h"

namespace {
// Bounds both the search in Init and the rows of the pop-up; the names array in RefreshDiffButtons
// needs one entry for each.
constexpr int kDifficulties = 5;
}

void MenuStage::FindParts() {
    const quill::Transform* root = transform();
    using menus::FindPart;
    BtnBegin = FindPart<quill::Button>(root, "BtnBegin");
    BtnSelectDifficult = FindPart<quill::Button>(root, "BtnSelectDifficult");
    SR = FindPart<quill::ScrollRect>(root, "Pager");
    page = FindPart<ScrollPage>(root, "Pager");
    btnLeft = FindPart<quill::GameObject>(root, "BtnLeft");
    btnRight = FindPart<quill::GameObject>(root, "BtnRight");
    DifficultyGo = FindPart<quill::GameObject>(root, "DifficultyGo");
    diff1 = FindPart<quill::Button>(root, "DifficultyGo/Panel/Diff1");
    diff2 = FindPart<quill::Button>(root, "DifficultyGo/Panel/Diff2");
    diff3 = FindPart<quill::Button>(root, "DifficultyGo/Panel/Diff3");
    diff4 = FindPart<quill::Button>(root, "DifficultyGo/Panel/Diff4");
    diff5 = FindPart<quill::Button>(root, "DifficultyGo/Panel/Diff5");
    btnDiffExit = FindPart<quill::Button>(root, "DifficultyGo/Panel/BtnDiffExit");
    StageText = FindPart<quill::Text>(root, "StageText");
    DiffText = FindPart<quill::Text>(root, "DiffText");
    DiffBtnText = FindPart<quill::Text>(root, "BtnSelectDifficult/Text");
    ProgressIma = FindPart<quill::Image>(root, "Progress/Fill");
    progressText = FindPart<quill::Text>(root, "Progress/Text");
}

void MenuStage::Init() {
    if (inited_) return;
    inited_ = true;
    FindParts();
    if (BtnBegin) BtnBegin->onClick.Add([this] { OnBeginStageClick(); });
    // A battle the system killed waits to be resumed.
    if (quill::Transform* t = transform()->Find("BtnContinue")) {
        const bool waiting = ResumeRecord::Available();
        t->gameObject()->SetActive(waiting);
        if (auto* button = t->gameObject()->GetComponent<quill::Button>())
            button->onClick.Add([] { ResumeRecord::Resume(); });
    }
    if (std::string notice = ResumeRecord::TakeNotice(); !notice.empty()) quill::ScreenNotice::Show(notice);
    if (BtnSelectDifficult) BtnSelectDifficult->onClick.Add([this] { OnSelectDiffiucltClick(); });
    if (diff1) diff1->onClick.Add([this] { OnDiff1Click(); });
    if (diff2) diff2->onClick.Add([this] { OnDiff2Click(); });
    if (diff3) diff3->onClick.Add([this] { OnDiff3Click(); });
    if (diff4) diff4->onClick.Add([this] { OnDiff4Click(); });
    if (diff5) diff5->onClick.Add([this] { OnDiff5Click(); });
    if (btnDiffExit) btnDiffExit->onClick.Add([this] { OnDiffExit(); });
    // A tap on the shade around the pop-up closes it too, as a player expects.
    if (auto* shade = DifficultyGo ? DifficultyGo->GetComponent<quill::Button>() : nullptr)
        shade->onClick.Add([this] { OnDiffExit(); });
    // The arrows turn the page they point to, as a swipe would.
    for (auto [arrow, to] : {std::pair{btnLeft.Get(), 0}, std::pair{btnRight.Get(), 1}})
        if (auto* b = arrow ? arrow->GetComponent<quill::Button>() : nullptr)
            b->onClick.Add([this, to = to] {
                // Index 0 is the training camp and 1 the campaign; an arrow to the page already
                // open does nothing.
                if (page && page->currentPageIndex != to) page->SetPage(to, false);
            });
    if (page) {
        page->OnPageChanged.Add([this](int count, int index) { OnPageChange(count, index); });
        page->OnChangeFinish.Add([](int, int) {});
    }
    // Keeps the button's x from the scene before SetActionButton can move it to 0 for the training
    // camp. Read any later, its place on the campaign page could be lost.
    if (auto* rt = BtnBegin ? dynamic_cast<quill::RectTransform*>(BtnBegin->transform()) : nullptr)
        oriBeginX = rt->anchoredPosition().x;
    if (DifficultyGo) DifficultyGo->SetActive(false);

    // A player with campaign progress opens on the campaign at the highest difficulty they
    // have won at. Only the five difficulties that exist: a stray key in the file ("World1Diff7")
    // stays in the file but never becomes the difficulty a battle is built for.
    currSelectWorld = 1;
    currDiff = 1;
    // Searched from the top, so the first hit is the highest. With progress 2 at difficulty 3, 5
    // at difficulty 1 and 0 elsewhere, 5 and 4 are passed over and 3 is taken; with none at all,
    // the training camp stays selected at difficulty 1.
    for (int d = kDifficulties; d >= 1; --d)
        if (XmlOperation::LoadWorld1Progress(d) >= 1) {
            currSelectWorld = 2;
            currDiff = d;
            break;
        }
    RefreshTexts();
    RefreshProgress();
    SetActionButton(currSelectWorld != 1);
    if (page) {
        page->UpdatePages();
        page->SetPage(currSelectWorld - 1, true);
    }
    SetDrawTips();
}

std::string MenuStage::GetWorldName() const { return currSelectWorld == 2 ? "海上沙漠" : "训练营"; }

std::string MenuStage::GetSceneName() const {
    return currSelectWorld == 2 ? Global::LoadNextWorld1Scene(1) : Global::LoadNextGuideScene(1);
}

std::string MenuStage::GetSceneProgress(float& fill) const {
    const bool campaign = currSelectWorld == 2;
    const int value = campaign ? XmlOperation::LoadWorld1Progress(currDiff) : XmlOperation::GuideProgress;
    const int total = campaign ? Global::World1TotalCount : Global::GuideTotalCount;
    // Both are whole numbers: without the casts 3 of 12 would give 0, where the bar needs 0.25.
    fill = static_cast<float>(value) / static_cast<float>(total);
    return TextFormat::FormatArgs("{0} / {1}", value, total);
}

std::string MenuStage::GetDiffString() const {
    // The training camp has no difficulty to name; RefreshTexts still writes the bare label, which
    // SetActionButton hides on that page.
    if (currSelectWorld != 2) return "";
    switch (currDiff) {
        case 2: return "普通";
        case 3: return "困难";
        case 4: return "挑战";
        case 5: return "恶梦";
        // Covers difficulty 1 and also any number outside 2 to 5.
        default: return "简单";
    }
}

void MenuStage::RefreshTexts() {
    if (StageText) StageText->SetText(GetWorldName());
    if (DiffText) DiffText->SetText("难度 : " + GetDiffString());
    if (DiffBtnText) DiffBtnText->SetText(GetDiffString());
}

void MenuStage::RefreshProgress() {
    float fill = 0;
    const std::string text = GetSceneProgress(fill);
    if (ProgressIma) ProgressIma->SetFillAmount(fill);
    if (progressText) progressText->SetText(text);
}

void MenuStage::OnPageChange(int, int pageIndex) {
    // Pages count from 0 and worlds from 1, so page 1 is world 2, the campaign. This comes first
    // because every refresh below reads currSelectWorld.
    currSelectWorld = pageIndex + 1;
    RefreshTexts();
    SetActionButton(currSelectWorld != 1);
    RefreshProgress();
    SetDrawTips();
    // The pop-up belongs to the campaign page.
    if (currSelectWorld == 1 && DifficultyGo) DifficultyGo->SetActive(false);
}

// True lays the tab out for the campaign: the begin button at its scene position, with the
// difficulty button and label on show. False hides those two and puts the begin button at x 0. Its
// height is kept either way.
void MenuStage::SetActionButton(bool used) {
    if (auto* rt = BtnBegin ? dynamic_cast<quill::RectTransform*>(BtnBegin->transform()) : nullptr) {
        quill::Vector2 p = rt->anchoredPosition();
        rt->SetAnchoredPosition({used ? oriBeginX : 0.0f, p.y});
    }
    if (BtnSelectDifficult) BtnSelectDifficult->gameObject()->SetActive(used);
    if (DiffText) DiffText->gameObject()->SetActive(used);
}

// Shows only the arrow that leads somewhere: there are two pages, so each has one. Any other world
// leaves the arrows as they are.
void MenuStage::SetDrawTips() {
    if (currSelectWorld == 2) {
        if (btnLeft) btnLeft->SetActive(true);
        if (btnRight) btnRight->SetActive(false);
    } else if (currSelectWorld == 1) {
        if (btnLeft) btnLeft->SetActive(false);
        if (btnRight) btnRight->SetActive(true);
    }
}

void MenuStage::OnSelectDiffiucltClick() {
    if (!DifficultyGo) return;
    const bool open = !DifficultyGo->activeSelf();
    // Filled before it shows, so progress and the marked choice are current on each opening; that
    // is why ChooseDiff need not redraw the rows.
    if (open) RefreshDiffButtons();
    DifficultyGo->SetActive(open);
}

void MenuStage::RefreshDiffButtons() {
    // Each difficulty with the player's progress at it; the chosen one stands out.
    const char* names[] = {"简单", "普通", "困难", "挑战", "恶梦"};
    for (int d = 1; d <= kDifficulties; ++d) {
        const std::string path = "DifficultyGo/Panel/Diff" + std::to_string(d) + "/Text";
        quill::Transform* t = transform()->Find(path);
        auto* text = t ? t->gameObject()->GetComponent<quill::Text>() : nullptr;
        if (!text) continue;
        std::string name = names[d - 1];
        if (d == currDiff) name = "<color=#ffe08a>" + name + "</color>";
        text->SetText(TextFormat::FormatArgs("{0}  <size=30><color=#d6e6ea>{1} / {2}</color></size>", name,
                                             XmlOperation::LoadWorld1Progress(d), Global::World1TotalCount));
    }
}

// Takes n as it comes, so callers must pass 1 to 5. The choice is kept in currDiff and not written
// to the save file here; Init on a new panel picks by progress again.
void MenuStage::ChooseDiff(int n) {
    currDiff = n;
    RefreshTexts();
    RefreshProgress();
    if (DifficultyGo) DifficultyGo->SetActive(false);
}

void MenuStage::OnDiffExit() {
    if (DifficultyGo) DifficultyGo->SetActive(false);
}

bool MenuStage::Back() {
    // False lets MenuCenter::Back carry on, which on this tab leaves the key to the program.
    if (!DifficultyGo || !DifficultyGo->activeSelf()) return false;
    DifficultyGo->SetActive(false);
    return true;
}

void MenuStage::OnBeginStageClick() {
    Global::ResetStageValue();
    Global::SetCurrSceneDiff(currDiff);
    const std::string name = GetSceneName();
    if (!quill::SceneManager::SceneExists(name)) {
        Debuger::LogWarning("场景 " + name + " 尚未制作,留在菜单");
        Global::SetCurrSceneName(std::nullopt);
        // MenuCenter sets this after Init to show a notice; while it is unset, the warning in the
        // log is all that tells.
        if (onSceneMissing) onSceneMissing(name);
        return;
    }
    Debuger::LogFormat("开始 {0} 难度 {1}", name, currDiff);
    quill::SceneManager::LoadScene(name);
}

// The battle controller's missions and results: the mission a scene's name gives, its counting,
// the arrival at the destination, victory (progress saved, values carried, next scene), defeat
// and the two ways out of it.
#include <algorithm>
#include <any>
#include <charconv>
#include <string>

#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/board/BaseHexBuild.h"
#include "game/board/BuildManager.h"
#include "game/cards/CardManager.h"
#include "game/analytics/TrackEvent.h"
#include "game/enemies/UnitManager.h"
#include "game/flow/GameBridge.h"
#include "game/foundations/Debuger.h"
#include "game/foundations/Global.h"
#include "game/persistence/XmlOperation.h"
#include "game/ui/GameUI.h"
#include "game/units/PlayerControl.h"

namespace {
bool Contains(const std::string& s, std::string_view part) { return s.find(part) != std::string::npos; }

// The kind decides what SetSceneMission listens to: Gold to the hero's gold, Kills and Boss to
// enemy deaths, None and Rest to nothing.
enum class MissionKind { None, Kills, Gold, Boss, Rest };

// Copied into the callback that refreshes the goal text. The char pointers are copied as pointers,
// so they must point at string literals.
struct Mission {
    MissionKind kind = MissionKind::None;
    int target = 0;
    const char* goal = "";
    std::string tip;
    const char* boss = "";
    bool hasTip = false;
    /// Training and sandbox missions count without a limit or a colour.
    bool campaign = true;
};

const char* const kKillGoal = "击杀敌人 :{0}/{1}";
const char* const kGoldGoal = "收集金币 :{0}/{1}";
const char* const kBossGoal = "击杀首领 :{0}/{1}";
// In the tips {0} is the target, filled in once by Campaign; in the goal texts above it is the
// running count.
const char* const kKillTip = "击败<color=#00ffff>{0}个敌人</color>,然后<color=yellow>抵达终点</color>";
const char* const kGoldTip = "收集<color=#00ffff>{0}个金币</color>,然后<color=yellow>抵达终点</color>";
const char* const kBossTip = "击败<color=#00ffff>首领</color>,然后<color=yellow>抵达终点</color>";

// Leaves `campaign` at true, so these missions show progress as a fraction and stop counting at
// the target.
Mission Campaign(MissionKind kind, int target, const char* boss = "") {
    Mission m;
    m.kind = kind;
    m.target = target;
    m.boss = boss;
    m.hasTip = true;
    switch (kind) {
        case MissionKind::Kills:
            m.goal = kKillGoal;
            m.tip = TextFormat::FormatArgs(kKillTip, target);
            break;
        case MissionKind::Gold:
            m.goal = kGoldGoal;
            m.tip = TextFormat::FormatArgs(kGoldTip, target);
            break;
        default:
            m.goal = kBossGoal;
            m.tip = kBossTip;
            break;
    }
    return m;
}

// The first row that matches decides; stage 10 is looked at before stage 1.
Mission MissionOf(const std::string& n) {
    Mission m;
    if (n == "Guide6Scene" || n == "Guide7Scene") {
        m.kind = MissionKind::Kills;
        m.target = n == "Guide6Scene" ? 8 : 4;
        m.goal = "击杀数:{0}/{1}";
        m.campaign = false;
        return m;
    }
    if (Contains(n, "NormalScene")) {
        m.kind = MissionKind::Gold;
        m.target = 3;
        m.goal = "收集金币 :{0}/{1}";
        m.campaign = false;
        return m;
    }
    if (Contains(n, "World1-10")) return Campaign(MissionKind::Boss, 1, "Tarantula");
    if (Contains(n, "World1-1")) return Campaign(MissionKind::Kills, 3);
    if (Contains(n, "World1-2")) return Campaign(MissionKind::Gold, 1);
    if (Contains(n, "World1-3")) return Campaign(MissionKind::Kills, 4);
    if (Contains(n, "World1-4")) return Campaign(MissionKind::Gold, 2);
    if (Contains(n, "World1-5")) return Campaign(MissionKind::Boss, 1, "Warlock_02");
    if (Contains(n, "World1-6")) {
        m.kind = MissionKind::Rest;
        m.goal = "中场休息";
        m.hasTip = true;
        return m;
    }
    if (Contains(n, "World1-7")) return Campaign(MissionKind::Gold, 3);
    if (Contains(n, "World1-8")) return Campaign(MissionKind::Kills, 5);
    if (Contains(n, "World1-9")) return Campaign(MissionKind::Gold, 3);
    // An unmatched name keeps kind None, on which SetSceneMission returns before it touches the
    // hero's target or the goal text.
    return m;
}

// The stage number shown on the result panels: a training name without "Guide" and "Scene",
// else the second '-' field.
int StageOf(const std::string& n) {
    if (!Contains(n, "Guide")) return Global::GetSceneStageNumber(n);
    // "Guide6Scene" becomes "6" and gives 6.
    std::string digits = n;
    for (std::string_view cut : {std::string_view("Guide"), std::string_view("Scene")})
        if (size_t at = digits.find(cut); at != std::string::npos) digits.erase(at, cut.size());
    int value = 0;
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole remainder has to be a number: "6b" stops early and an empty text fails to parse,
    // and both give 0.
    return ec == std::errc() && p == digits.data() + digits.size() ? value : 0;
}
}  // namespace

// Sets the hero's target, shows the goal and subscribes one counter. Without a current player
// nothing is set. The Finish methods later judge the arrival by goalCount against goalTarget.
void GameBridge::SetSceneMission() {
    PlayerControl* hero = GetCurrentPlayer();
    if (!hero) return;
    const Mission m = MissionOf(sceneName);
    if (m.kind == MissionKind::None) return;
    // A rest has nothing to count, so the hero's target is left alone; FinishWorld1Stage lets
    // stage 6 through without a count.
    if (m.kind == MissionKind::Rest) {
        UpdataGoalText(m.goal, 0);
        SetWorld1Content("");
        return;
    }
    // Set before the text, which reads it back from the hero. goalCount is not reset here.
    hero->goalTarget = m.target;
    UpdataGoalText(TextFormat::FormatArgs(m.goal, hero->goalCount, hero->goalTarget), 0);
    if (m.hasTip) SetWorld1Content(m.tip);

    // The counters outlive nothing of the scene: hero and controller are looked at each time.
    quill::Ref<PlayerControl> heroRef(hero);
    quill::Ref<GameBridge> selfRef(this);
    // Holds its own copy of the mission, since it runs from events after this method has returned.
    auto show = [selfRef, heroRef, m] {
        PlayerControl* h = heroRef.Get();
        GameBridge* self = selfRef.Get();
        if (!h || !self) return;
        // Two of four kills give 0.5, where integer division would give 0. A target of 0 is never
        // divided by, and missions outside the campaign pass 0.
        const float percent =
            m.campaign && h->goalTarget != 0 ? static_cast<float>(h->goalCount) / static_cast<float>(h->goalTarget) : 0;
        self->UpdataGoalText(TextFormat::FormatArgs(m.goal, h->goalCount, h->goalTarget), percent);
    };
    if (m.kind == MissionKind::Gold) {
        hero->goldCollection.Add([heroRef, show](const ParamList& list) {
            PlayerControl* h = heroRef.Get();
            // The pointer form of any_cast gives null for another type instead of throwing, so an
            // event without an int first is ignored.
            const int* amount = list.empty() ? nullptr : std::any_cast<int>(&list[0]);
            if (!h || !amount) return;
            // Gold is capped whatever `campaign` says: with 2 of 3 collected, an amount of 5 gives
            // 3.
            h->goalCount = std::min(h->goalCount + *amount, h->goalTarget);
            show();
        }, this);
        return;
    }
    UnitManager* units = UnitManager::instance;
    if (!units) return;
    const std::string boss = m.boss;
    const bool limited = m.campaign;
    units->eventEnemyDead.Add([heroRef, show, boss, limited](const ParamList& list) {
        PlayerControl* h = heroRef.Get();
        if (!h) return;
        // A boss mission counts only a dead object whose name contains the boss's, so a name with
        // a suffix still matches. For a kill mission the text is empty and each reported death
        // counts.
        if (!boss.empty()) {
            // The event has to carry exactly a GameObject*, as any_cast does not convert from a
            // derived pointer.
            quill::GameObject* const* dead = list.empty() ? nullptr : std::any_cast<quill::GameObject*>(&list[0]);
            if (!dead || !*dead || !Contains((*dead)->name(), boss)) return;
        }
        // With a target of 4, a fifth kill stays at 4 in the campaign and reads 5 in training,
        // which still passes the `goalCount < goalTarget` test on arrival.
        h->goalCount = limited ? std::min(h->goalCount + 1, h->goalTarget) : h->goalCount + 1;
        show();
    }, this);
}

void GameBridge::OnArriveDestination(const ParamList& list) {
    const std::string& n = sceneName;
    // Must come before stage 1, because "World1-10" contains "World1-1" and would otherwise finish
    // as stage 1.
    if (Contains(n, "World1-10")) return FinishWorld1a10Scene(list);
    if (Contains(n, "World1-1")) return FinishWorld1a1Scene(list);
    for (int stage = 2; stage <= 9; ++stage)
        if (Contains(n, TextFormat::FormatArgs("World1-{0}", stage))) return FinishWorld1Stage(stage);
    for (int stage = 1; stage <= 7; ++stage)
        if (n == TextFormat::FormatArgs("Guide{0}Scene", stage)) return FinishGuideStage(stage);
    FinishInBuild();
}

void GameBridge::FinishWorld1a1Scene(const ParamList&) { FinishWorld1Stage(1); }
void GameBridge::FinishWorld1a2Scene(const ParamList&) { FinishWorld1Stage(2); }
void GameBridge::FinishWorld1a3Scene(const ParamList&) { FinishWorld1Stage(3); }
void GameBridge::FinishWorld1a4Scene(const ParamList&) { FinishWorld1Stage(4); }
void GameBridge::FinishWorld1a5Scene(const ParamList&) { FinishWorld1Stage(5); }
void GameBridge::FinishWorld1a6Scene(const ParamList&) { FinishWorld1Stage(6); }
void GameBridge::FinishWorld1a7Scene(const ParamList&) { FinishWorld1Stage(7); }
void GameBridge::FinishWorld1a8Scene(const ParamList&) { FinishWorld1Stage(8); }
void GameBridge::FinishWorld1a9Scene(const ParamList&) { FinishWorld1Stage(9); }
void GameBridge::FinishWorld1a10Scene(const ParamList&) { FinishWorld1Stage(10); }
void GameBridge::FinishGuide1Scene(const ParamList&) { FinishGuideStage(1); }
void GameBridge::FinishGuide2Scene(const ParamList&) { FinishGuideStage(2); }
void GameBridge::FinishGuide3Scene(const ParamList&) { FinishGuideStage(3); }
void GameBridge::FinishGuide4Scene(const ParamList&) { FinishGuideStage(4); }
void GameBridge::FinishGuide5Scene(const ParamList&) { FinishGuideStage(5); }
void GameBridge::FinishGuide6Scene(const ParamList&) { FinishGuideStage(6); }
void GameBridge::FinishGuide7Scene(const ParamList&) { FinishGuideStage(7); }

void GameBridge::FinishWorld1Stage(int n) {
    PlayerControl* hero = GetCurrentPlayer();
    // The rest stage is won by arriving; every other one needs its mission done first.
    if (n != 6 && (!hero || hero->goalCount < hero->goalTarget)) {
        FinishInBuild();
        return;
    }
    // From here on OpenLostPanel returns at once, so a defeat reported after the win shows no
    // panel.
    isWin = true;
    const int diff = Global::LoadCurrDiff();
    int stored = 0;
    // Progress is kept per difficulty and is only raised here: with 7 stored, winning stage 3
    // again saves nothing, while a difficulty without an entry is saved in any case.
    if (!XmlOperation::World1ProgressDict.TryGetValue(diff, stored) || stored < n)
        XmlOperation::SaveProgressData("World1", diff, n);
    Debuger::LogFormat("赢得闯关第{0}-{1}", n, diff);
    TrackEvent::Instance().TrackLevelInfo(n, 1, diff, 1);
    // Deck and hero keep their values before the next scene is loaded. Only on stage 6 can the
    // hero be null, as the check above turns other stages away.
    if (CardManager* deck = CardManager::instance) deck->WhenArriveDestination();
    if (hero) hero->SaveCurrData();
    // Winning stage 3 loads stage 4; at the total there is no next one, and the panel's callback
    // leaves for the menu.
    if (n < Global::World1TotalCount) quill::SceneManager::LoadScene(Global::LoadNextWorld1Scene(n + 1));
    else OpenVictoryPanel(Function{[this] { Exit(); }});
}

void GameBridge::FinishGuideStage(int n) {
    PlayerControl* hero = GetCurrentPlayer();
    // Only lessons 6 and 7 have a kill mission in MissionOf, so the others are won by arriving.
    if ((n == 6 || n == 7) && (!hero || hero->goalCount < hero->goalTarget)) {
        FinishInBuild();
        return;
    }
    isWin = true;
    if (XmlOperation::GuideProgress < n) XmlOperation::SaveProgressData("Guide", 1, n);
    Debuger::LogFormat("赢得教学第{0}关", n);
    TrackEvent::Instance().TrackLevelInfo(n, 0, 1, 1);
    // Lessons 5 and 7 end at the panel and return to the menu; 6 goes on to 7.
    if (n == 5 || n == 7) OpenVictoryPanel(Function{[this] { Exit(); }});
    else quill::SceneManager::LoadScene(Global::LoadNextGuideScene(n + 1));
}

// Judged like a stage with a mission, but saves no progress and loads no next scene: winning only
// opens the panel.
void GameBridge::FinishNormalScene(const ParamList&) {
    PlayerControl* hero = GetCurrentPlayer();
    if (!hero || hero->goalCount < hero->goalTarget) {
        FinishInBuild();
        return;
    }
    isWin = true;
    OpenVictoryPanel(Function{[this] { Exit(); }});
}

void GameBridge::FinishInBuild() {
    BuildManager* builds = BuildManager::instance;
    if (BaseHexBuild* build = builds ? builds->currBuildScr.Get() : nullptr) build->OnFinishBuild();
}

// Stage 3 on difficulty 3 reads "困难 : 3/" followed by the World 1 total; training shows its own
// label and total, without the difficulty.
std::string GameBridge::ResultText() {
    if (Contains(sceneName, "Guide"))
        return TextFormat::FormatArgs("{0} : {1}/{2}", "训练营", StageOf(sceneName), Global::GuideTotalCount);
    return TextFormat::FormatArgs("{0} : {1}/{2}", DiffString(), StageOf(sceneName), Global::World1TotalCount);
}

void GameBridge::OpenVictoryPanel(Function fc) {
    if (GameUI* ui = GameUI::instance) ui->OpenVictoryPanel(ResultText(), std::move(fc));
}

void GameBridge::OpenLostPanel(const ParamList&) {
    if (isWin) return;
    const int stage = StageOf(sceneName);
    if (GameUI* ui = GameUI::instance)
        ui->OpenLostPanel(ResultText(), Function{[this] { Exit(); }}, Function{[this] { RestartThisGame(); }});
    if (Contains(sceneName, "Guide")) Debuger::LogFormat("战败教学第{0}", stage);
    else Debuger::LogFormat("战败闯关第{0}-{1}", stage, Global::LoadCurrDiff());
    TrackEvent::TrackScene(sceneName, 2);
}

std::string GameBridge::DiffString() {
    switch (Global::LoadCurrDiff()) {
        case 2: return "普通";
        case 3: return "困难";
        case 4: return "挑战";
        case 5: return "恶梦";
        // Difficulty 1 and any value not listed above end here.
        default: return "简单";
    }
}

// Training reloads the lost lesson, but a World 1 run starts over: losing on stage 7 leads back to
// stage 1. The time scale is put back first for both.
void GameBridge::RestartThisGame() {
    quill::Time::SetTimeScale(1);
    if (Contains(sceneName, "Guide")) {
        quill::SceneManager::LoadScene(sceneName);
        return;
    }
    Global::ResetStageValue();
    quill::SceneManager::LoadScene(Global::LoadNextWorld1Scene(1));
}

void GameBridge::Exit() {
    Global::SetCurrSceneName(std::nullopt);
    quill::SceneManager::LoadScene("MenuScene");
}

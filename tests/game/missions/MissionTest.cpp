// Scene missions and results: the mission and goal text a scene's name gives, the counting, the
// arrival at the destination (won or not yet), the next scene at both ends of each sequence, the
// progress saved, and the defeat panel with its two ways out.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/board/BuildManager.h"
#include "game/board/Destination.h"
#include "game/board/ItemObj.h"
#include "game/cards/CardManager.h"
#include "game/enemies/UnitManager.h"
#include "game/flow/GameBridge.h"
#include "game/foundations/Global.h"
#include "game/persistence/XmlOperation.h"
#include "game/ui/GameUI.h"
#include "tests/game/units/HeroTestSupport.h"

namespace {

namespace fs = std::filesystem;
using quill::GameObject;
using quill::Transform;
using quill::test::TestBoard;

// The text starts as "-" so that a test can tell a text nobody wrote to from one that was set to
// empty: the World1-6-1 case expects the tip to be "", while the training scenes expect it to stay
// "-".
quill::Text* AddText(const char* name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    quill::Text* t = go->AddComponent<quill::Text>();
    t->SetText("-");
    return t;
}

quill::Button* AddButton(const char* name, Transform* parent) {
    return GameObject::Create(name, parent)->AddComponent<quill::Button>();
}

// A battle assembled from its managers: a board with a destination 'D' and the hero 'H' beside
// it, the HUD's goal and tip texts and the two result panels.
class MissionTest : public quill::test::UnitTest {
protected:
    // Each test works on its own copy of the fixtures, with the save data in a "data" folder below
    // it. Progress, stage values, scene name and difficulty are statics that outlive a fixture, so
    // they get known values here before the first Assemble.
    void SetUp() override {
        UnitTest::SetUp();
        dir = quill::test::MakeTempDir("missions");
        fs::copy(fs::path(QUILL_TEST_FIXTURES) / "missions", dir, fs::copy_options::recursive);
        quill::Paths::SetContentPath(dir);
        quill::Paths::SetPersistentDataPath(dir + "/data");
        quill::Resources::UnloadAll();
        XmlOperation::Reset();
        Global::ResetStageValue();
        Global::SetCurrSceneName(std::nullopt);
        Global::SetCurrSceneDiff(1);
    }
    // The board is released before the base fixture tears down, and the directory goes last.
    // Statics and time scale are put back for whichever test runs next; the defeat test, for one,
    // sets the scale to 0.
    void TearDown() override {
        board.reset();
        UnitTest::TearDown();
        Global::ResetStageValue();
        Global::SetCurrSceneName(std::nullopt);
        Global::SetCurrSceneDiff(1);
        XmlOperation::Reset();
        quill::Time::SetTimeScale(1);
        fs::remove_all(dir);
    }

    // Builds a fresh battle and may be called several times in one test. No scene is loaded: the
    // scene under test is just the name given to the bridge. Campaign and training progress and
    // the carried-over stage values are left as they are, so a caller that needs them clean resets
    // them itself.
    void Assemble(const std::string& scene, int diff = 1) {
        quill::World::Instance().Reset();  // the previous case may have left a scene behind
        Global::SetCurrSceneDiff(diff);
        board = std::make_unique<TestBoard>(std::vector<std::string>{"D   H"});
        bridge = GameObject::Create("Managers")->AddComponent<GameBridge>();
        bridge->SetEnabled(false);  // its battle start does not run here
        bridge->sceneName = scene;
        deck = GameObject::Create("CardManager")->AddComponent<CardManager>();
        units = GameObject::Create("UnitManager")->AddComponent<UnitManager>();
        builds = GameObject::Create("BuildManager")->AddComponent<BuildManager>();
        hero = MakeUnit<PlayerControl>(board->Cell('H'), "Player", 40);
        // The link to the hero is set by hand, since EnemyDies raises its event on this manager
        // and the kills have to show up in the hero's goal.
        units->pc = hero;

        GameObject* canvas = GameObject::Create("Canvas");
        ui = canvas->AddComponent<GameUI>();
        ui->goalText = AddText("Goal", canvas->transform());
        ui->world1Content = AddText("Tip", canvas->transform());
        // Both panels start inactive, which PanelText reports as "(hidden)" until the code under
        // test opens one. The object names matter, because the tests find panels, texts and
        // buttons by them.
        for (const char* name : {"FinishPanel", "LostPanel"}) {
            GameObject* panel = GameObject::Create(name, canvas->transform());
            panel->SetActive(false);
            AddText("ContentText", panel->transform());
            AddButton("BtnMenu", panel->transform());
            if (std::string(name) == "LostPanel") AddButton("BtnRetry", panel->transform());
        }

        GameObject* flag = GameObject::Create("Destination");
        destination = flag->AddComponent<Destination>();
        destination->Init(nullptr);
        // The flag stands on 'D' while the hero stays on 'H'. HoldOnDestination raises the hold on
        // the flag's cell directly, so no move is needed.
        destination->SetStandHex(board->Cell('D'));
    }
    std::string Goal() const { return ui->goalText->text(); }
    std::string Tip() const { return ui->world1Content->text(); }
    Transform* Panel(const char* name) const { return ui->transform()->Find(name); }
    // A missing panel and an inactive one give the same "(hidden)", so an expected text also
    // proves that the panel was opened.
    std::string PanelText(const char* name) const {
        Transform* p = Panel(name);
        if (!p || !p->gameObject()->activeSelf()) return "(hidden)";
        return p->Find("ContentText")->gameObject()->GetComponent<quill::Text>()->text();
    }
    void Press(const char* panel, const char* button) const {
        Panel(panel)->Find(button)->gameObject()->GetComponent<quill::Button>()->Press();
    }
    /// The hero ends its round on the flag; true when its round may go on.
    bool HoldOnDestination() {
        int calls = 0;
        // The callback stands for the rest of the hero's round. A win leaves it uncalled, giving 0
        // and false; a second call would give false as well. It has to run inside OnHold, because
        // the counter is a local that is read straight afterwards.
        board->Cell('D')->OnHold(hero, FunctionParams([&calls](const ParamList&) { ++calls; }));
        return calls == 1;
    }
    // The dead enemy is a bare object with nothing but a name, so a mission that wants a
    // particular enemy has only that name to go by.
    void EnemyDies(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        units->eventEnemyDead(ParamList{go});
    }
    std::string SaveFile() const {
        std::string text;
        return quill::Files::ReadAllText(XmlOperation::SaveFileName(), text) ? text : "(none)";
    }

    std::string dir;
    std::unique_ptr<TestBoard> board;
    // These raw pointers are not deleted here. Assemble resets the world and then assigns each of
    // them again, so a pointer copied from one before the call must not be used after it.
    GameBridge* bridge = nullptr;
    CardManager* deck = nullptr;
    UnitManager* units = nullptr;
    BuildManager* builds = nullptr;
    PlayerControl* hero = nullptr;
    GameUI* ui = nullptr;
    Destination* destination = nullptr;
};

const char* const kKillTip3 = "击败<color=#00ffff>3个敌人</color>,然后<color=yellow>抵达终点</color>";
const char* const kGoldTip1 = "收集<color=#00ffff>1个金币</color>,然后<color=yellow>抵达终点</color>";
const char* const kBossTip = "击败<color=#00ffff>首领</color>,然后<color=yellow>抵达终点</color>";

// World1-10-1 and World1-1-1 share the prefix "World1-1" but differ in mission, one boss against
// three enemies, so the stage number must be read whole. World1-6-1 sets a goal text and clears
// the tip yet leaves the target at 10, and the last two rows touch nothing.
TEST_F(MissionTest, EachScenesMissionAndItsGoalText) {
    struct Case {
        const char* scene;
        int target;  // 10 is the hero's own default: no mission set it
        const char* goal;
        std::string tip;
    } cases[] = {
        {"Guide6Scene", 8, "击杀数:0/8", "-"},
        {"Guide7Scene", 4, "击杀数:0/4", "-"},
        {"NormalScene", 3, "收集金币 :0/3", "-"},
        {"World1-10-1", 1, "击杀首领 :0/1", kBossTip},
        {"World1-1-1", 3, "击杀敌人 :0/3", kKillTip3},
        {"World1-2-1", 1, "收集金币 :0/1", kGoldTip1},
        {"World1-3-1", 4, "击杀敌人 :0/4", "击败<color=#00ffff>4个敌人</color>,然后<color=yellow>抵达终点</color>"},
        {"World1-4-1", 2, "收集金币 :0/2", "收集<color=#00ffff>2个金币</color>,然后<color=yellow>抵达终点</color>"},
        {"World1-5-1", 1, "击杀首领 :0/1", kBossTip},
        {"World1-6-1", 10, "中场休息", ""},
        {"World1-7-1", 3, "收集金币 :0/3", "收集<color=#00ffff>3个金币</color>,然后<color=yellow>抵达终点</color>"},
        {"World1-8-1", 5, "击杀敌人 :0/5", "击败<color=#00ffff>5个敌人</color>,然后<color=yellow>抵达终点</color>"},
        {"World1-9-1", 3, "收集金币 :0/3", "收集<color=#00ffff>3个金币</color>,然后<color=yellow>抵达终点</color>"},
        {"Guide3Scene", 10, "-", "-"},
        {"DemoScene", 10, "-", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Assemble(c.scene);
        // Called by hand because the disabled bridge does not run its battle start.
        bridge->SetSceneMission();
        EXPECT_EQ(hero->goalTarget, c.target);
        EXPECT_EQ(Goal(), c.goal);
        EXPECT_EQ(Tip(), c.tip);
    }
}

// Each event as the game raises it: "gold N" the hero picks up N coins, "dies NAME" an enemy of
// that scene-object name dies. The goal text after all of them, and whether it was coloured.
TEST_F(MissionTest, MissionsCountTheirOwnEvents) {
    // Campaign counts stop at the target: in World1-1-1 the third death gives 3/3 and colours the
    // text, the fourth colours it again without raising the count, and the coin is ignored, hence
    // 2. Guide6Scene has no such cap and shows 9/8. For the boss stage "Warlock_2" does not count
    // but "Warlock_02_5" does.
    struct Case {
        const char* scene;
        std::vector<std::string> events;
        const char* goal;
        int coloured;
    } cases[] = {
        {"World1-2-1", {"gold 2"}, "收集金币 :1/1", 1},
        {"World1-4-1", {"dies ShoreCrab_1", "gold 1"}, "收集金币 :1/2", 0},
        {"NormalScene", {"gold 2", "gold 2"}, "收集金币 :3/3", 0},
        {"World1-1-1", {"dies A_1", "dies B_2", "dies C_3", "dies D_4", "gold 1"}, "击杀敌人 :3/3", 2},
        {"Guide6Scene", std::vector<std::string>(9, "dies ShoreCrab_1"), "击杀数:9/8", 0},
        {"World1-5-1", {"dies ShoreCrab_1", "dies Warlock_2", "dies Tarantula_3"}, "击杀首领 :0/1", 0},
        {"World1-5-1", {"dies ShoreCrab_1", "dies Warlock_02_5"}, "击杀首领 :1/1", 1},
        {"World1-10-1", {"dies Warlock_02_1", "dies Tarantula_9"}, "击杀首领 :1/1", 1},
        {"World1-6-1", {"dies ShoreCrab_1", "gold 3"}, "中场休息", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Assemble(c.scene);
        bridge->SetSceneMission();
        // Drops what earlier rows and the mission setup logged, so that the colourings counted
        // below come from this row's events.
        logLines.clear();
        for (const std::string& e : c.events) {
            // Both prefixes, "gold " and "dies ", are five characters long, so substr(5) yields
            // the amount or the name in either branch.
            if (e.rfind("gold ", 0) == 0) hero->PickUpGold(ItemObj::Gold(std::stof(e.substr(5))));
            else EnemyDies(e.substr(5));
        }
        EXPECT_EQ(Goal(), c.goal);
        EXPECT_EQ(CountLog("目标上色"), c.coloured);
    }
}

// The hero ends its round on the flag. "go on": not won, the round continues; otherwise the
// scene that comes next, or the victory panel's text.
TEST_F(MissionTest, ArrivingWinsOnlyADoneMissionAndLeadsToTheNextScene) {
    // Progress only rises: winning stage 3 turns a stored 2 into 3 but leaves a stored 5 alone.
    // World1-6-1 lets the hero pass with 0 of 10, as do the training scenes 1 to 5, while
    // NormalScene goes on even at 3 of 3. World1-9-1 must lead to World1-10-1, so the number is
    // counted up as a whole.
    struct Case {
        const char* scene;
        int diff, count, target;
        std::optional<int> stored;  // campaign progress at that difficulty, or training progress
        const char* outcome;
        int saved;  // progress afterwards
    } cases[] = {
        {"World1-3-1", 2, 3, 4, std::nullopt, "go on", 0},
        {"World1-3-1", 2, 4, 4, 5, "World1-4-1", 5},
        {"World1-3-1", 2, 4, 4, 2, "World1-4-1", 3},
        {"World1-1-1", 1, 3, 3, std::nullopt, "World1-2-1", 1},
        {"World1-6-1", 1, 0, 10, std::nullopt, "World1-7-1", 6},
        {"World1-9-1", 4, 3, 3, std::nullopt, "World1-10-1", 9},
        {"World1-10-1", 2, 1, 1, 9, "victory 普通 : 10/10", 10},
        {"World1-10-1", 2, 0, 1, 9, "go on", 9},
        {"Guide1Scene", 1, 0, 10, 0, "Guide2Scene", 1},
        {"Guide3Scene", 1, 0, 10, 5, "Guide4Scene", 5},
        {"Guide4Scene", 1, 0, 10, 3, "Guide5Scene", 4},
        {"Guide5Scene", 1, 0, 10, 4, "victory 训练营 : 5/5", 5},
        {"Guide6Scene", 1, 7, 8, 5, "go on", 5},
        {"Guide6Scene", 1, 8, 8, 5, "MenuScene", 6},
        {"Guide7Scene", 1, 4, 4, 3, "victory 训练营 : 7/5", 7},
        {"NormalScene", 1, 3, 3, std::nullopt, "go on", 0},
        {"TestGuideScene", 1, 0, 10, std::nullopt, "go on", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Assemble(c.scene, c.diff);
        // Progress is static and survives Assemble, so without this a row with nothing stored
        // would start from the previous row's result.
        XmlOperation::Reset();
        const bool guide = std::string(c.scene).find("Guide") != std::string::npos;
        if (c.stored) {
            if (guide) XmlOperation::GuideProgress = *c.stored;
            else XmlOperation::World1ProgressDict.Set(c.diff, *c.stored);
        }
        // Count and target are set directly, without SetSceneMission, so the row tests the arrival
        // alone and not the counting.
        hero->goalCount = c.count;
        hero->goalTarget = c.target;
        hero->goldCount = 4;
        // The half point shows how health is carried: 27.5 becomes 27, so the fraction is dropped,
        // where rounding would give 28.
        hero->combat->health = 27.5f;
        const bool goesOn = HoldOnDestination();
        // Read before the frame runs, because a scene load at its end may take the panel away.
        const std::string panel = PanelText("FinishPanel");
        Frames(1);  // a scene load happens at the frame's end
        std::string outcome = goesOn ? "go on" : panel != "(hidden)" ? "victory " + panel
                                                                     : quill::SceneManager::ActiveSceneName();
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(guide ? XmlOperation::GuideProgress : XmlOperation::LoadWorld1Progress(c.diff), c.saved);
        const bool campaignWin = !goesOn && !guide;
        EXPECT_EQ(Global::SaveHeal, campaignWin ? 27 : -1) << "only a won campaign stage carries the hero";
        EXPECT_EQ(Global::SaveGold, campaignWin ? 4 : -1);
        EXPECT_EQ(Global::SaveCardList != nullptr, campaignWin);
        // The carried values are static too; left in place, a campaign win would make the next
        // training row fail its check for -1.
        Global::ResetStageValue();
    }
}

TEST_F(MissionTest, AWonStageIsLoggedAndOnlyARaiseIsWrittenToTheSaveFile) {
    Assemble("World1-3-1", 2);
    XmlOperation::World1ProgressDict.Set(2, 5);
    hero->goalCount = hero->goalTarget = 4;
    HoldOnDestination();
    EXPECT_EQ(CountLog("赢得闯关第3-2"), 1);
    EXPECT_EQ(SaveFile(), "(none)") << "stage 3 below the stored 5 writes nothing";

    // Assemble keeps the progress, so the 5 stored above is still in memory. The save for the
    // training win must write it along with the new Guide value, which the last check confirms.
    Assemble("Guide2Scene");
    XmlOperation::GuideProgress = 1;
    HoldOnDestination();
    EXPECT_EQ(CountLog("赢得教学第2关"), 1);
    EXPECT_NE(SaveFile().find("Guide=\"2\""), std::string::npos) << SaveFile();
    EXPECT_NE(SaveFile().find("World1Diff2=\"5\""), std::string::npos) << SaveFile();
}

TEST_F(MissionTest, DefeatShowsTheStageAndRetryOrMenuLeaveIt) {
    struct Case {
        const char* scene;
        int diff;
        const char* text;
        const char* log;
        const char* button;
        const char* next;
    } cases[] = {
        {"World1-7-1", 3, "困难 : 7/10", "战败闯关第7-3", "BtnRetry", "World1-1-1"},
        {"World1-4-1", 5, "恶梦 : 4/10", "战败闯关第4-5", "BtnMenu", "MenuScene"},
        {"Guide3Scene", 1, "训练营 : 3/5", "战败教学第3", "BtnRetry", "Guide3Scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Assemble(c.scene, c.diff);
        // 31 and 12 are marker values. A campaign retry must replace them with 0 and -1, while the
        // menu and a training retry must leave them alone.
        Global::TurnValue = 31;
        Global::SaveHeal = 12;
        Global::SetCurrSceneName(std::string(c.scene));
        quill::Time::SetTimeScale(0);  // the battle menu paused the game
        logLines.clear();
        bridge->OpenLostPanel(ParamList{});
        EXPECT_EQ(PanelText("LostPanel"), c.text);
        EXPECT_EQ(CountLog(c.log), 1);
        Press("LostPanel", c.button);
        const bool retry = std::string(c.button) == "BtnRetry";
        // Checked before the test itself sets the scale to 1: retry ends the pause on its own,
        // whereas the menu button leaves the scale at 0.
        EXPECT_EQ(quill::Time::timeScale(), retry ? 1 : 0);
        quill::Time::SetTimeScale(1);
        Frames(1);
        EXPECT_EQ(quill::SceneManager::ActiveSceneName(), c.next);
        const bool campaignRetry = retry && std::string(c.scene).find("World") == 0;
        EXPECT_EQ(Global::TurnValue, campaignRetry ? 0 : 31) << "a campaign retry starts the run again";
        EXPECT_EQ(Global::SaveHeal, campaignRetry ? -1 : 12);
        EXPECT_EQ(Global::LoadCurrSceneName(), retry ? c.next : "MenuScene");
    }

    // A death after the victory opens nothing.
    Assemble("World1-10-1", 2);
    // The last stage has no successor, so the win opens the finish panel and the scene stays. That
    // keeps the same bridge and panels at hand for the late defeat.
    hero->goalCount = hero->goalTarget = 1;
    HoldOnDestination();
    ASSERT_TRUE(bridge->isWin);
    bridge->OpenLostPanel(ParamList{});
    EXPECT_EQ(PanelText("LostPanel"), "(hidden)");
    EXPECT_EQ(PanelText("FinishPanel"), "普通 : 10/10");
    Press("FinishPanel", "BtnMenu");
    Frames(1);
    EXPECT_EQ(quill::SceneManager::ActiveSceneName(), "MenuScene");
}

// Difficulties outside 1 to 5 get the name of difficulty 1, shown with 0 and 6 on either side of
// the range.
TEST_F(MissionTest, DifficultyNames) {
    Assemble("World1-1-1");
    const std::pair<int, const char*> names[] = {{1, "简单"}, {2, "普通"}, {3, "困难"}, {4, "挑战"},
                                                 {5, "恶梦"}, {0, "简单"}, {6, "简单"}};
    for (const auto& [diff, name] : names) {
        Global::SetCurrSceneDiff(diff);
        EXPECT_EQ(bridge->DiffString(), name) << diff;
    }
}

}  // namespace

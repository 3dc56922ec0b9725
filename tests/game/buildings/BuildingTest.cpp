// Buildings on the board: placed from the scene's configuration, used by the hero that ends its
// round on them and by nobody else, treasures that come and go by turn, and configurations the
// game cannot place.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Files.h"
#include "game/board/BuildManager.h"
#include "game/board/BuildingConfig.h"
#include "game/board/Destination.h"
#include "game/board/Fair.h"
#include "game/board/Smithy.h"
#include "game/board/Treasure.h"
#include "game/cards/CardManager.h"
#include "game/enemies/UnitManager.h"
#include "game/flow/GameBridge.h"
#include "game/foundations/Global.h"
#include "game/persistence/XmlOperation.h"
#include "game/ui/DrawingPin.h"
#include "game/ui/GameUI.h"
#include "tests/game/units/HeroTestSupport.h"

namespace {

namespace fs = std::filesystem;
using quill::GameObject;
using quill::test::TestBoard;

int CountIn(const std::string& list, const std::string& id) {
    int n = 0;
    for (size_t at = list.find(id); at != std::string::npos; at = list.find(id, at + 1)) ++n;
    return n;
}

// Steps between two cells of a board, walking the neighbour tables.
int Steps(BaseHex* from, BaseHex* to) {
    std::vector<BaseHex*> ring{from}, seen{from};
    for (int d = 0; d < 20; ++d) {
        for (BaseHex* h : ring)
            if (h == to) return d;
        std::vector<BaseHex*> next;
        for (BaseHex* h : ring)
            for (const auto& e : h->dirDict())
                if (std::find(seen.begin(), seen.end(), e.hex) == seen.end()) {
                    seen.push_back(e.hex);
                    next.push_back(e.hex);
                }
        ring = next;
    }
    return -1;
}

std::string Ids(const CardList& cards) {
    std::string s;
    for (const CardPtr& c : cards) s += (s.empty() ? "" : ",") + (c ? c->id : "-");
    return s;
}

// The panels the buildings open, written down.
class PanelLog : public GameUI {
public:
    std::vector<std::string> shown;
    bool ShowTreasureCard(const CardList& cards) override { shown.push_back("treasure " + Ids(cards)); return true; }
    bool OpenFair() override { shown.push_back("fair"); return true; }
    void UpdateCurrFairGoldCost(int gold) override { shown.push_back("remove cost " + std::to_string(gold)); }
    bool OpenSmithy() override { shown.push_back("smithy"); return true; }
    void UpdateCurrSmithyGoldCost(int gold) override { shown.push_back("upgrade cost " + std::to_string(gold)); }
    void OpenVictoryPanel(const std::string& content, Function) override { shown.push_back("victory " + content); }
};

// A battle assembled from its managers over the building templates of the game's content.
class BuildingTest : public quill::test::UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        dir = quill::test::MakeTempDir("buildings");
        const fs::path content(QUILL_CONTENT_DIR);
        fs::copy(content / "Build", fs::path(dir) / "Build", fs::copy_options::recursive);
        fs::copy(content / "Prefabs", fs::path(dir) / "Prefabs", fs::copy_options::recursive);
        fs::copy(fs::path(QUILL_TEST_FIXTURES) / "buildings", dir, fs::copy_options::recursive);
        quill::Paths::SetContentPath(dir);
        quill::Paths::SetPersistentDataPath(dir + "/data");
        quill::Resources::UnloadAll();
        XmlOperation::Reset();
        Global::ResetStageValue();
        Global::SetCurrSceneName(std::string("BuildScene"));
        Global::SetCurrSceneDiff(1);

        // The round loop is there for its relays; its own start never runs here.
        bridge = GameObject::Create("Managers")->AddComponent<GameBridge>();
        bridge->SetEnabled(false);
        bridge->sceneName = "BuildScene";
        deck = GameObject::Create("CardManager")->AddComponent<CardManager>();
        deck->Init(0);
        units = GameObject::Create("UnitManager")->AddComponent<UnitManager>();
        ui = GameObject::Create("Canvas")->AddComponent<PanelLog>();
        ui->infoPanelParent = GameObject::Create("InfoPanels")->transform();
        GameObject::Create("Objs");
        builds = GameObject::Create("BuildManager")->AddComponent<BuildManager>();
    }
    void TearDown() override {
        UnitTest::TearDown();
        Global::ResetStageValue();
        Global::SetCurrSceneName(std::nullopt);
        XmlOperation::Reset();
        fs::remove_all(dir);
    }
    /// The building manager set up for the configuration of `scene`, its fixed buildings placed.
    void Start(const std::string& scene) {
        Global::SetCurrSceneName(scene);
        builds->Init();
        ASSERT_NE(builds->currBuildConfig, nullptr) << scene;
        builds->InitBuild();
    }
    PlayerControl* Hero(BaseHex* at) {
        auto* hero = MakeUnit<PlayerControl>(at, "Player", 40);
        units->pc = hero;
        return hero;
    }
    static FunctionParams Counter(int& calls) {
        return FunctionParams([&calls](const ParamList&) { ++calls; });
    }
    int ActiveTreasures() const {
        int n = 0;
        for (const auto& t : builds->treasureList) n += t && t->gameObject()->activeSelf();
        return n;
    }

    std::string dir;
    GameBridge* bridge = nullptr;
    CardManager* deck = nullptr;
    UnitManager* units = nullptr;
    PanelLog* ui = nullptr;
    BuildManager* builds = nullptr;
};

TEST_F(BuildingTest, TheConfigurationKeyAddsTheDifficultyInTheCampaign) {
    EXPECT_EQ(BuildManager::ConfigKey("World1-3-1", 2), "World1-3-1-2");
    EXPECT_EQ(BuildManager::ConfigKey("Guide5Scene", 2), "Guide5Scene");
    EXPECT_EQ(BuildManager::ConfigKey("NormalScene", 4), "NormalScene");
}

TEST_F(BuildingTest, RecordsReadWrittenFlatOrAsRecordsAndBadOnesAreNamed) {
    auto* flat = quill::Resources::Load<BuildingConfig>("BuildConfig/FlatRecords");
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->InitBuildingTypePointOverlapList, (std::vector<int>{0, 3, 4, 6, 2, 1, 2, 4}));
    EXPECT_EQ(flat->RandomTreasureOverlapList, (std::vector<int>{1, 2, 4, 1}));
    EXPECT_EQ(flat->FirstCreateTiming, 2);
    EXPECT_EQ(flat->CreateInterval, 5);
    std::string kind;
    const quill::Template* tpl = nullptr;
    int x = 0, y = 0;
    HexDir dir = HexDir::None;
    flat->GetInitBuilding(1, kind, tpl, x, y, dir);
    EXPECT_EQ(kind, "Fair");
    EXPECT_EQ(tpl, flat->prefabList[2]);
    EXPECT_EQ(x * 10 + y, 12);
    EXPECT_EQ(dir, HexDir::RightDown);

    logLines.clear();
    auto* bad = quill::Resources::Load<BuildingConfig>("BuildConfig/BadRecords");
    ASSERT_NE(bad, nullptr);
    for (const char* what : {"\"Castle\"", "[\"Fair\",1,2]", "Build/Nowhere", "RandomTreasureOverlapList", "(2000000000, -5)"})
        EXPECT_GE(CountLog(what), 1) << what;
    EXPECT_EQ(bad->prefabList.size(), 4u) << "a template that did not load keeps its kind's place";
    EXPECT_EQ(bad->prefabList[3], nullptr);
    // The record without a template reads as the defaults.
    bad->GetInitBuilding(1, kind, tpl, x, y, dir);
    EXPECT_EQ(kind, "");
    EXPECT_EQ(tpl, nullptr);
    EXPECT_EQ(x * 10 + y, 0);
    EXPECT_EQ(dir, HexDir::LeftDown);
}

// 'D' destination, 'T' treasure, 'F' fair, 'S' smithy, each from the configuration.
TEST_F(BuildingTest, OnlyTheHeroEndingItsRoundOnABuildingUsesIt) {
    TestBoard b({"D   T   F   S   ."});
    Start("BuildScene");
    for (char c : {'D', 'T', 'F', 'S'}) ASSERT_NE(b.Cell(c)->BuildIn, nullptr) << c;
    auto* fair = dynamic_cast<Fair*>(b.Cell('F')->BuildIn);
    auto* smithy = dynamic_cast<Smithy*>(b.Cell('S')->BuildIn);
    auto* treasure = dynamic_cast<Treasure*>(b.Cell('T')->BuildIn);
    ASSERT_TRUE(fair && smithy && treasure && dynamic_cast<Destination*>(b.Cell('D')->BuildIn));
    EXPECT_EQ(fair->gameObject()->name(), "Fair");
    EXPECT_EQ(fair->transform()->position(), b.Cell('F')->GetStandPosition());
    EXPECT_EQ(fair->transform()->rotation(), Global::DirRightDown);
    EXPECT_EQ(builds->GetBuildScr("Smithy"), smithy);
    EXPECT_EQ(builds->GetBuildScr("Treasure"), nullptr) << "treasures are kept apart";
    ASSERT_NE(fair->pin.Get(), nullptr);
    EXPECT_EQ(fair->pin->kind, 4);
    EXPECT_EQ(fair->pin->transform()->parent(), ui->infoPanelParent.Get());

    PlayerControl* hero = Hero(nullptr);
    FightUnit* enemy = MakeUnit(nullptr, "Enemy");
    for (char c : {'T', 'F', 'S'}) {
        SCOPED_TRACE(c);
        BaseHex* cell = b.Cell(c);
        int calls = 0;
        cell->OnPassBase(hero, Counter(calls));  // walking over it opens nothing
        cell->OnHold(enemy, Counter(calls));     // nor does anyone else staying there
        EXPECT_EQ(calls, 2);
        EXPECT_TRUE(ui->shown.empty());
    }

    // The chest's offer is random; its line is checked below.
    struct Use {
        char cell;
        std::vector<std::string> shown;
    } uses[] = {
        {'T', {"treasure"}},
        {'F', {"fair", "remove cost 1"}},
        {'S', {"smithy", "upgrade cost 1"}},
    };
    std::string offer;
    for (const Use& use : uses) {
        SCOPED_TRACE(use.cell);
        BaseHex* cell = b.Cell(use.cell);
        ui->shown.clear();
        int calls = 0;
        cell->OnEnterBase(hero, Counter(calls));
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(ui->shown.empty()) << "arriving is not using";
        cell->OnHold(hero, Counter(calls));
        if (use.cell == 'T' && ui->shown.size() == 1 && ui->shown[0].rfind("treasure ", 0) == 0) {
            offer = ui->shown[0].substr(9);
            ui->shown[0] = "treasure";
        }
        EXPECT_EQ(ui->shown, use.shown);
        EXPECT_EQ(builds->currBuildScr.Get(), cell->BuildIn);
        Frames(30);
        EXPECT_EQ(calls, 1) << "the hero waits while the panel is open";
        bridge->FinishInBuild();
        EXPECT_EQ(calls, 2);
        bridge->FinishInBuild();  // a second close has no use left to end
        EXPECT_EQ(calls, 2);
        cell->OnLeaveBase(hero, FunctionParams{});
    }
    // Offers are pool cards, none twice; the fair kept its visit's offer and emptied the deck's.
    const std::vector<std::string> pool{"101", "102", "201", "301", "401"};
    for (const std::string& list : {offer, Ids(fair->currSaleCard)}) {
        SCOPED_TRACE(list);
        EXPECT_FALSE(list.empty());
        for (const std::string& id : pool) EXPECT_LE(CountIn(list, id), 1);
        EXPECT_EQ(list.size() % 4, 3u) << "ids of three digits, comma-separated";
    }
    EXPECT_TRUE(deck->TempList.empty());
    // The chest closed: off its cell, hidden with its pin.
    EXPECT_EQ(b.Cell('T')->BuildIn, nullptr);
    EXPECT_FALSE(treasure->gameObject()->activeSelf());
    EXPECT_FALSE(treasure->pin->gameObject()->activeSelf());
    EXPECT_EQ(builds->currBuildScr.Get(), smithy) << "the last building used";
}

// A layout that lacks the building panels: each missing one is named in the log, and the
// hero's use ends at once instead of waiting for a panel that will never close.
TEST_F(BuildingTest, ALayoutWithoutTheBuildingPanelsNamesThemAndTheUseEndsAtOnce) {
    TestBoard b({"T   F   S   ."});
    Destroy(ui->gameObject());
    Frames(1);
    GameObject::Create("Canvas")->AddComponent<GameUI>()->infoPanelParent = GameObject::Create("Pins")->transform();
    Start("BuildScene");
    Frames(1);
    for (const char* panel : {"Canvas/ChestPanel", "Canvas/FairPanel", "Canvas/SmithyPanel"})
        EXPECT_EQ(CountLog(panel), 1) << panel;
    PlayerControl* hero = Hero(nullptr);
    for (char c : {'T', 'F', 'S'}) {
        SCOPED_TRACE(c);
        BaseHex* cell = b.Cell(c);
        ASSERT_NE(cell->BuildIn, nullptr);
        int calls = 0;
        cell->OnEnterBase(hero, Counter(calls));
        cell->OnHold(hero, Counter(calls));
        EXPECT_EQ(calls, 2) << "the hero goes on";
        bridge->FinishInBuild();
        EXPECT_EQ(calls, 2) << "and only once";
        cell->OnLeaveBase(hero, FunctionParams{});
    }
}

// The destination asks the mission: not done, and the hero goes on; done, and the scene is won.
TEST_F(BuildingTest, TheDestinationEndsTheSceneOnlyOnceTheMissionIsDone) {
    TestBoard b({"D   ."});
    Start("BuildScene");
    bridge->sceneName = "World1-3-1";
    PlayerControl* hero = Hero(b.Cell('D'));
    hero->goalTarget = 4;
    hero->goalCount = 3;
    int calls = 0;
    b.Cell('D')->OnHold(hero, Counter(calls));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(bridge->isWin);
    hero->goalCount = 4;
    b.Cell('D')->OnHold(hero, Counter(calls));
    EXPECT_TRUE(bridge->isWin);
    EXPECT_EQ(calls, 1) << "the scene ends; the hero's round does not go on";
    EXPECT_EQ(XmlOperation::LoadWorld1Progress(1), 3);
}

TEST_F(BuildingTest, AFairOrATreasurePlacedAgainMovesTheFairButAddsATreasure) {
    TestBoard b({"a   b   c   d"});
    Start("BuildTwice");
    EXPECT_EQ(b.Cell('a')->BuildIn, nullptr);
    ASSERT_NE(b.Cell('b')->BuildIn, nullptr);
    EXPECT_EQ(builds->buildDict.size(), 1u);
    EXPECT_EQ(builds->GetBuildScr("Fair")->GetStandHex(), b.Cell('b'));
    EXPECT_EQ(builds->treasureList.size(), 2u);
    EXPECT_NE(b.Cell('c')->BuildIn, b.Cell('d')->BuildIn);
    EXPECT_EQ(ActiveTreasures(), 2);
}

// A chest by turn: first on FirstCreateTiming, none while one stands unused unless several are
// allowed, and the interval counted from the turn one was used. The hero uses one on turn 4
// (once) or turn 3 (several).
TEST_F(BuildingTest, TreasuresComeByTurnAndWaitTheIntervalAfterAUse) {
    TestBoard b({".   .   .", "  .   .  ", ".   H   .", "  .   .  ", ".   .   ."});
    struct Case {
        const char* config;
        int useOn;
        const char* expected;  // active chests after each turn start, "u" where one was used
    } cases[] = {
        {"TreasureOnce", 4, "1 1 1 1u0 0 0 1 1"},
        {"TreasureMany", 3, "1 2 3u2 2 2 3 4 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        Start(c.config);
        PlayerControl* hero = Hero(b.Cell('H'));
        std::string seen;
        for (int turn = 1; turn <= 8; ++turn) {
            Global::TurnValue = turn;
            builds->CreatTurnTreasure(turn);
            if (!seen.empty()) seen += " ";
            seen += std::to_string(ActiveTreasures());
            if (turn == c.useOn) {
                Treasure* chest = nullptr;
                for (const auto& t : builds->treasureList)
                    if (t && t->gameObject()->activeSelf()) chest = dynamic_cast<Treasure*>(t.Get());
                ASSERT_NE(chest, nullptr);
                BaseHex* at = chest->GetStandHex();
                const int d = Steps(b.Cell('H'), at);
                EXPECT_TRUE(d == 1 || d == 2) << "within the record's distances, not " << d;
                int calls = 0;
                at->OnHold(hero, Counter(calls));
                bridge->FinishInBuild();
                EXPECT_EQ(calls, 1);
                seen += "u" + std::to_string(ActiveTreasures());
            }
        }
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(builds->currBuildConfig->LastPickUpTreasure(), c.useOn);
        EXPECT_EQ(static_cast<int>(builds->treasureList.size()), c.useOn == 4 ? 1 : 5) << "hidden chests come back";
        hero->gameObject()->SetActive(false);
        hero->GetStandHex()->UnitIn = nullptr;
        for (const auto& t : builds->treasureList) quill::DestroyImmediate(t->gameObject());
    }
}

// Records the game cannot place are logged and place nothing, and a chest record of another kind
// brings no building; the valid record is still placed and nobody is left waiting.
// A record on a cell past any board (coordinates without a cell key) places nothing either.
TEST_F(BuildingTest, RecordsWithoutATemplateOrOfTheWrongKindPlaceNothing) {
    TestBoard b({"D   F   x   S   H"});
    Start("BuildBroken");
    EXPECT_NE(b.Cell('D')->BuildIn, nullptr);
    for (char c : {'F', 'x', 'S'}) EXPECT_EQ(b.Cell(c)->BuildIn, nullptr) << c;
    EXPECT_EQ(builds->buildDict.size(), 1u);
    EXPECT_EQ(CountLog("建筑没有模板"), 2);
    EXPECT_EQ(CountLog("建筑模板不是Fair"), 1);

    PlayerControl* hero = Hero(b.Cell('H'));
    for (int turn = 1; turn <= 3; ++turn) builds->CreatTurnTreasure(turn);
    EXPECT_TRUE(builds->treasureList.empty());
    EXPECT_EQ(CountLog("宝箱没有模板"), 3);
    for (char c : {'F', 'x', 'S'}) {
        int calls = 0;
        b.Cell(c)->OnHold(hero, Counter(calls));
        EXPECT_EQ(calls, 1) << c;
    }
    // The copy that carried no building is gone at the frame's end.
    quill::Transform* objs = GameObject::Find("Objs")->transform();
    EXPECT_NE(objs->Find("Plain"), nullptr);
    Frames(2);
    EXPECT_EQ(objs->Find("Plain"), nullptr);
}

// The fair's removal price belongs to the building: three visits, one paid removal each.
TEST_F(BuildingTest, TheFairRemembersItsPriceFromVisitToVisit) {
    TestBoard b({"D   T   F   S"});
    Start("BuildScene");
    PlayerControl* hero = Hero(b.Cell('F'));
    hero->goldCount = 20;
    auto* tpl = quill::Resources::Load<Card>("Deck/Pool/Grade1/101");
    ASSERT_NE(tpl, nullptr);
    for (int i = 0; i < 5; ++i) {
        CardPtr c = Card::NewCard(*tpl);
        deck->oriDrawDeckPile->push_back(c);
        deck->DrawDeckPile.push_back(c);
    }
    std::vector<int> paid;
    for (int visit = 0; visit < 3; ++visit) {
        int calls = 0;
        b.Cell('F')->OnHold(hero, Counter(calls));
        const int before = hero->goldCount;
        ASSERT_TRUE(bridge->RemoveCardFormFair(deck->DrawDeckPile.front()));
        paid.push_back(before - hero->goldCount);
        bridge->FinishInBuild();
        EXPECT_EQ(calls, 1);
    }
    EXPECT_EQ(paid, (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(dynamic_cast<Fair*>(b.Cell('F')->BuildIn)->RemoveCost(), 7);
    EXPECT_EQ(ui->shown.back(), "remove cost 7");
}

}  // namespace

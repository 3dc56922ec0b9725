// Two campaign stages played headless from start to end on the fixed clock. The test is the
// player: it fills the slots, presses the action button and chooses at the chest, as the panels
// would. Stage one (as World1-2-1, collect one coin) is won on its flag; the hero's health, gold,
// deck and the turn counter go on into stage two (as World1-3-1), where the hero drowns. The
// save file holds the won stage and nothing else; a retry starts the run again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Files.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/XmlDocument.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/board/BuildManager.h"
#include "game/board/ChessboardManager.h"
#include "game/board/ItemObj.h"
#include "game/board/Treasure.h"
#include "game/cards/CardManager.h"
#include "game/flow/GameBridge.h"
#include "game/foundations/Global.h"
#include "game/persistence/XmlOperation.h"
#include "game/ui/GameUI.h"
#include "game/units/Combat.h"
#include "game/units/PlayerControl.h"
#include "tests/support/EngineTest.h"
#include "tests/game/ShippedContentTest.h"

namespace {

namespace fs = std::filesystem;
using Attributes = std::vector<std::pair<std::string, std::string>>;

class CampaignFlow : public quill::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameTypes();
        dir = quill::test::MakeTempDir("campaign");
        const fs::path content(QUILL_CONTENT_DIR), root(dir);
        fs::copy(fs::path(QUILL_TEST_FIXTURES) / "campaign", root, fs::copy_options::recursive);
        for (const char* folder : {"Build", "Terrain", "Prefabs", "UI", "Anim", "Effect", "Sounds", "Materials"})
            fs::copy(content / folder, root / folder, fs::copy_options::recursive | fs::copy_options::skip_existing);
        // The two test stages under the campaign names their rules go by; the first also stands
        // for stage 1, where a retry leads.
        fs::create_directories(root / "Scenes");
        for (const auto& [from, to] : {std::pair{"TestStage1", "World1-2-1"}, std::pair{"TestStage2", "World1-3-1"},
                                       std::pair{"TestStage1", "World1-1-1"}})
            fs::copy_file(content / "Scenes" / (std::string(from) + ".json"), root / "Scenes" / (std::string(to) + ".json"));
        quill::Paths::SetContentPath(dir);
        quill::Paths::SetPersistentDataPath(dir + "/data");
        quill::Resources::UnloadAll();
        ResetStatics();
        // What the menu does before a campaign run: the save file in place and read.
        fs::create_directories(root / "data" / "Data");
        fs::copy_file(root / "SaveData.xml", root / "data" / "Data" / "SaveData.xml");
        XmlOperation::StartLoad();
        ASSERT_TRUE(XmlOperation::isLoaded);
        quill::HostBridge::BeginCapture();
    }
    void TearDown() override {
        quill::HostBridge::EndCapture();
        EngineTest::TearDown();
        ResetStatics();
        fs::remove_all(dir);
    }
    static void ResetStatics() { ResetGameStatics(); }

    /// Follows the battle of the scene now loaded; runs its start.
    void Follow() {
        ASSERT_NE(GameBridge::instance, nullptr);
        bridge = GameBridge::instance;
        planning = 0;
        bridge->evenPlayerBeginEnter.Add([this](const ParamList&) { planning = Global::TurnValue; });
        Frames(1);
    }
    bool RunToPlanning(int turn) {
        return RunUntil([&] { return planning == turn; }, 900);
    }
    /// Puts `steps` one-cell moves into slot 0, facing Up, and presses the action button.
    void MoveUp(int steps) {
        for (int i = 0; i < steps; ++i) {
            const CardList& hand = CardManager::instance->HandPile;
            auto it = std::find_if(hand.begin(), hand.end(), [](const CardPtr& c) { return c->id == "8001"; });
            ASSERT_NE(it, hand.end());
            bridge->DragHandCardIntoOperationSlot(0, static_cast<int>(it - hand.begin()), false);
        }
        bridge->SetSlotDir(0, HexDir::Up);
        GameUI::instance->BtnBeginAction->Press();
    }
    static PlayerControl* Hero() { return GameBridge::instance->GetCurrentPlayer(); }
    static BaseHex* Cell(int x, int y) { return ChessboardManager::instanes->GetBaseHex(x, y); }
    static std::string Text(const quill::Ref<quill::Text>& t) { return t ? t->text() : "(none)"; }
    static std::vector<std::string> DeckIds() {
        std::vector<std::string> ids;
        for (const CardPtr& c : *CardManager::instance->oriDrawDeckPile) ids.push_back(c->id);
        return ids;
    }
    static Attributes ElementOf(const std::string& file, const std::string& path) {
        quill::XmlDocument doc;
        if (!doc.LoadFile(file)) return {{"unreadable", doc.LastError()}};
        quill::XmlNode node = doc.SelectSingleNode(path);
        return node ? node.Attributes() : Attributes{{"missing", path}};
    }

    std::string dir;
    GameBridge* bridge = nullptr;
    int planning = 0;
};

TEST_F(CampaignFlow, AWonStageCarriesTheHeroIntoTheNextWhereItIsLost) {
    Global::SetCurrSceneDiff(2);
    ASSERT_TRUE(quill::SceneManager::LoadSceneNow("World1-2-1"));
    Follow();
    GameUI* ui = GameUI::instance;
    EXPECT_EQ(Text(ui->goalText), "收集金币 :0/1");
    EXPECT_EQ(Text(ui->world1Content), "收集<color=#00ffff>1个金币</color>,然后<color=yellow>抵达终点</color>");
    // Spikes above the start, a coin above them, then the chest and the flag.
    ASSERT_NE(Cell(0, 1)->SurfaceIn, nullptr);
    ASSERT_NE(dynamic_cast<Treasure*>(Cell(0, 3)->BuildIn), nullptr);
    ASSERT_NE(Cell(0, 4)->BuildIn, nullptr);
    Cell(0, 2)->AddItemObj(ItemObj::Gold(2));
    const std::vector<std::string> startDeck = DeckIds();

    // Turn 1: over the spikes onto the coin.
    ASSERT_TRUE(RunToPlanning(1));
    MoveUp(2);
    ASSERT_TRUE(RunToPlanning(2));
    EXPECT_EQ(Hero()->GetStandHex(), Cell(0, 2));
    EXPECT_EQ(Hero()->combat->health, 37);
    EXPECT_EQ(Hero()->goldCount, 2);
    EXPECT_EQ(Text(ui->goalText), "收集金币 :1/1");
    EXPECT_EQ(CountLog("目标上色"), 1);

    // Turn 2: onto the chest; its use stays open until a card is chosen and the panel closed.
    MoveUp(1);
    BuildManager* builds = BuildManager::instance;
    ASSERT_TRUE(RunUntil([&] { return builds->currBuildScr && builds->currBuildScr->GetStandHex() == Cell(0, 3); }, 300));
    Frames(60);
    EXPECT_EQ(Global::RoundType, RoundType::PlayerBegin) << "the hero waits in the chest";
    const CardList offer = *bridge->GetTreasureCardList();
    ASSERT_FALSE(offer.empty());
    const std::string chosen = offer.front()->id;
    ASSERT_TRUE(bridge->AddCardFormTreasure(offer.front()));
    bridge->FinishInBuild();
    ASSERT_TRUE(RunToPlanning(3));
    EXPECT_EQ(Cell(0, 3)->BuildIn, nullptr) << "the used chest is gone";
    std::vector<std::string> wonDeck = startDeck;
    wonDeck.push_back(chosen);
    EXPECT_EQ(DeckIds(), wonDeck);

    // Turn 3: onto the flag with the coin collected: won, saved, and the next stage loads.
    MoveUp(1);
    ASSERT_TRUE(RunUntil([] { return quill::SceneManager::ActiveSceneName() == "World1-3-1"; }, 300));
    EXPECT_EQ(CountLog("赢得闯关第2-2"), 1);
    const std::string saveFile = XmlOperation::SaveFileName();
    const Attributes wonProgress{{"Guide", "3"}, {"World1Diff1", "5"}, {"World1Diff2", "2"}};
    const Attributes settings{{"Music", "True"}, {"Sound", "False"}, {"Shake", "True"}, {"Speed", "1x"}};
    EXPECT_EQ(ElementOf(saveFile, "Root/Progress"), wonProgress);
    EXPECT_EQ(ElementOf(saveFile, "Root/Setting"), settings);
    EXPECT_EQ(ElementOf(saveFile, "Root/Version"), (Attributes{{"value", "1.0"}}));

    // Stage two starts where stage one ended.
    Follow();
    ui = GameUI::instance;
    EXPECT_EQ(Text(ui->turnCountText), "第3轮");
    EXPECT_EQ(Hero()->combat->health, 37);
    EXPECT_EQ(Hero()->goldCount, 2);
    EXPECT_EQ(Text(ui->goldText), "2");
    EXPECT_EQ(DeckIds(), wonDeck);
    EXPECT_EQ(Text(ui->goalText), "击杀敌人 :0/4");
    EXPECT_EQ(Hero()->goalCount, 0);

    // Turn 4: onto the flag with no kill: the round goes on as if it were sand.
    ASSERT_TRUE(RunToPlanning(4));
    MoveUp(1);
    ASSERT_TRUE(RunToPlanning(5));
    EXPECT_EQ(Hero()->GetStandHex(), Cell(0, 1));
    EXPECT_FALSE(bridge->isWin);

    // Turn 5: into the sea.
    quill::Transform* lost = ui->canvas->transform()->Find("LostPanel");
    ASSERT_NE(lost, nullptr);
    EXPECT_FALSE(lost->gameObject()->activeSelf());
    MoveUp(1);
    ASSERT_TRUE(RunUntil([&] { return lost->gameObject()->activeSelf(); }, 300));
    EXPECT_TRUE(Hero()->isDead);
    EXPECT_EQ(lost->Find("ContentText")->gameObject()->GetComponent<quill::Text>()->text(), "普通 : 3/10");
    EXPECT_EQ(CountLog("战败闯关第3-2"), 1);
    EXPECT_EQ(ElementOf(saveFile, "Root/Progress"), wonProgress) << "a defeat saves nothing";
    EXPECT_EQ(XmlOperation::LoadWorld1Progress(2), 2);

    // A retry starts the campaign again: stage 1, turn 1, a fresh hero and deck.
    lost->Find("BtnRetry")->gameObject()->GetComponent<quill::Button>()->Press();
    ASSERT_TRUE(RunUntil([] { return quill::SceneManager::ActiveSceneName() == "World1-1-1"; }, 10));
    Follow();
    ASSERT_TRUE(RunToPlanning(1));
    EXPECT_EQ(Hero()->combat->health, 40);
    EXPECT_EQ(Hero()->goldCount, 0);
    EXPECT_EQ(DeckIds(), startDeck);
    EXPECT_EQ(Text(GameUI::instance->goalText), "击杀敌人 :0/3");
    EXPECT_EQ(ElementOf(saveFile, "Root/Progress"), wonProgress);

    // Every start, the win and the loss reached the host, in order.
    std::vector<std::string> calls;
    for (const auto& c : quill::HostBridge::Captured()) calls.push_back(c.method + " " + c.argument);
    EXPECT_EQ(calls, (std::vector<std::string>{"LevelStart Stage2-Diff2", "LevelEnd Stage2-Diff2", "LevelStart Stage3-Diff2",
                                               "LevelFail Stage3-Diff2", "LevelStart Stage1-Diff2"}));

    std::vector<std::string> errors;
    for (size_t i = 0; i < logLines.size(); ++i)
        if (logTypes[i] == quill::LogType::Error) errors.push_back(logLines[i]);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace

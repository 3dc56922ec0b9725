#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Files.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/board/BaseHex.h"
#include "game/board/ChessboardManager.h"
#include "game/cards/CardManager.h"
#include "game/flow/GameBridge.h"
#include "game/foundations/Global.h"
#include "game/foundations/QMsgDispatcher.h"
#include "game/persistence/XmlOperation.h"
#include "game/ui/CameraManager.h"
#include "game/ui/CardUIManager.h"
#include "game/ui/GameUI.h"
#include "game/units/PlayerControl.h"
#include "game/units/StandardState.h"
#include "tests/support/EngineTest.h"
#include "tests/game/ShippedContentTest.h"

namespace {

namespace fs = std::filesystem;

// Runs the battle test scenes headless on the fixed clock, pressing the action button where
// the player would, and follows the round states and the five events turn by turn.
class RoundLoop : public quill::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameTypes();
        // The scenes come from the game's content, what they load per scene from the fixture.
        dir = quill::test::MakeTempDir("roundloop");
        fs::copy(fs::path(QUILL_TEST_FIXTURES) / "flow", dir, fs::copy_options::recursive);
        fs::create_directories(fs::path(dir) / "Scenes");
        for (const char* scene : {"TestGuideScene", "TestWorld1-6-1"})
            fs::copy_file(fs::path(QUILL_CONTENT_DIR) / "Scenes" / (std::string(scene) + ".json"),
                          fs::path(dir) / "Scenes" / (std::string(scene) + ".json"));
        // Every battle scene shows the game's own battle layout and card faces.
        fs::copy(fs::path(QUILL_CONTENT_DIR) / "UI", fs::path(dir) / "UI", fs::copy_options::recursive);
        fs::copy(fs::path(QUILL_CONTENT_DIR) / "Sounds", fs::path(dir) / "Sounds", fs::copy_options::recursive);  // the battle music
        fs::copy(fs::path(QUILL_CONTENT_DIR) / "Prefabs/Card", fs::path(dir) / "Prefabs/Card", fs::copy_options::recursive);
        quill::Paths::SetContentPath(dir);
        // Battle start reads the player's record: never the real one.
        quill::Paths::SetPersistentDataPath(dir + "/data");
        quill::Resources::UnloadAll();
        ResetStatics();
    }
    void TearDown() override {
        EngineTest::TearDown();
        ResetStatics();
        quill::Paths::SetPersistentDataPath({});
        fs::remove_all(dir);
    }
    static void ResetStatics() {
        ResetGameStatics();
    }

    /// The training test scene under another name, with its deck and hero start.
    void CopyGuideSceneAs(const std::string& name) {
        fs::path root(dir);
        fs::copy_file(root / "Scenes/TestGuideScene.json", root / "Scenes" / (name + ".json"));
        fs::copy_file(root / "Deck/InitCardGroup/TestGuideScene.json", root / "Deck/InitCardGroup" / (name + ".json"));
        fs::copy_file(root / "PlayerConfig/TestGuideScene.json", root / "PlayerConfig" / (name + ".json"));
    }

    void Load(const std::string& scene) {
        ASSERT_TRUE(quill::SceneManager::LoadSceneNow(scene));
        ASSERT_NE(GameBridge::instance, nullptr);
        GameBridge* bridge = GameBridge::instance;
        auto watch = [this](const char* name) {
            return [this, name](const ParamList&) {
                trace.push_back(std::string(name) + " T" + std::to_string(Global::TurnValue) + " " +
                                ToString(Global::RoundType));
            };
        };
        bridge->onGameStart.Add(watch("onGameStart"));
        bridge->evenPlayerBeginEnter.Add(watch("evenPlayerBeginEnter"));
        bridge->onPlayerBegin.Add(watch("onPlayerBegin"));
        bridge->onEnemyCompleted.Add(watch("onEnemyCompleted"));
        bridge->onSetHexDir.Add(watch("onSetHexDir"));
    }

    /// Steps until the planning phase of `turn` begins; every frame's round state is noted.
    bool RunToPlanning(int turn) {
        std::string want = "evenPlayerBeginEnter T" + std::to_string(turn);
        return RunUntil([&] {
            statesSeen.insert(Global::RoundType);
            return std::any_of(trace.begin(), trace.end(), [&](const std::string& e) { return e.rfind(want, 0) == 0; });
        }, 600);
    }

    void Press() { GameUI::instance->BtnBeginAction->Press(); }
    static PlayerControl* Hero() { return GameBridge::instance->GetCurrentPlayer(); }
    /// The hero's route line object.
    static quill::GameObject* HeroLine() { return Hero()->transform()->Find("Line")->gameObject(); }
    static CardManager* Deck() { return CardManager::instance; }
    static int HandIndexOf(const char* id) {
        const CardList& hand = Deck()->HandPile;
        for (size_t i = 0; i < hand.size(); ++i)
            if (hand[i]->id == id) return static_cast<int>(i);
        return -1;
    }
    /// Errors logged so far: a battle of these scenes has none.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (size_t i = 0; i < logLines.size(); ++i)
            if (logTypes[i] == quill::LogType::Error) out.push_back(logLines[i]);
        return out;
    }
    static std::string TextOf(const quill::Ref<quill::Text>& t) { return t ? t->text() : "(none)"; }
    /// Where the deck keeps `card` now: the piles and slots that hold it, by name.
    static std::string PlacesOf(const CardPtr& card) {
        std::string out;
        auto look = [&](const CardList& list, const std::string& name) {
            for (const CardPtr& c : list)
                if (c == card) out += (out.empty() ? "" : " ") + name;
        };
        look(Deck()->DrawDeckPile, "draw");
        look(Deck()->HandPile, "hand");
        look(Deck()->DiscardPile, "discard");
        for (size_t i = 0; i < Deck()->opeartionSlots.size(); ++i)
            look(Deck()->opeartionSlots[i], "slot" + std::to_string(i));
        return out;
    }

    std::string dir;
    std::vector<std::string> trace;
    std::set<RoundType> statesSeen;
};

TEST_F(RoundLoop, TrainingSceneStartsAtTurnOneAndCyclesThroughThreeTurns) {
    Global::TurnValue = 7;  // left over from an earlier campaign run
    Load("TestGuideScene");
    Frames(1);
    GameUI* ui = GameUI::instance;
    EXPECT_EQ(Global::TurnValue, 0);
    EXPECT_EQ(Global::RoundType, RoundType::Ready);
    EXPECT_EQ(TextOf(ui->turnCountText), "第0轮");
    ASSERT_NE(Hero(), nullptr);
    EXPECT_EQ(Hero()->GetStandHex(), ChessboardManager::instanes->GetBaseHex(1, 1));
    EXPECT_EQ(CameraManager::instance->CineTarget(), Hero()->transform());

    // Turn 1: the first dispatch comes 0.05 s after start, the planning after the hero's 0.25 s.
    ASSERT_TRUE(RunToPlanning(1));
    EXPECT_EQ(TextOf(ui->turnCountText), "第1轮");
    EXPECT_TRUE(ui->BtnBeginAction->interactable());
    EXPECT_FALSE(ui->controlMaskBottom->activeSelf());
    EXPECT_EQ(Deck()->HandPile.size(), 3u);  // the opening hand; no draw on the first turn
    BaseHex* order = ChessboardManager::instanes->orderHex;
    ASSERT_FALSE(Hero()->positionArray.empty());
    EXPECT_EQ(Hero()->positionArray.back(), order->GetStandPosition() + quill::Vector3(0, 0.05f, 0));
    EXPECT_TRUE(HeroLine()->activeSelf());

    int jab = HandIndexOf("9001");
    ASSERT_GE(jab, 0);
    GameBridge::instance->DragHandCardIntoOperationSlot(0, jab, false);
    GameBridge::instance->SetSlotDir(0, HexDir::RightUp);
    Press();
    EXPECT_EQ(Global::RoundType, RoundType::PlayerBegin);
    EXPECT_FALSE(ui->BtnBeginAction->interactable());
    EXPECT_TRUE(ui->controlMask->activeSelf());
    EXPECT_TRUE(ui->controlMaskBottom->activeSelf());
    EXPECT_FALSE(HeroLine()->activeSelf());
    Press();  // locked while the hero acts: no second hero round
    Frames(20);
    EXPECT_EQ(Hero()->bodyTr->rotation(), Global::DirRightUp);

    // Turn 2: a plan below zero mana is refused until a card comes back out of the slot.
    ASSERT_TRUE(RunToPlanning(2));
    EXPECT_EQ(TextOf(ui->discardPileText), "1");
    EXPECT_EQ(TextOf(ui->drawPileText), "0");
    EXPECT_EQ(Deck()->HandPile.size(), 5u);
    int heavy = HandIndexOf("9002");
    ASSERT_GE(heavy, 0);
    GameBridge::instance->DragHandCardIntoOperationSlot(0, heavy, false);
    EXPECT_EQ(Deck()->currMana, -1);
    EXPECT_EQ(TextOf(ui->manaText), "<color=#ff0000>-1</color>/2");
    size_t before = trace.size();
    Press();
    Frames(30);
    EXPECT_EQ(trace.size(), before);
    EXPECT_EQ(Global::RoundType, RoundType::PlayerBegin);
    EXPECT_EQ(ui->notManaCG->alpha(), 1);
    EXPECT_TRUE(ui->BtnBeginAction->interactable());
    GameBridge::instance->RemoveCardFormOperationSlot(0, 0);
    EXPECT_EQ(Deck()->currMana, 2);
    Press();

    // Turn 3 with empty slots, into the planning of turn 4.
    ASSERT_TRUE(RunToPlanning(3));
    Press();
    ASSERT_TRUE(RunToPlanning(4));

    EXPECT_EQ(trace, (std::vector<std::string>{
                         "onGameStart T1 PlayerBegin",
                         "evenPlayerBeginEnter T1 PlayerBegin",
                         "onSetHexDir T1 PlayerBegin",
                         "onPlayerBegin T1 PlayerBegin",
                         "onEnemyCompleted T1 EnemyRound",
                         "evenPlayerBeginEnter T2 PlayerBegin",
                         "onPlayerBegin T2 PlayerBegin",
                         "onEnemyCompleted T2 EnemyRound",
                         "evenPlayerBeginEnter T3 PlayerBegin",
                         "onPlayerBegin T3 PlayerBegin",
                         "onEnemyCompleted T3 EnemyRound",
                         "evenPlayerBeginEnter T4 PlayerBegin",
                     }));
    // Ready is only seen before the first dispatch; between turns it lasts no frame.
    EXPECT_EQ(statesSeen, (std::set<RoundType>{RoundType::Ready, RoundType::PlayerBegin}));
    EXPECT_EQ(TextOf(ui->turnCountText), "第4轮");
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(RoundLoop, RestStageKeepsTheCarriedTurnAndStartsTheDeckAtZero) {
    Global::TurnValue = 9;  // the stage before ended on turn 9
    Load("TestWorld1-6-1");
    Frames(1);
    EXPECT_TRUE(GameBridge::instance->NoTurnAdd);
    EXPECT_EQ(TextOf(GameUI::instance->turnCountText), "第9轮");
    ASSERT_TRUE(RunToPlanning(9));
    // Dealt from turn 0, the deck already draws on this first turn: 3 opening cards and 3 more.
    EXPECT_EQ(Deck()->HandPile.size(), 6u);
    for (int turn = 0; turn < 3; ++turn) {
        size_t before = trace.size();
        Press();
        ASSERT_TRUE(RunUntil([&] {
            statesSeen.insert(Global::RoundType);
            return trace.size() >= before + 3;
        }, 600));
        EXPECT_EQ(Global::TurnValue, 9);
    }
    EXPECT_EQ(std::vector<std::string>(trace.begin(), trace.begin() + 5),
              (std::vector<std::string>{"onGameStart T9 PlayerBegin", "evenPlayerBeginEnter T9 PlayerBegin",
                                        "onPlayerBegin T9 PlayerBegin", "onEnemyCompleted T9 EnemyRound",
                                        "evenPlayerBeginEnter T9 PlayerBegin"}));
    EXPECT_EQ(trace.size(), 11u);
    EXPECT_EQ(statesSeen, (std::set<RoundType>{RoundType::Ready, RoundType::PlayerBegin}));
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(RoundLoop, FirstTutorialTurnsSlotZeroRightUpAtEveryPlanning) {
    CopyGuideSceneAs("Guide1Scene");
    Load("Guide1Scene");
    for (int turn = 1; turn <= 2; ++turn) {
        ASSERT_TRUE(RunToPlanning(turn));
        EXPECT_EQ(Deck()->expHexDir[0], HexDir::RightUp);
        EXPECT_FALSE(GameBridge::instance->IsAllowDragCamera());
        Deck()->SetSlotDir(0, HexDir::None);  // the player's choice is overridden next turn
        Press();
    }
    ASSERT_TRUE(RunToPlanning(3));
    EXPECT_TRUE(CardUIManager::instance->HideManaSign);
    EXPECT_EQ(std::vector<std::string>(trace.begin(), trace.begin() + 3),
              (std::vector<std::string>{"onGameStart T1 PlayerBegin", "evenPlayerBeginEnter T1 PlayerBegin",
                                        "onSetHexDir T1 PlayerBegin"}));
    EXPECT_EQ(trace.back(), "onSetHexDir T3 PlayerBegin");
}

TEST_F(RoundLoop, DraggingTheViewAndTheHeroRoundReCentringIt) {
    Load("TestGuideScene");
    ASSERT_TRUE(RunToPlanning(1));
    GameBridge* bridge = GameBridge::instance;
    EXPECT_TRUE(bridge->IsAllowDragCamera());
    EXPECT_FALSE(CardUIManager::instance->HideManaSign);
    bridge->BeginDragCamera();
    EXPECT_FALSE(CameraManager::instance->CineEnabled());
    EXPECT_TRUE(GameUI::instance->btnFocusGo->activeSelf());
    Press();  // the hero's round re-centres the camera
    EXPECT_TRUE(CameraManager::instance->CineEnabled());
    EXPECT_FALSE(GameUI::instance->btnFocusGo->activeSelf());
    EXPECT_EQ(CameraManager::instance->CineTarget(), Hero()->transform());
}

TEST_F(RoundLoop, RouteLineAndGoalTextRules) {
    Load("TestGuideScene");
    ASSERT_TRUE(RunToPlanning(1));
    GameBridge* bridge = GameBridge::instance;
    ChessboardManager* board = ChessboardManager::instanes;
    auto lineEnd = [&] { return Hero()->positionArray.empty() ? quill::Vector3{-99, -99, -99} : Hero()->positionArray.back(); };
    auto at = [](BaseHex* h) { return h->GetStandPosition() + quill::Vector3(0, 0.05f, 0); };
    struct Case {
        const char* scene;
        int gold;
        BaseHex* want;
    } cases[] = {
        {"NormalScene", 0, board->goldHex},  {"NormalScene", 2, board->goldHex},
        {"NormalScene", 3, board->orderHex}, {"DemoScene", 5, board->goldHex},
        {"World1-3-1", 0, board->orderHex},
    };
    for (const Case& c : cases) {
        bridge->sceneName = c.scene;
        Hero()->goldCount = c.gold;
        Hero()->positionArray.clear();
        bridge->SetPlayerLine();
        EXPECT_EQ(lineEnd(), at(c.want)) << c.scene << " gold " << c.gold;
    }
    // The kill-goal scenes draw the line only once the goal is met.
    bridge->sceneName = "Guide6Scene";
    Hero()->goalTarget = 8;
    Hero()->goalCount = 7;
    Hero()->positionArray.clear();
    bridge->SetPlayerLine();
    EXPECT_TRUE(Hero()->positionArray.empty());
    Hero()->goalCount = 8;
    bridge->SetPlayerLine();
    EXPECT_EQ(lineEnd(), at(board->orderHex));

    logLines.clear();
    bridge->UpdataGoalText("击杀数:0/8", 0.99f);
    EXPECT_EQ(CountLog("目标上色"), 0);
    EXPECT_EQ(TextOf(GameUI::instance->goalText), "击杀数:0/8");
    bridge->UpdataGoalText("击杀数:8/8", 1);
    EXPECT_EQ(CountLog("目标上色"), 1);
}

TEST_F(RoundLoop, AStateHoldingCardComesBackToTheDiscardPileWhenItsStateEnds) {
    // The hero wards himself for one turn with a card the ward holds while it lasts.
    fs::copy_file(fs::path(dir) / "Scenes/TestGuideScene.json", fs::path(dir) / "Scenes/TestHoldScene.json");
    Load("TestHoldScene");
    ASSERT_TRUE(RunToPlanning(1));
    const int at = HandIndexOf("9003");
    ASSERT_GE(at, 0);
    const CardPtr card = Deck()->HandPile[static_cast<size_t>(at)];
    std::string heldBy, placesWhileHeld = "(the enemy round never ended)";
    GameBridge::instance->onEnemyCompleted.Add([&](const ParamList&) {
        placesWhileHeld = PlacesOf(card);
        for (const auto& s : Hero()->stateList)
            if (s && s->saveCard == card) heldBy = s->ID;
    });
    GameBridge::instance->DragHandCardIntoOperationSlot(0, at, false);
    Press();

    ASSERT_TRUE(RunToPlanning(2));
    EXPECT_EQ(heldBy, "ST_Ward");
    EXPECT_EQ(placesWhileHeld, "") << "held cards lie in no pile";
    // The ward ran out at the start of turn 2 and gave the card back, once; the HUD counts it.
    EXPECT_EQ(PlacesOf(card), "discard");
    EXPECT_EQ(Deck()->DiscardPile.size(), 1u);
    EXPECT_EQ(TextOf(GameUI::instance->discardPileText), "1");
    EXPECT_EQ(std::count(Deck()->oriDrawDeckPile->begin(), Deck()->oriDrawDeckPile->end(), card), 1);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(RoundLoop, BattleMusicFollowsThePlayersMusicSwitch) {
    // The training scene with a theme on its music source.
    fs::path scene = fs::path(dir) / "Scenes/TestGuideScene.json";
    std::string text;
    ASSERT_TRUE(quill::Files::ReadAllText(scene.string(), text));
    // The music source is the shared layout's; the scene gives it its theme.
    const std::string plain = "{\"template\": \"UI/Battle/BattleCanvas\"}";
    const size_t pos = text.find(plain);
    ASSERT_NE(pos, std::string::npos) << "the scene's battle layout";
    text.replace(pos, plain.size(), R"({"template": "UI/Battle/BattleCanvas", "components": [)"
                                    R"({"type": "AudioSource", "clip": "Sounds/Theme", "loop": true, "music": true}]})");
    ASSERT_TRUE(quill::Files::WriteAllText(scene.string(), text));
    const std::string data = dir + "/data/Data";
    fs::create_directories(data);

    struct Case {
        const char* name;
        std::optional<bool> inMemory;  // the record as the menu left it, or not read yet
        const char* onFile;            // the file's Music value, or no file
        bool music;
    } cases[] = {
        {"switched off in the record", false, nullptr, false},
        {"switched on in the record", true, nullptr, true},
        {"a battle started on its own reads the file", std::nullopt, "False", false},
        {"no record anywhere", std::nullopt, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XmlOperation::Reset();
        fs::remove(data + "/SaveData.xml");
        if (c.onFile) {
            const std::string record = std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Root>\n") +
                                       "  <Version v=\"1.0\" />\n  <Progress Guide=\"0\" />\n" +
                                       "  <Setting Music=\"" + c.onFile + "\" Sound=\"True\" Shake=\"True\" />\n</Root>\n";
            ASSERT_TRUE(quill::Files::WriteAllText(data + "/SaveData.xml", record));
        }
        if (c.inMemory) {
            XmlOperation::isLoaded = true;
            XmlOperation::Music = *c.inMemory;
        }
        Load("TestGuideScene");
        Frames(1);
        quill::AudioSource* music = GameBridge::instance->AS.Get();
        ASSERT_NE(music, nullptr);
        EXPECT_EQ(music->mute(), !c.music);
        EXPECT_EQ(music->isPlaying(), c.music);
    }
}

}  // namespace

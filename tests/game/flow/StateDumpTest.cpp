// The battle state dump: what it says matches the game's own objects, it reads the same for
// the same state, and its file follows the rounds without ever being half written.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Files.h"
#include "engine/platform/Random.h"
#include "game/GameTypes.h"
#include "game/board/BaseHex.h"
#include "game/cards/CardManager.h"
#include "game/enemies/IEnemy.h"
#include "game/enemies/UnitManager.h"
#include "game/flow/GameBridge.h"
#include "game/flow/StateDump.h"
#include "game/foundations/Global.h"
#include "game/foundations/QMsgDispatcher.h"
#include "game/persistence/XmlOperation.h"
#include "game/units/Combat.h"
#include "game/units/PlayerControl.h"
#include "tests/game/ShippedContentTest.h"

namespace {

using Json = nlohmann::ordered_json;

class StateDump : public ShippedContentTest {
protected:
    void SetUp() override {
        ShippedContentTest::SetUp();
        WatchBattleState();
    }
    /// Loads a battle and runs it to its first planning phase.
    void StartBattle(const char* scene) {
        ASSERT_TRUE(quill::SceneManager::LoadSceneNow(scene));
        bridge = GameBridge::instance;
        ASSERT_NE(bridge, nullptr);
        bridge->evenPlayerBeginEnter.Add([this](const ParamList&) { ++plannings; });
        ASSERT_TRUE(RunUntil([this] { return plannings == 1; }, 600));
    }
    static Json Dump() { return Json::parse(BattleStateJson("round")); }
    static Json Ids(const CardList& cards) {
        Json out = Json::array();
        for (const auto& c : cards) out.push_back(c->id);
        return out;
    }
    static Json CellOf(BaseHex* cell) { return Json::array({cell->chessPoint[0], cell->chessPoint[1]}); }

    GameBridge* bridge = nullptr;
    int plannings = 0;
};

TEST_F(StateDump, SaysWhatTheBattleHoldsInAFixedKeyOrder) {
    quill::Random::InitState(7);
    StartBattle("TestEnemyWorld");
    CardManager* deck = CardManager::instance;
    PlayerControl* hero = bridge->GetCurrentPlayer();
    ASSERT_NE(hero, nullptr);
    ASSERT_GE(deck->HandPile.size(), 2u);

    // A plan: the first hand card into slot 0, facing RightUp.
    bridge->DragHandCardIntoOperationSlot(0, 0, false);
    bridge->SetSlotDir(0, HexDir::RightUp);
    hero->goldCount = 4;
    hero->GetCombat()->SetHealth(3.6f);  // a grown value, as the turn multipliers make them
    Json j = Dump();
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"reason", "scene", "seed", "battle", "turn", "round", "planning", "mana", "gold",
                                              "hero", "enemies", "piles", "slots", "panels"}));
    EXPECT_EQ(j["scene"], "TestEnemyWorld");
    EXPECT_EQ(j["seed"], 7u);
    EXPECT_EQ(j["turn"], Global::TurnValue);
    EXPECT_EQ(j["round"], "PlayerBegin");
    EXPECT_EQ(j["planning"], true);
    EXPECT_EQ(j["mana"], deck->currMana);
    EXPECT_EQ(j["gold"], 4);

    EXPECT_EQ(j["hero"]["cell"], CellOf(hero->GetStandHex()));
    EXPECT_EQ(j["hero"]["health"], 3.6);
    EXPECT_EQ(j["hero"]["mana"], hero->Mana);
    EXPECT_EQ(j["hero"]["states"], Json::array());

    Json enemies = Json::array();
    for (const auto& e : UnitManager::instance->ecList)
        if (!e.Gone()) enemies.push_back(CellOf(e.unit->GetStand()));
    ASSERT_EQ(j["enemies"].size(), enemies.size());
    ASSERT_FALSE(enemies.empty());
    for (size_t i = 0; i < enemies.size(); ++i) {
        EXPECT_EQ(j["enemies"][i]["cell"], enemies[i]);
        EXPECT_GT(j["enemies"][i]["health"].get<float>(), 0);
    }

    EXPECT_EQ(j["piles"]["draw"], Ids(deck->DrawDeckPile));
    EXPECT_EQ(j["piles"]["hand"], Ids(deck->HandPile));
    EXPECT_EQ(j["piles"]["discard"], Ids(deck->DiscardPile));
    ASSERT_EQ(j["slots"].size(), 2u);
    EXPECT_EQ(j["slots"][0]["cards"], Ids(deck->opeartionSlots[0]));
    EXPECT_EQ(j["slots"][0]["cards"].size(), 1u);
    EXPECT_EQ(j["slots"][0]["dir"], "RightUp");
    EXPECT_EQ(j["slots"][1]["cards"], Json::array());

    // The same state reads the same, byte for byte; lists of plain values stay on one line.
    std::string text = BattleStateJson("round");
    EXPECT_EQ(text, BattleStateJson("round"));
    const auto& at = hero->GetStandHex()->chessPoint;
    EXPECT_NE(text.find(fmt::format("\"cell\": [{}, {}]", at[0], at[1])), std::string::npos) << text;
    EXPECT_NE(text.find("\"health\": 3.6,"), std::string::npos) << "the float as written, not its double";
}

TEST_F(StateDump, ListsThePanelsThePlayerOpenedOutermostOnly) {
    StartBattle("TestStage1");
    // The guide box is showing from the start: part of the layout, not an open panel.
    quill::GameObject* canvas = quill::GameObject::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(canvas->transform()->Find("GuidePanel"), nullptr);
    EXPECT_EQ(Dump()["panels"], Json::array());

    quill::Transform* lost = canvas->transform()->Find("LostPanel");
    ASSERT_NE(lost, nullptr);
    lost->gameObject()->SetActive(true);
    quill::GameObject::Create("InnerPanel", lost);  // part of the lost panel
    quill::GameObject::Create("HintPanel", canvas->transform()->Find("GuidePanel"));  // opened inside the layout's
    EXPECT_EQ(Dump()["panels"], (Json{"Canvas/GuidePanel/HintPanel", "Canvas/LostPanel"}));
    lost->gameObject()->SetActive(false);
    EXPECT_EQ(Dump()["panels"], (Json{"Canvas/GuidePanel/HintPanel"}));
}

TEST_F(StateDump, OutsideABattleTellsOnlyWhereTheRunIs) {
    ASSERT_TRUE(quill::SceneManager::LoadSceneNow("UIGallery"));
    Json j = Dump();
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"reason", "scene", "seed", "battle", "panels"}));
    EXPECT_EQ(j["battle"], false);
    EXPECT_EQ(j["scene"], "UIGallery");
}

TEST_F(StateDump, TheFileFollowsEachRoundChangeAndIsNeverHalfWritten) {
    StartBattle("TestEnemyWorld");  // its enemies take frames to act, so their round is seen
    std::string dir = quill::test::MakeTempDir("dumpfile");
    StateDumpFile file(dir + "/state.json");
    std::vector<std::string> seen;  // turn, round and planning of each write
    auto afterFrame = [&] {
        int before = file.writes();
        file.AfterFrame();
        if (file.writes() == before) return;
        std::string text;
        ASSERT_TRUE(quill::Files::ReadAllText(file.path(), text));
        Json j = Json::parse(text);  // whole every time
        seen.push_back(std::to_string(j["turn"].get<int>()) + " " + j["round"].get<std::string>() +
                       (j["planning"].get<bool>() ? " planning" : ""));
    };
    afterFrame();
    afterFrame();  // nothing changed
    EXPECT_EQ(seen, (std::vector<std::string>{"1 PlayerBegin planning"}));
    bridge->BeginAction();
    for (int i = 0; i < 3000 && plannings < 2; ++i) {
        Frames(1);
        afterFrame();
    }
    ASSERT_EQ(plannings, 2);
    ASSERT_GE(seen.size(), 3u);
    // The hero acts, the enemies act, turn 2 begins and its cards are dealt: each is written.
    auto at = [&](const char* what) { return std::find(seen.begin(), seen.end(), what) - seen.begin(); };
    EXPECT_EQ(seen.back(), "2 PlayerBegin planning");
    EXPECT_LT(at("1 PlayerBegin"), at("1 EnemyRound"));
    EXPECT_LT(at("1 EnemyRound"), at("2 PlayerBegin"));
    EXPECT_LT(at("2 PlayerBegin"), static_cast<long>(seen.size()) - 1);
    EXPECT_EQ(quill::Files::ListFiles(dir, "").size(), 1u) << "no temporary file left beside it";

    EXPECT_TRUE(file.Write("exit"));
    std::string text;
    ASSERT_TRUE(quill::Files::ReadAllText(file.path(), text));
    EXPECT_EQ(Json::parse(text)["reason"], "exit");

    // A place that cannot be written says so once, not once a frame.
    std::ofstream(dir + "/plain") << "x";
    StateDumpFile bad(dir + "/plain/state.json");
    EXPECT_FALSE(bad.Write("round"));
    EXPECT_FALSE(bad.Write("exit"));
    EXPECT_EQ(CountLog("--dump-state " + dir + "/plain/state.json: the file cannot be written"), 1);
}

}  // namespace

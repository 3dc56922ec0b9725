// A whole battle headless on the fixed clock: the hero against a passive target, planned card
// by card through the round loop as the player would, over three turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/board/ChessboardManager.h"
#include "game/board/ItemObj.h"
#include "game/cards/CardManager.h"
#include "game/flow/GameBridge.h"
#include "game/foundations/Global.h"
#include "game/foundations/QMsgDispatcher.h"
#include "game/ui/GameUI.h"
#include "game/units/Combat.h"
#include "game/units/PlayerControl.h"
#include "tests/support/EngineTest.h"

namespace quill::test {
namespace {

namespace fs = std::filesystem;

class HeroBattle : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameTypes();
        // The scene is the game's; what it loads by path comes from the fixture.
        dir = MakeTempDir("herobattle");
        fs::copy(fs::path(QUILL_TEST_FIXTURES) / "units", dir, fs::copy_options::recursive);
        fs::create_directories(fs::path(dir) / "Scenes");
        fs::copy_file(fs::path(QUILL_CONTENT_DIR) / "Scenes/TestHeroScene.json",
                      fs::path(dir) / "Scenes/TestHeroScene.json");
        fs::copy(fs::path(QUILL_CONTENT_DIR) / "UI", fs::path(dir) / "UI", fs::copy_options::recursive);
        fs::copy(fs::path(QUILL_CONTENT_DIR) / "Sounds", fs::path(dir) / "Sounds", fs::copy_options::recursive);  // the battle music
        fs::copy(fs::path(QUILL_CONTENT_DIR) / "Prefabs/Card", fs::path(dir) / "Prefabs/Card", fs::copy_options::recursive);
        Paths::SetContentPath(dir);
        Resources::UnloadAll();
        ResetStatics();
    }
    void TearDown() override {
        EngineTest::TearDown();
        ResetStatics();
        fs::remove_all(dir);
    }
    static void ResetStatics() {
        Global::ResetStageValue();
        Global::RoundType = RoundType::Ready;
        Global::SetCurrSceneName(std::nullopt);
        QMsgDispatcher::UnRegisterAllGlobalMsg(nullptr);
    }
    void Watch(FunctionParams& event, const char* name) {
        event.Add([this, name](const ParamList&) {
            trace.push_back(std::string(name) + " T" + std::to_string(Global::TurnValue));
        });
    }
    bool RunTo(const std::string& entry) {
        return RunUntil([&] { return std::find(trace.begin(), trace.end(), entry) != trace.end(); }, 2000);
    }
    static PlayerControl* Hero() { return GameBridge::instance->GetCurrentPlayer(); }
    static CardManager* Deck() { return CardManager::instance; }
    static BaseHex* Cell(int x, int y) { return ChessboardManager::instanes->GetBaseHex(x, y); }
    /// Puts the hand card with this id into a slot.
    static void Play(int slot, const char* id) {
        const CardList& hand = Deck()->HandPile;
        auto it = std::find_if(hand.begin(), hand.end(), [id](const CardPtr& c) { return c->id == id; });
        ASSERT_NE(it, hand.end()) << id << " is not in the hand";
        GameBridge::instance->DragHandCardIntoOperationSlot(slot, static_cast<int>(it - hand.begin()), false);
    }
    static bool Holds(const CardList& list, const char* id) {
        return std::any_of(list.begin(), list.end(), [id](const CardPtr& c) { return c->id == id; });
    }
    void Press() { GameUI::instance->BtnBeginAction->Press(); }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (size_t i = 0; i < logLines.size(); ++i)
            if (logTypes[i] == LogType::Error) out.push_back(logLines[i]);
        return out;
    }

    std::string dir;
    std::vector<std::string> trace;
};

TEST_F(HeroBattle, HeroAgainstAPassiveTarget) {
    Global::SaveHeal = 30;  // carried in hurt: 30 of 40
    ASSERT_TRUE(SceneManager::LoadSceneNow("TestHeroScene"));
    GameBridge* bridge = GameBridge::instance;
    ASSERT_NE(bridge, nullptr);
    Watch(bridge->evenPlayerBeginEnter, "plan");
    Watch(bridge->onPlayerBegin, "act");
    Watch(bridge->onEnemyCompleted, "enemies");
    // The next turn starts right after the enemies: read the hero as its own round left it.
    std::vector<std::string> heroAtRoundEnd;
    bridge->onEnemyCompleted.Add([&](const ParamList&) {
        PlayerControl* h = GameBridge::instance->GetCurrentPlayer();
        heroAtRoundEnd.push_back(h->bloodText);
    });
    Frames(1);  // the battle starts: board, deck and hero

    // The target: a unit that does nothing, two cells above the hero, as the unit manager would
    // place an enemy.
    auto* tpl = Resources::Load<Template>("Prefabs/Test/Dummy");
    ASSERT_NE(tpl, nullptr);
    Ref<GameObject> dummyGo = Instantiate(tpl, GameObject::Find("Units")->transform());
    dummyGo->transform()->SetPosition(Cell(1, 3)->GetStandPosition());
    FightUnit* dummy = dummyGo->GetComponent<FightUnit>();
    dummy->Init();
    dummy->UnitEnterBase(Cell(1, 3), FunctionParams{});
    int dummyDeaths = 0;
    dummy->combat->deadCallBack.Add([&](GameObject*, GameObject*) { ++dummyDeaths; });
    std::vector<int> goldSeen;
    int heroDeaths = 0;
    Hero()->goldCollection.Add([&](const ParamList& p) { goldSeen.push_back(std::any_cast<int>(p[0])); });
    Hero()->onDead.Add([&](const ParamList&) { ++heroDeaths; });
    Combat* hero = Hero()->combat;
    EXPECT_FLOAT_EQ(hero->health, 30);

    // Turn 1: jab and guard upwards, then shove the target one cell on.
    ASSERT_TRUE(RunTo("plan T1"));
    EXPECT_EQ(Deck()->HandPile.size(), 9u);
    Play(0, "9101");
    Play(0, "9102");
    Play(1, "9103");
    bridge->SetSlotDir(0, HexDir::Up);
    bridge->SetSlotDir(1, HexDir::Up);
    EXPECT_EQ(Deck()->currMana, 1) << "two cards in one slot cost one more";
    Press();
    ASSERT_TRUE(RunTo("enemies T1"));
    EXPECT_FLOAT_EQ(dummy->combat->health, 3);
    EXPECT_EQ(dummy->GetStandHex(), Cell(1, 4));
    EXPECT_EQ(dummy->transform()->position(), Cell(1, 4)->GetStandPosition());
    EXPECT_FALSE(Cell(1, 3)->UnitIn.HasUnit());
    EXPECT_EQ(heroAtRoundEnd.back(), "30<color=#00ffff>+2</color>")
        << "shielded by 2 through the enemy round";
    EXPECT_EQ(Hero()->bodyTr->rotation(), Global::DirUp);
    EXPECT_TRUE(Holds(Deck()->DiscardPile, "9101"));

    // Turn 2: the shield is gone; heal, hook the gold in, and spear the target to death.
    Cell(1, 2)->AddItemObj(ItemObj::Gold(2.7f));
    ASSERT_TRUE(RunTo("plan T2"));
    EXPECT_FLOAT_EQ(hero->defenseValue, 0) << "cleared when the hero's turn starts";
    Play(0, "9104");
    Play(0, "9105");
    Play(1, "9106");
    bridge->SetSlotDir(0, HexDir::Up);
    bridge->SetSlotDir(1, HexDir::Up);
    Press();
    ASSERT_TRUE(RunTo("enemies T2"));
    EXPECT_FLOAT_EQ(hero->health, 35);
    EXPECT_EQ(Hero()->goldCount, 2);
    EXPECT_EQ(goldSeen, std::vector<int>{2});
    EXPECT_EQ(GameUI::instance->goldText->text(), "2");
    EXPECT_TRUE(Cell(1, 2)->ItemsIn.empty());
    EXPECT_EQ(dummyDeaths, 1);
    Frames(1);
    EXPECT_FALSE(dummyGo) << "the dead are settled and destroyed";
    EXPECT_FALSE(Cell(1, 4)->UnitIn.HasUnit());

    // Turn 3: a dropping card that hits nothing, one that lands at the end of its line, and a
    // state-holding card whose state reaches no one.
    ASSERT_TRUE(RunTo("plan T3"));
    Play(0, "9107");
    Play(0, "9109");
    Play(1, "9108");
    bridge->SetSlotDir(0, HexDir::Down);
    bridge->SetSlotDir(1, HexDir::Up);
    Press();
    ASSERT_TRUE(RunTo("enemies T3"));
    Frames(1);  // the next turn's draw is 0.25 s away
    const CardList& deckList = *Deck()->oriDrawDeckPile;
    EXPECT_TRUE(Holds(Deck()->DiscardPile, "9107")) << "never laid: discarded as usual";
    EXPECT_TRUE(Holds(deckList, "9107"));
    EXPECT_FALSE(Holds(deckList, "9108")) << "laid on the board: out of the deck";
    EXPECT_FALSE(Holds(Deck()->DiscardPile, "9108"));
    ASSERT_EQ(Cell(1, 3)->ItemsIn.size(), 1u);
    EXPECT_EQ(Cell(1, 3)->ItemsIn[0]->obj->id, "9108");
    EXPECT_TRUE(Holds(Deck()->DiscardPile, "9109")) << "no state took it: back in play";
    EXPECT_TRUE(Holds(deckList, "9109"));
    EXPECT_EQ(deckList.size(), 8u);

    EXPECT_EQ(trace, (std::vector<std::string>{"plan T1", "act T1", "enemies T1", "plan T2", "act T2",
                                               "enemies T2", "plan T3", "act T3", "enemies T3"}));
    EXPECT_EQ(heroDeaths, 0);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace quill::test

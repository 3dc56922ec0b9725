// The plain planner plays the shipped training camp and the first stage to a win: each lesson's
// board can be finished with the cards it deals, and the planner reads them well enough for
// soak runs and stage trials to mean something.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/platform/Files.h"
#include "engine/platform/Random.h"
#include "game/GameTypes.h"
#include "game/cards/Card.h"
#include "game/flow/AutoPlayer.h"
#include "game/flow/GameBridge.h"
#include "game/foundations/Global.h"
#include "game/foundations/QMsgDispatcher.h"
#include "game/persistence/XmlOperation.h"
#include "game/ui/GameUI.h"
#include "game/units/Combat.h"
#include "game/units/PlayerControl.h"
#include "tests/game/ShippedContentTest.h"

namespace {

struct Case {
    const char* scene;
    int difficulty;
    const char* won;  // the log line of the win
    int maxTurns;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.scene << " at difficulty " << c.difficulty; }

class AutoPlayerWins : public ShippedContentTest, public ::testing::WithParamInterface<Case> {
protected:
};

TEST_P(AutoPlayerWins, WithinItsTurns) {
    const Case& c = GetParam();
    quill::Random::InitState(11);
    Global::SetCurrSceneDiff(c.difficulty);
    ASSERT_TRUE(quill::SceneManager::LoadSceneNow(c.scene));
    GameBridge* bridge = GameBridge::instance;
    ASSERT_NE(bridge, nullptr);
    bool planning = false, panel = false, lost = false;
    int plannings = 0;
    bridge->evenPlayerBeginEnter.Add([&](const ParamList&) {
        planning = true;
        ++plannings;
    });
    if (GameUI* ui = GameUI::instance) ui->onBuildPanelOpened.Add([&panel] { panel = true; });
    Frames(1);
    PlayerControl* hero = bridge->GetCurrentPlayer();
    ASSERT_NE(hero, nullptr);
    hero->onDead.Add([&lost](const ParamList&) { lost = true; });

    // A win loads the next scene, so the loop stops at the win's log line and touches nothing
    // of the old scene after it.
    const bool won = RunUntil(
        [&] {
            if (CountLog(c.won) > 0 || lost || plannings > c.maxTurns) return true;
            if (panel) {  // a chest, fair or smithy: leave it as it came
                panel = false;
                if (GameUI* ui = GameUI::instance) ui->CloseBuildPanels();
            }
            if (planning) {
                planning = false;
                AutoPlayer::PlanTurn(*bridge);
                bridge->BeginAction();
            }
            return false;
        },
        60 * 60 * 12);
    ASSERT_TRUE(won) << "the run stalled";
    EXPECT_FALSE(lost) << c.scene << ": the hero died";
    EXPECT_EQ(CountLog(c.won), 1) << c.scene << ": no win in " << plannings << " planning phases";
    EXPECT_LE(plannings, c.maxTurns);
}

INSTANTIATE_TEST_SUITE_P(ShippedScenes, AutoPlayerWins,
                         ::testing::Values(Case{"Guide1Scene", 1, "赢得教学第1关", 3},
                                           Case{"Guide2Scene", 1, "赢得教学第2关", 3},
                                           Case{"Guide3Scene", 1, "赢得教学第3关", 4},
                                           Case{"Guide4Scene", 1, "赢得教学第4关", 4},
                                           Case{"Guide5Scene", 1, "赢得教学第5关", 10},
                                           Case{"Guide6Scene", 1, "赢得教学第6关", 20},
                                           Case{"Guide7Scene", 1, "赢得教学第7关", 20},
                                           Case{"World1-1-1", 1, "赢得闯关第1-1", 20}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.scene;
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

}  // namespace

namespace {

// Chests and fairs: a card joins the deck only when the planner can aim it and it beats a punch,
// since every other card only makes the heals come round less often.
class AutoPlayerCardChoice : public ShippedContentTest {
protected:
    static CardPtr Of(const char* path) {
        Card* tpl = quill::Resources::Load<Card>(path);
        return tpl ? Card::NewCard(*tpl) : nullptr;
    }
};

TEST_F(AutoPlayerCardChoice, TakesTheMostUsefulCardWorthAddingOrNone) {
    struct Offer {
        std::vector<const char*> cards;
        int gold;
        const char* taken;  // null: none
    };
    const Offer offers[] = {
        // a pick-up, an idle and a state it does not aim
        {{"Deck/Pool/Grade1/1108", "Deck/Pool/Grade1/1110", "Deck/Pool/Grade3/3104"}, 99, nullptr},
        // no better than the starting cards
        {{"Deck/Pool/Grade1/1102", "Deck/Pool/Grade1/1104"}, 99, nullptr},
        // the big heal beats the heavy punch
        {{"Deck/Pool/Grade1/1101", "Deck/Pool/Grade4/4104", "Deck/Pool/Grade1/1108"}, 99, "Deck/Pool/Grade4/4104"},
        {{"Deck/Pool/Grade4/4102", "Deck/Pool/Grade1/1101"}, 5, "Deck/Pool/Grade1/1101"},  // what the gold pays for
        {{"Deck/Pool/Grade4/4102", "Deck/Pool/Grade1/1101"}, 9, "Deck/Pool/Grade4/4102"},
        {{"Deck/Pool/Grade4/4102"}, 8, nullptr},
    };
    for (const Offer& o : offers) {
        CardList cards;
        for (const char* path : o.cards) {
            cards.push_back(Of(path));
            ASSERT_NE(cards.back(), nullptr) << path;
        }
        const CardPtr taken = AutoPlayer::CardToAdd(cards, o.gold);
        const std::string first = o.cards.front();
        if (!o.taken) {
            EXPECT_EQ(taken, nullptr) << "offer starting " << first << ": took " << taken->id;
        } else {
            ASSERT_NE(taken, nullptr) << "offer starting " << first;
            EXPECT_EQ(taken->id, Of(o.taken)->id) << "offer starting " << first;
        }
    }
}

}  // namespace

// The hero carrying out its slots: facing, pacing and progress, drops, state-holding cards,
// gold, and what happens when it dies on the way.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/actions/AtkMethod.h"
#include "game/actions/DefMethod.h"
#include "game/actions/HealMethod.h"
#include "game/actions/SklMethod.h"
#include "game/board/ItemObj.h"
#include "game/cards/Card.h"
#include "game/cards/HalfAreaAction.h"
#include "game/units/StandardState.h"
#include "game/units/UnitRelays.h"
#include "tests/game/units/HeroTestSupport.h"

namespace quill::test {
namespace {

// H the hero; E an enemy; # a rock. Up is two lines up, RightUp one line up and two right.
const std::vector<std::string> kField = {
    "    x", " ", "    a", "  b   c", "    e", "  #   d", "    H", "  f   g", " ",
};

// Puts one hero with 20 health, and no attack or defense of its own, on H of kField. Tests build
// actions with Act, wrap them with MakeCard and play them with Round; what the hero reports
// through the relays gathers in `laid`, `returned` and `settlements`.
class PlayerControlTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        board = std::make_unique<TestBoard>(kField, 0, -1);
        // The rock lies one step LeftUp of H. It refuses walkers to pass and to stay yet counts as
        // a fight target, so a shot can meet it while a card cannot be left there.
        LoggingSurface* rock = PutSurface(board->Cell('#'), "rock");
        rock->walkerPasses = rock->walkerStays = false;
        rock->fightTarget = true;
        GameObject* go = GameObject::Create("Hero");
        go->SetTag("Player");
        GameObject::Create("Body", go->transform());
        go->transform()->SetPosition(board->Cell('H')->GetStandPosition());
        Combat* c = go->AddComponent<Combat>();
        c->health = c->maxHealth = 20;
        c->attack = 0;
        c->defense = 0;
        hero = go->AddComponent<PlayerControl>();
        hero->Init(board->Cell('H'), -1, -1);
        UnitRelays::AbandonCardToBase = [this](const CardPtr& card, BaseHex* cell) {
            laid.push_back(card->id + "@" + board->Names({cell}));
        };
        // The suffix tells whether the round's finish callback had already run when the card came
        // back. `finished` keeps its value until the next Round, so a card returned between rounds
        // reads " after" too.
        UnitRelays::StateHoldCardToDeck = [this](const CardPtr& card) {
            returned.push_back(card->id + (finished ? " after" : " before"));
        };
        UnitRelays::Liquidation = [this] { ++settlements; };
    }

    // Keeps the action in `actions`, so the pointer handed out stays good until the fixture goes:
    // when the vector grows, the unique_ptr moves but the action does not. `state` is merely
    // pointed to and must outlive the rounds that use it.
    HalfAreaAction* Act(ActionType type, ZoneType zone, int distance, float v1, float v2 = 0,
                        StandardState* state = nullptr) {
        auto a = std::make_unique<HalfAreaAction>();
        a->acType = type;
        a->zoneType = zone;
        a->Distance = distance;
        a->value1 = v1;
        a->value2 = v2;
        a->state = state;
        switch (type) {
            case ActionType::Melee:
            case ActionType::Shoot:
                a->method = &atk;
                break;
            case ActionType::Heal:
                a->method = &heal;
                break;
            case ActionType::Defense:
                a->method = &def;
                break;
            default:
                a->method = &skl;
                break;
        }
        actions.push_back(std::move(a));
        return actions.back().get();
    }
    // Makes a card whose top half refers to the actions without owning them, so one action may
    // appear twice in a card or in several cards. Tests compare `saveCard` with the pointer
    // returned here.
    CardPtr MakeCard(const std::string& id, std::vector<HalfAreaAction*> acts, bool drop = false,
                     bool hold = false) {
        auto c = std::make_shared<Card>();
        c->id = id;
        c->isAbandon = drop;
        c->stateHold = hold;
        c->topHalfList = std::make_shared<HalfAreaActionList>(std::move(acts));
        return c;
    }
    /// Runs one round of the hero with these slots; true when it finished.
    bool Round(std::vector<CardList> slots, std::vector<HexDir> dirs, int maxFrames = 2000) {
        // Only the records of a single round are cleared. `laid`, `returned`, `settlements` and
        // `fired` run on across rounds, so a test either expects both rounds in them or clears
        // them itself.
        progress.clear();
        progressTimes.clear();
        finished = false;
        finishes = 0;
        const float start = Time::time();
        hero->OnEnterRound(RoundType::PlayerBegin, slots, dirs, Function([this] {
                               finished = true;
                               ++finishes;
                           }),
                           FunctionParams([this, start](const ParamList& p) {
                               progress += "(" + std::to_string(std::any_cast<int>(p[0])) + "," +
                                           std::to_string(std::any_cast<int>(p[1])) + ")";
                               progressTimes.push_back(Time::time() - start);
                           }));
        // False means the frames ran out first, which is how a test shows that a round does not
        // finish. The callbacks hold `this` and a copy of `start`, not this call's locals, so they
        // may still fire after it returns.
        return RunUntil([this] { return finished; }, maxFrames);
    }

    AtkMethod atk;
    HealMethod heal;
    DefMethod def;
    SklMethod skl;
    // Declared after the four methods, so it is destroyed before them and no action outlives the
    // method it points to.
    std::vector<std::unique_ptr<HalfAreaAction>> actions;
    std::unique_ptr<TestBoard> board;
    PlayerControl* hero = nullptr;
    std::vector<std::string> laid, returned;
    std::string progress;
    std::vector<float> progressTimes;
    bool finished = false;
    int finishes = 0;
    int settlements = 0;
};

// Four idle actions in three cards over two slots, enough to tell apart what happens per round,
// per slot, per card and per action.
TEST_F(PlayerControlTest, SlotsAreTurnedToPacedAndReportedCardByCard) {
    HalfAreaAction* idle = Act(ActionType::Idle, ZoneType::None, 0, 0);
    CardPtr twoActions = MakeCard("1", {idle, idle}), one = MakeCard("2", {idle}),
            other = MakeCard("3", {idle});
    ASSERT_TRUE(Round({{twoActions, one}, {other}}, {HexDir::RightUp, HexDir::None}));
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(progress, "(0,0)(0,1)(1,0)");
    // 0.1 s, the round-begin point, 0.1 s, the turn's 0.2 s; then 0.1 s after every action.
    const float expected[] = {0.4f, 0.6f, 0.7f};
    // A card is reported as it starts. The first starts at 0.1 + 0.1 + 0.2 = 0.4 s, its two
    // actions bring the second to 0.6 s, and that card's single action brings the third to 0.7 s.
    // Slot 1 has no direction, so no 0.2 s turn is added.
    ASSERT_EQ(progressTimes.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(progressTimes[i], expected[i], 0.02f) << i;
    EXPECT_EQ(hero->bodyTr->rotation(), Global::DirRightUp) << "a slot without direction keeps the facing";
    // The logged direction is the slot's, not the body's: three actions ran in slot 0, and the one
    // in slot 1 logs None though the body still faces RightUp.
    EXPECT_EQ(CountLog("待机 RightUp"), 3);
    EXPECT_EQ(CountLog("待机 None"), 1);
    ASSERT_EQ(Fired(StateTimePoint::OnRoundBegin).size(), 1u);
    EXPECT_EQ(Fired(StateTimePoint::OnRoundBegin)[0].unit, static_cast<IUnit*>(hero));
    EXPECT_EQ(Fired(StateTimePoint::OnRoundEnd).size(), 1u);
    EXPECT_EQ(settlements, 5) << "before every action and at the end";
}

// The cases differ in what the action reaches. Up from H lie e, a and x at one, two and three
// steps; LeftUp is the rock; Down there is no cell at all.
TEST_F(PlayerControlTest, DroppingCardsAreLaidWhereTheirActionReached) {
    FightUnit* enemy = MakeUnit(board->Cell('e'), "Enemy", 30);
    // Hits the enemy: laid under it.
    CardPtr knife = MakeCard(
        "knife",
        {Act(ActionType::Move, ZoneType::None, 0, 0), Act(ActionType::Melee, ZoneType::Single, 1, 2)}, true);
    // Hits nothing: stays in the hand of the deck.
    CardPtr miss = MakeCard("miss", {Act(ActionType::Melee, ZoneType::Single, 1, 2)}, true);
    // A line stopped by a rock: nowhere to stay there, so on the hero's own cell.
    CardPtr stone = MakeCard("stone", {Act(ActionType::Shoot, ZoneType::Line, 3, 2)}, true);
    // A sweep at the narrow top: the missing flank cells are passed over, the front cell taken.
    CardPtr sweep = MakeCard("sweep", {Act(ActionType::Melee, ZoneType::Sweep, 3, 1)}, true);
    // Pick-up and cast-state drop actions never drop.
    StandardState st;
    st.ID = "ST";
    CardPtr grab = MakeCard("grab", {Act(ActionType::PickUp, ZoneType::Single, 1, 0)}, true);
    CardPtr curse = MakeCard("curse", {Act(ActionType::CastState, ZoneType::Single, 1, 0, 0, &st)}, true);
    ASSERT_TRUE(Round({{knife, grab, curse}, {stone}}, {HexDir::Up, HexDir::LeftUp}));
    ASSERT_TRUE(Round({{miss}, {sweep}}, {HexDir::Down, HexDir::Up}));
    EXPECT_EQ(laid, (std::vector<std::string>{"knife@e", "stone@H", "sweep@x"}));
    // 30 - 2 = 28: the knife alone hurt the enemy, since the sweep's zone lies three steps up,
    // beyond e.
    EXPECT_FLOAT_EQ(enemy->combat->health, 28);
}

// A state-holding card stays with the first copy of the state it cast. It comes back when no new
// copy was added, because nobody was reached or the state was only refreshed, or when the copy
// holding it ends. Impale with distance 2 reaches both e and a.
TEST_F(PlayerControlTest, StateHoldingCardsComeBackWhenNoCopyWasTaken) {
    StandardState st;
    st.ID = "ST_Mark";
    st.count = 2;
    FightUnit* near = MakeUnit(board->Cell('e'), "Enemy");
    FightUnit* far = MakeUnit(board->Cell('a'), "Enemy");
    CardPtr missed =
        MakeCard("missed", {Act(ActionType::CastState, ZoneType::Single, 1, 0, 0, &st)}, false, true);
    CardPtr both =
        MakeCard("both", {Act(ActionType::CastState, ZoneType::Impale, 2, 0, 0, &st)}, false, true);
    ASSERT_TRUE(Round({{missed}, {both}}, {HexDir::Down, HexDir::Up}));
    EXPECT_EQ(returned, std::vector<std::string>{"missed after"}) << "back once the slots were discarded";
    ASSERT_EQ(near->stateList.size(), 1u);
    ASSERT_EQ(far->stateList.size(), 1u);
    EXPECT_NE(near->stateList[0], far->stateList[0]) << "a copy for each unit reached";
    EXPECT_EQ(near->stateList[0]->saveCard, both) << "held by the first copy added";
    EXPECT_EQ(far->stateList[0]->saveCard, nullptr);

    // Cast again on units that have the state already: only refreshed, so the card comes back.
    returned.clear();
    CardPtr again =
        MakeCard("again", {Act(ActionType::CastState, ZoneType::Impale, 2, 0, 0, &st)}, false, true);
    ASSERT_TRUE(Round({{again}}, {HexDir::Up}));
    EXPECT_EQ(returned, std::vector<std::string>{"again after"});
    EXPECT_EQ(near->stateList[0]->saveCard, both);

    // The holder's copy ends: its card comes back with it.
    returned.clear();
    // No frame runs between the death and the check, so the card has to come back within Dead()
    // itself. `finished` is still set from the last round, hence " after".
    near->combat->Dead();
    EXPECT_EQ(returned, std::vector<std::string>{"both after"});
}

// Plays a push whose target must come to rest before the next card starts, then a move that a time
// point shortens.
TEST_F(PlayerControlTest, PushIsWaitedForAndMovesAreShortenedByStates) {
    FightUnit* enemy = MakeUnit(board->Cell('e'), "Enemy");
    // Two steps Up from e lead over a to x, the last cell. The fraction of 2.9 has to be dropped,
    // because a third step would pass the edge.
    CardPtr shove = MakeCard("shove", {Act(ActionType::Push, ZoneType::Single, 1, 2.9f, 10)});
    CardPtr after = MakeCard("after", {Act(ActionType::Idle, ZoneType::None, 0, 0)});
    float restedAt = -1;
    // Round takes its own start time, but no frame runs in between, so `restedAt` and
    // `progressTimes` count from the same moment.
    const float start = Time::time();
    // Watch the pushed unit come to rest.
    hero->StartCoroutine([](FightUnit* u, BaseHex* to, float* at, float t0) -> Routine {
        // The lambda around this gets its data as parameters, which are copied into the
        // coroutine's frame. Captures would live in the temporary lambda, which is gone once the
        // StartCoroutine statement ends.
        co_await WaitUntil{[u, to] { return u->GetStandHex() == to; }};
        *at = Time::time() - t0;
    }(enemy, board->Cell('x'), &restedAt, start));
    ASSERT_TRUE(Round({{shove, after}}, {HexDir::Up}));
    EXPECT_EQ(enemy->GetStandHex(), board->Cell('x'))
        << "power 2.9 pushes two cells, not three off the board";
    EXPECT_FALSE(enemy->isDead);
    ASSERT_GT(restedAt, 0);
    ASSERT_EQ(progressTimes.size(), 2u);
    EXPECT_GE(progressTimes[1], restedAt) << "the next card starts only once the pushed unit is at rest";

    // A move of 3 under a state that halves it at the ready point: one cell.
    onPoint = [](FiredPoint& f, float& distance, float&) {
        // `distance` refers to the value in use, so writing it changes the move itself: floor(3 *
        // 0.5) = 1, one step RightDown from H to g. The point is recorded afterwards, so its
        // value1 is 1 as well.
        if (f.point == StateTimePoint::OnReadyToMove) distance = std::floor(distance * 0.5f);
    };
    CardPtr run = MakeCard("run", {Act(ActionType::Move, ZoneType::None, 0, 3)});
    ASSERT_TRUE(Round({{run}}, {HexDir::RightDown}));
    EXPECT_EQ(hero->GetStandHex(), board->Cell('g'));
    EXPECT_FLOAT_EQ(Fired(StateTimePoint::OnReadyToMove).back().value1, 1);
    // `fired` still holds the first round, so a count of one also shows that being pushed does not
    // fire the move points.
    EXPECT_EQ(Fired(StateTimePoint::OnMoveBefore).size(), 1u);
    EXPECT_EQ(Fired(StateTimePoint::OnMoveAfter).size(), 1u);
}

// The hero loses its health to its own first attack. The round must then stop without calling its
// finish callback, and the death must be announced once.
TEST_F(PlayerControlTest, DeathMidRoundStopsBeforeTheNextAction) {
    int deaths = 0;
    hero->onDead.Add([&](const ParamList&) { ++deaths; });
    // A counter-effect: every attack of the hero hurts the hero.
    onPoint = [this](FiredPoint& f, float&, float&) {
        // Health is set to 0 without a call to Dead(), so the hero has to notice the loss itself
        // before it goes on.
        if (f.point == StateTimePoint::OnAtkAfter && f.unit == hero) hero->combat->health = 0;
    };
    HalfAreaAction* jab = Act(ActionType::Melee, ZoneType::Single, 1, 1);
    CardPtr first = MakeCard("1", {jab}), second = MakeCard("2", {jab});
    // All 400 frames run here, as no finish is expected; the lower limit keeps that wait short.
    // Nobody stands on e, so the attack points fire even for a blow that meets no one.
    EXPECT_FALSE(Round({{first}, {second}}, {HexDir::Up, HexDir::Up}, 400));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(progress, "(0,0)") << "slot 1 is never carried out";
    EXPECT_EQ(Fired(StateTimePoint::OnAtkBefore).size(), 1u);
}

// Follows the start of a turn through its wait on the hero's cell, first with a cell that answers
// late, then with one that kills, and ends with gold and health cut to whole numbers.
TEST_F(PlayerControlTest, TurnStartWaitsForTheCellAndGoldIsTruncated) {
    DefMethod guard;
    // Shows that the turn sets mana rather than adding to it: adding 2 would give -1.
    hero->Mana = -3;
    hero->SetDefenseAction(&guard, HexDir::Up, 4);
    LoggingSurface* spike = PutSurface(board->Cell('H'), "spike");
    spike->hold = true;
    int begun = 0;
    hero->OnEnterTurn(2, 0, Function([&begun] { ++begun; }));
    EXPECT_EQ(hero->Mana, 2);
    EXPECT_FLOAT_EQ(hero->combat->defenseValue, 0);
    Frames(20);
    EXPECT_EQ(events, std::vector<std::string>{"spike round"});
    // Ten more frames tell a real wait for the completion from a mere delay.
    Frames(10);
    EXPECT_EQ(begun, 0) << "the cell has not answered";
    spike->Release();
    Frames(2);
    EXPECT_EQ(begun, 1);

    // Killed by the cell at the start of its turn: no planning, the dead are settled instead.
    spike->hold = false;
    spike->hurtOnEnter = 30;
    // Zeroed so that the check below counts this turn's settlement alone.
    settlements = 0;
    hero->OnEnterTurn(3, 0, Function([&begun] { ++begun; }));
    Frames(30);
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(settlements, 1);

    std::vector<int> collected;
    hero->goldCollection.Add([&](const ParamList& p) { collected.push_back(std::any_cast<int>(p[0])); });
    hero->PickUpGold(ItemObj::Gold(2.7f));
    EXPECT_EQ(hero->goldCount, 2);
    EXPECT_EQ(collected, std::vector<int>{2});
    hero->combat->health = 7.6f;
    hero->SaveCurrData();
    EXPECT_EQ(Global::SaveHeal, 7);
    EXPECT_EQ(Global::SaveGold, 2);
    // These globals outlive the test, so they are put back to -1 for the tests that follow. The
    // checks above are EXPECTs, which do not leave the function, so this line is reached even when
    // one fails.
    Global::SaveHeal = Global::SaveGold = -1;
}

}  // namespace
}  // namespace quill::test

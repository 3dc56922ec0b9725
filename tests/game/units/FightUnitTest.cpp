// Moving along a track, being pushed with every outcome, and the states a unit holds.
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "engine/platform/Files.h"
#include "game/actions/SklMethod.h"
#include "game/cards/Card.h"
#include "game/units/StandardState.h"
#include "game/units/UnitRelays.h"
#include "tests/game/units/HeroTestSupport.h"

namespace quill::test {
namespace {

// One column: each cell is Up of the one below it; beyond f the board ends.
const std::vector<std::string> kColumn = {"f", " ", "e", " ", "d", " ", "c", " ", "b", " ", "a"};

// Adds a one-column board to UnitTest, which supplies the shared events log and signedDead. The
// pointers in cell come from the current board, so a test that replaces board has to fill the map
// again.
class FightUnitTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        board = std::make_unique<TestBoard>(kColumn);
        for (char c : std::string("abcdef")) cell[c] = board->Cell(c);
    }
    /// Surfaces on the given cells that log under the cell's letter.
    void Watch(const std::string& letters) {
        for (char c : letters) PutSurface(cell[c], std::string(1, c));
    }
    std::string Where(FightUnit* u) { return u->GetStandHex() ? board->Names({u->GetStandHex()}) : "-"; }
    std::unique_ptr<TestBoard> board;
    std::map<char, BaseHex*> cell;
};

// The unit wants three cells up from a, but c is taken, so the track is a, b: it begins with the
// start cell and stops one short of the other unit.
TEST_F(FightUnitTest, MoveEndsBeforeTheFirstOccupiedCell) {
    Watch("ab");
    FightUnit* unit = MakeUnit(cell['a'], "Enemy");
    MakeUnit(cell['c'], "Enemy");
    events.clear();
    unit->CalcutaleMoveTrack(3, HexDir::Up, cell['a'], MoveType::Walk);
    EXPECT_EQ(board->Names(unit->trackList), "a b");
    bool done = false;
    // The lambda takes its data as parameters because a coroutine keeps those in its own frame,
    // while captures would vanish with the temporary lambda. It runs at once up to its first wait,
    // so the unit is already off a before any frame passes.
    unit->StartCoroutine([](FightUnit* u, bool* d) -> Routine {
        co_await u->ImplementMove();
        *d = true;
    }(unit, &done));
    EXPECT_EQ(Where(unit), "-") << "between cells while moving";
    Frames(18);  // 0.3 s
    EXPECT_FALSE(done);
    ASSERT_TRUE(RunUntil([&] { return done; }, 10));
    EXPECT_EQ(Where(unit), "b");
    EXPECT_EQ(unit->transform()->position(), cell['b']->GetStandPosition());
    EXPECT_EQ(events, (std::vector<std::string>{"a leave", "b enter"}));
    EXPECT_TRUE(cell['b']->UnitIn.Is(unit));
    EXPECT_FALSE(cell['a']->UnitIn.HasUnit());

    // Nowhere to go: a short wait and the unit stays.
    unit->CalcutaleMoveTrack(2, HexDir::Down, cell['b'], MoveType::Walk);
    // Keeps only the start cell, since a track's first entry is where the unit stands. Cell a is
    // free by now, so the computed track could otherwise lead there.
    unit->trackList.resize(1);
    done = false;
    unit->StartCoroutine([](FightUnit* u, bool* d) -> Routine {
        co_await u->ImplementMove();
        *d = true;
    }(unit, &done));
    // The wait is about half a second: at 60 frames a second it is unfinished after 29 frames and
    // over by 31.
    Frames(29);
    EXPECT_FALSE(done);
    Frames(2);
    EXPECT_TRUE(done);
    EXPECT_EQ(Where(unit), "b");
}

// With health 3 the unit dies from the 3 damage the spike deals as it passes b, so c, the goal of
// this two-cell move, logs no enter. The body stays at b's position without a stand cell, and
// ImplementMove still returns to its caller.
TEST_F(FightUnitTest, MoveStopsWhereTheUnitDies) {
    Watch("abc");
    PutSurface(cell['b'], "spike")->hurtOnEnter = 3;  // replaces b's own surface
    FightUnit* unit = MakeUnit(cell['a'], "Enemy", 3);
    events.clear();
    unit->CalcutaleMoveTrack(2, HexDir::Up, cell['a'], MoveType::Walk);
    bool done = false;
    unit->StartCoroutine([](FightUnit* u, bool* d) -> Routine {
        co_await u->ImplementMove();
        *d = true;
    }(unit, &done));
    ASSERT_TRUE(RunUntil([&] { return done; }, 120));
    EXPECT_TRUE(unit->isDead);
    EXPECT_EQ(Where(unit), "-");
    EXPECT_EQ(unit->transform()->position(), cell['b']->GetStandPosition());
    EXPECT_EQ(events, (std::vector<std::string>{"a leave", "spike pass"}));
    EXPECT_EQ(signedDead.size(), 1u);
}

// The callback must come once however the push ends, and not while the unit is still moving, so
// the count is checked both before and after the expected end.
TEST_F(FightUnitTest, PushesEndOnceForEveryOutcome) {
    struct Case {
        const char* name;
        char from;
        int power;
        const char* others;  // cells holding another unit
        const char* rock;    // cells walkers cannot pass
        const char* end;     // where the pushed unit stands afterwards ("-" dead or gone)
        float health;        // pushed unit's health afterwards (from 10)
        float otherHealth;   // the first other unit's health afterwards
        const char* log;     // what the cells' surfaces were told
        float seconds;       // how long the push takes
    };
    // A blocked push costs the full power, not the cells left over: power 3 from a with a unit on
    // c moves one cell to b, then takes 3 from both units, 10 to 7. That hit lands before b logs
    // its enter. A step takes 0.2 s, the blocked one included, so one cell plus the collision
    // makes 0.4 s.
    const Case cases[] = {
        {"free", 'a', 2, "", "", "c", 10, 10, "a push 2|a leave|b pass|c enter", 0.4f},
        {"into a unit two cells on", 'a', 3, "c", "", "b", 7, 7,
         "a push 3|a leave|b pass|c damage 3 None|b enter", 0.4f},
        {"into an adjacent unit", 'a', 1, "b", "", "a", 9, 9, "a push 1|b damage 1 None", 0.2f},
        {"into a rock", 'a', 2, "", "b", "a", 8, 10, "a push 2|b damage 2 None", 0.2f},
        {"off the board", 'f', 1, "", "", "-", 0, 10, "f push 1|f leave", 0.2f},
        {"with no power", 'a', 0, "", "", "a", 10, 10, "a push 0", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A board of its own for each case; the last one's objects stay where they were.
        board = std::make_unique<TestBoard>(kColumn);
        for (char c : std::string("abcdef")) cell[c] = board->Cell(c);
        Watch("abcdef");
        // The rock keeps its cell's letter, so the damage it takes still logs as b. It has to come
        // after Watch, whose plain surface would otherwise replace it.
        for (const char* r = k.rock; *r; ++r) PutSurface(cell[*r], std::string(1, *r))->walkerPasses = false;
        FightUnit* unit = MakeUnit(cell[k.from], "Enemy", 10);
        FightUnit* other = nullptr;
        for (const char* o = k.others; *o; ++o) other = MakeUnit(cell[*o], "Enemy", 10);
        events.clear();
        int calls = 0;
        cell[k.from]->TakePushPower(nullptr, nullptr, k.power, HexDir::Up,
                                    FunctionParams([&calls](const ParamList&) { ++calls; }));
        // Stops two frames short of the expected end: 0.4 s is 24 frames, so 22 are run and the
        // callback must still be silent. For 0 s the result is -2 and this check is skipped.
        const int frames = static_cast<int>(k.seconds * 60) - 2;
        if (frames > 0) {
            Frames(frames);
            EXPECT_EQ(calls, 0) << "still moving";
        }
        Frames(60);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(Where(unit), k.end);
        EXPECT_FLOAT_EQ(unit->combat->health, k.health);
        if (other) {
            EXPECT_FLOAT_EQ(other->combat->health, k.otherHealth);
        }
        std::string log;
        for (const auto& e : events) log += (log.empty() ? "" : "|") + e;
        EXPECT_EQ(log, k.log);
        // A unit that died or left the board has no stand cell, so GetStandHex would give null
        // here.
        if (k.end[0] != '-') {
            EXPECT_EQ(unit->transform()->position(), unit->GetStandHex()->GetStandPosition());
        }
    }
}

// The cell reports a push only when both its surface and the unit on it are done. LoggingSurface
// answers at once, so a count of 0 right after the call shows that the unit is waited for, and a
// final 1 that both answers become one.
TEST_F(FightUnitTest, PushOnARockWaitsForTheUnitThere) {
    // A unit that may stand on rock is pushed off it: the rock is done at once, the push is not.
    PutSurface(cell['a'], "rock")->walkerPasses = false;
    FightUnit* unit = MakeUnit(cell['a'], "Enemy");
    unit->moveType = MoveType::Through;
    int calls = 0;
    cell['a']->TakePushPower(nullptr, nullptr, 2, HexDir::Up,
                             FunctionParams([&calls](const ParamList&) { ++calls; }));
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(RunUntil([&] { return calls > 0; }, 60));
    EXPECT_EQ(Where(unit), "c");
    Frames(30);
    EXPECT_EQ(calls, 1);
}

// The power is cut to a whole number: 1.9 moves the target one cell and 2.7 moves it two. A second
// value of 11 reverses the direction, so the target on c comes down to b although the call says
// Up.
TEST_F(FightUnitTest, PushPowerIsTruncatedAndElevenPulls) {
    SklMethod skl;
    FightUnit* hero = MakeUnit(cell['a'], "Player");
    FightUnit* target = MakeUnit(cell['c'], "Enemy");
    struct Case {
        float value1, value2;
        ZoneType zone;
        int distance;
        const char* end;
        const char* list;
    };
    // Each case starts where the last one left the target.
    const Case cases[] = {
        {1.9f, 11, ZoneType::Single, 2, "b", "c"},  // pulled one cell toward the hero
        {2.7f, 10, ZoneType::Single, 1, "d", "b"},  // pushed on two cells
        {3, 10, ZoneType::Circle, 1, "d", ""},      // no push over a circle
        {1, 10, ZoneType::Line, 5, "e", "d"},       // the first unit on the line
    };
    for (const Case& k : cases) {
        int calls = 0;
        // The list names the cell the target stood on when the push was sent, not where it ends.
        // The callback is also due for the circle, which lists no cell and moves nobody.
        const HexList& list = skl.SendPush(hero->gameObject(), hero, hero->combat, k.value1, k.value2,
                                           k.distance, cell['a'], ActionType::Push, HexDir::Up, k.zone,
                                           FunctionParams([&calls](const ParamList&) { ++calls; }));
        EXPECT_EQ(board->Names(list), k.list);
        ASSERT_TRUE(RunUntil([&] { return calls > 0; }, 120));
        Frames(5);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(Where(target), k.end);
    }
}

// Follows one cast state into two holders. Each gets a copy with its own count, but the saved card
// can go to only one of them: the first TakeState takes it out of cast, so the second copy has
// none.
TEST_F(FightUnitTest, EachHolderKeepsItsOwnCopyOfAState) {
    std::vector<std::string> registered;
    // These hooks refer to locals of the test, so they rely on UnitTest::TearDown clearing the
    // relays before the engine is torn down.
    UnitRelays::TimePointStateRegister = [&](StateTimePoint p, IUnit*) { registered.push_back(ToString(p)); };
    UnitRelays::ReduceStateRegister = [&](StateTimePoint p, IUnit*) {
        registered.push_back("reduce " + ToString(p));
    };
    std::vector<std::shared_ptr<Card>> back;
    UnitRelays::StateHoldCardToDeck = [&](const std::shared_ptr<Card>& c) { back.push_back(c); };
    int unlisted = 0;
    UnitRelays::TimePointStateUnRegister = [&](IUnit*) { ++unlisted; };

    FightUnit* first = MakeUnit(cell['a'], "Enemy");
    FightUnit* second = MakeUnit(cell['b'], "Enemy");
    StandardState cast;
    cast.ID = "ST_Poison";
    cast.acType = StateType::ActionSelf;
    cast.acTime = StateTimePoint::OnTurnBegin;
    cast.redeceTrigger = StateTimePoint::OnAtkAfter;
    cast.count = 2;
    auto card = std::make_shared<Card>();
    cast.saveCard = card;

    first->TakeState(nullptr, nullptr, &cast, HexDir::Up, ZoneType::Single);
    second->TakeState(nullptr, nullptr, &cast, HexDir::Up, ZoneType::Single);
    ASSERT_EQ(first->stateList.size(), 1u);
    ASSERT_EQ(second->stateList.size(), 1u);
    EXPECT_NE(first->stateList[0], second->stateList[0]);
    EXPECT_EQ(first->stateList[0]->saveCard, card) << "the card goes with the first copy";
    EXPECT_EQ(second->stateList[0]->saveCard, nullptr);
    EXPECT_EQ(cast.saveCard, nullptr);
    EXPECT_EQ(registered, (std::vector<std::string>{"OnTurnBegin", "reduce OnAtkAfter", "OnTurnBegin",
                                                    "reduce OnAtkAfter"}));

    // The same state again refreshes the count only.
    first->CountWhenTurnBeginFinish();
    EXPECT_EQ(first->stateList[0]->count, 1);
    EXPECT_EQ(second->stateList[0]->count, 2) << "copies count down on their own";
    // The held copy has counted down to 1; taking the state again sets it to 3 rather than adding
    // up to 4.
    cast.count = 3;
    first->TakeState(nullptr, nullptr, &cast, HexDir::Up, ZoneType::Single);
    EXPECT_EQ(first->stateList.size(), 1u);
    EXPECT_EQ(first->stateList[0]->count, 3);
    EXPECT_EQ(registered.size(), 4u) << "not registered again";

    // Counted down by its reduce trigger when the holder itself triggers it.
    first->ReduceStateCountWhenTrigger(StateTimePoint::OnAtkAfter, second);
    EXPECT_EQ(first->stateList[0]->count, 3);
    first->ReduceStateCountWhenTrigger(StateTimePoint::OnAtkAfter, first);
    EXPECT_EQ(first->stateList[0]->count, 2);

    // Ending: the card comes back once, and the holder leaves the registry.
    first->stateList[0]->count = 0;
    first->LiquidationOverState(false);
    EXPECT_TRUE(first->stateList.empty());
    EXPECT_EQ(back, std::vector<std::shared_ptr<Card>>{card});
    EXPECT_EQ(unlisted, 1);
    second->combat->Dead();
    EXPECT_TRUE(second->stateList.empty()) << "a holder's death ends its states";
    EXPECT_EQ(back.size(), 1u);
}

TEST_F(FightUnitTest, PresentationObjectsAreMadeOnceAndShownAgain) {
    Paths::SetContentPath(contentDir + "/units");
    Resources::UnloadAll();
    auto* guard = Resources::Load<Template>("Prefabs/Test/Guard");
    auto* other = Resources::Load<Template>("Prefabs/Ouline/EnemyOutline");
    ASSERT_NE(guard, nullptr);
    FightUnit* unit = MakeUnit(cell['a'], "Enemy");
    GameObject* def = unit->GetDefShowObj(guard);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->name(), "Guard");
    EXPECT_EQ(def->transform()->parent(), unit->transform());
    // Switched on so that the reset has something to undo: activeSelf is the child's own flag, and
    // hiding the parent alone would leave it true.
    def->transform()->Find("Up")->gameObject()->SetActive(true);
    unit->ResetDefShowObj();
    EXPECT_FALSE(def->activeSelf());
    EXPECT_FALSE(def->transform()->Find("Up")->gameObject()->activeSelf());
    EXPECT_EQ(unit->GetDefShowObj(other), def) << "one defense object, whatever template comes later";
    EXPECT_TRUE(def->activeSelf());

    GameObject* shown = unit->GetShowObj(other);
    ASSERT_NE(shown, nullptr);
    shown->SetActive(false);
    // The object is kept for its template: asking again returns the hidden one and switches it
    // back on, while a null template gives no object.
    EXPECT_EQ(unit->GetShowObj(other), shown);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_EQ(unit->GetShowObj(nullptr), nullptr);
}

}  // namespace
}  // namespace quill::test

// What a cell tells its surface and building when units come, go, pass and stay, how effects
// reach what stands on it, and the items lying on it.
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "engine/platform/Files.h"
#include "game/board/ItemObj.h"
#include "game/cards/Card.h"
#include "game/units/StandardState.h"
#include "tests/game/units/HeroTestSupport.h"

namespace quill::test {
namespace {

/// A unit that writes down what it is given.
class PickingUnit : public FightUnit {
public:
    // Borrowed, and read without a null check, so it has to be set before the unit can pick
    // anything up; Picker points it at the fixture's event list.
    std::vector<std::string>* log = nullptr;
    void PickUpGold(const std::shared_ptr<ItemObj>& obj) override {
        // The cast to int keeps decimals out of the text, so a value of 2 is logged as "gold 2".
        log->push_back("gold " + std::to_string(static_cast<int>(obj->value)));
    }
    void PickUpCard(const std::shared_ptr<ItemObj>& obj) override { log->push_back("card " + obj->obj->id); }
};

// Gives each test two separate cells, a and b, with no surface or building until the test puts one
// there. Units made by Picker write to the same event list as the test surfaces and buildings, so
// one comparison checks the order across all of them.
class CellEventTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        Paths::SetContentPath(contentDir + "/units");
        // Drops what was loaded before, so that assets are looked up under the content path just
        // set.
        Resources::UnloadAll();
        board = std::make_unique<TestBoard>(std::vector<std::string>{"a   b"});
        // The cells belong to the board; these pointers are good for as long as it lives.
        a = board->Cell('a');
        b = board->Cell('b');
    }
    // With a null cell the unit is created but stands nowhere, which lets a test call the cell's
    // handlers itself.
    PickingUnit* Picker(BaseHex* hex) {
        auto* u = MakeUnit<PickingUnit>(nullptr, "Enemy");
        // Set before entering, because a cell with items on it hands them over as the unit comes
        // in.
        u->log = &events;
        if (hex) u->UnitEnterBase(hex, FunctionParams{});
        return u;
    }
    static std::shared_ptr<ItemObj> CardOf(const std::string& id) {
        auto card = std::make_shared<Card>();
        card->id = id;
        return ItemObj::CardItem(card);
    }
    /// Which item models the cell shows.
    std::string Shown(BaseHex* hex) const {
        // Active models are joined with a space, so two showing at once would give "ItemGold
        // ItemCard" and fail a comparison with one name.
        std::string out;
        for (const char* n : {"ItemGold", "ItemCard", "ItemMix"})
            if (Transform* t = hex->transform()->Find(n); t && t->gameObject()->activeSelf())
                out += out.empty() ? n : std::string(" ") + n;
        return out;
    }
    // The callback holds a reference to the counter, so the counter has to outlive every call
    // still pending.
    FunctionParams Counter(int& calls) {
        return FunctionParams([&calls](const ParamList&) { ++calls; });
    }
    std::unique_ptr<TestBoard> board;
    BaseHex* a = nullptr;
    BaseHex* b = nullptr;
};

// With no surface or building there is nobody to wait for, so each callback has run by the time
// the handler returns.
TEST_F(CellEventTest, PlainCellsAnswerAtOnce) {
    PickingUnit* unit = Picker(nullptr);
    int calls = 0;
    a->OnEnterBase(unit, Counter(calls));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(a->UnitIn.Is(unit));
    a->OnPassBase(unit, Counter(calls));
    a->OnRoundBegin(unit, Counter(calls));
    a->OnHold(unit, Counter(calls));
    EXPECT_EQ(calls, 4);
    a->OnLeaveBase(unit, Counter(calls));
    EXPECT_EQ(calls, 5);
    // Of the calls so far, entering set the unit and leaving cleared it.
    EXPECT_FALSE(a->UnitIn.HasUnit());
    b->OnEnterBase(unit, FunctionParams{});  // no callback: only the unit is recorded
    EXPECT_TRUE(b->UnitIn.Is(unit));

    // Without a unit nothing happens, not even the callback.
    a->OnEnterBase(nullptr, Counter(calls));
    a->OnPassBase(nullptr, Counter(calls));
    a->OnRoundBegin(nullptr, Counter(calls));
    a->OnHold(nullptr, Counter(calls));
    a->OnLeaveBase(nullptr, Counter(calls));
    EXPECT_EQ(calls, 5);
    int pushes = 0;
    a->TakePushPower(nullptr, nullptr, 2, HexDir::Up, Counter(pushes));
    EXPECT_EQ(pushes, 1) << "a push on an empty cell is over at once";
}

TEST_F(CellEventTest, SurfaceAndBuildingAreWaitedForTogetherAndOnce) {
    LoggingSurface* surface = PutSurface(a);
    // Makes the surface keep its callback until Release, so the test decides which side answers
    // first.
    surface->hold = true;
    HoldingBuild* build = PutBuild(a);
    PickingUnit* unit = Picker(nullptr);
    int calls = 0;
    a->OnEnterBase(unit, Counter(calls));
    EXPECT_EQ(events, (std::vector<std::string>{"surface enter", "build enter"}));
    surface->Release();
    EXPECT_EQ(calls, 0) << "the building is not done yet";
    build->Release();
    EXPECT_EQ(calls, 1);

    // Answering twice does not count twice.
    a->OnPassBase(unit, Counter(calls));
    // A copy of the building's callback, called by hand so that it can answer twice. The count
    // stays at 1 because the surface still owes its answer; if the second call counted, the pass
    // would finish too early.
    FunctionParams first = build->pending.at(0);
    first(ParamList{});
    first(ParamList{});
    EXPECT_EQ(calls, 1);
    surface->Release();
    EXPECT_EQ(calls, 2);

    // Holding: the surface is told without being waited for; the building keeps the unit.
    events.clear();
    a->OnHold(unit, Counter(calls));
    EXPECT_EQ(events, (std::vector<std::string>{"surface hold", "build hold"}));
    // The surface's release changes nothing here, as holding waits for the building alone.
    surface->Release();
    EXPECT_EQ(calls, 2);
    build->Release();
    EXPECT_EQ(calls, 3);

    // Leaving clears the cell once the handlers were told.
    a->OnLeaveBase(unit, Counter(calls));
    // The unit is already gone from the cell while both callbacks are still pending; the leave
    // callback itself waits for both.
    EXPECT_FALSE(a->UnitIn.HasUnit());
    surface->Release();
    build->Release();
    EXPECT_EQ(calls, 4);
}

TEST_F(CellEventTest, RoundBeginIsForTheSurfaceOnly) {
    // The unit enters before the building is put there, so the building has no enter event to
    // record and the checks below see round begin alone.
    PickingUnit* unit = Picker(a);
    HoldingBuild* build = PutBuild(a);
    int calls = 0;
    a->OnRoundBegin(unit, Counter(calls));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(build->pending.empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(CellEventTest, ProtectingSurfaceKeepsHitsAndStatesButNotHeals) {
    LoggingSurface* surface = PutSurface(a);
    surface->protecting = true;
    FightUnit* unit = MakeUnit(a, "Enemy", 10);
    // Half of the maximum of 10, so a heal of 2 has room to show.
    unit->combat->health = 5;
    StandardState state;
    state.ID = "ST";
    // Forgets what was logged while the unit was placed on the cell.
    events.clear();
    a->TakeDamage(nullptr, nullptr, 3, HexDir::Up, ZoneType::Single);
    a->TakeState(nullptr, nullptr, &state, HexDir::Up, ZoneType::Single);
    a->TakeHeal(nullptr, nullptr, 2, HexDir::Up, ZoneType::Single);
    EXPECT_EQ(events,
              (std::vector<std::string>{"surface damage 3 Up", "surface state Up", "surface heal 2 Up"}));
    // The hit of 3 is kept off and the heal gets through: 5 + 2 = 7. Without protection the same
    // hit then brings 7 down to 4.
    EXPECT_FLOAT_EQ(unit->combat->health, 7);
    EXPECT_TRUE(unit->stateList.empty());
    surface->protecting = false;
    a->TakeDamage(nullptr, nullptr, 3, HexDir::Up, ZoneType::Single);
    a->TakeState(nullptr, nullptr, &state, HexDir::Up, ZoneType::Single);
    EXPECT_FLOAT_EQ(unit->combat->health, 4);
    EXPECT_EQ(unit->stateList.size(), 1u);
}

TEST_F(CellEventTest, ItemsArePickedUpInOrderAndShownByOneModel) {
    // The null in the middle must neither be stored nor stop the gold after it.
    a->AddItemObj(std::vector<std::shared_ptr<ItemObj>>{ItemObj::Gold(1), nullptr, ItemObj::Gold(2)});
    EXPECT_EQ(Shown(a), "ItemGold");
    EXPECT_EQ(a->ItemsIn.size(), 2u) << "missing entries are skipped";
    PickingUnit* unit = Picker(nullptr);
    a->OnPassBase(unit, FunctionParams{});
    EXPECT_EQ(events, (std::vector<std::string>{"gold 1", "gold 2"}));
    EXPECT_TRUE(a->ItemsIn.empty());
    EXPECT_EQ(Shown(a), "");
    EXPECT_FALSE(a->UnitIn.HasUnit()) << "passing does not stand";

    b->AddItemObj(CardOf("7"));
    b->AddItemObj(CardOf("8"));
    EXPECT_EQ(Shown(b), "ItemCard");
    // Cards alone show ItemCard; the first gold among them switches the cell to the mixed model,
    // and ItemCard must go out.
    b->AddItemObj(ItemObj::Gold(1));
    EXPECT_EQ(Shown(b), "ItemMix");
    EXPECT_EQ(b->transform()->Find("ItemMix")->localPosition(), Vector3(0, 0.3f, 0)) << "own placement kept";

    // Dropped where a unit stands: straight to it.
    events.clear();
    // The unit has to be standing on the cell before the drop, since that is what sends the items
    // to it without lying in ItemsIn.
    a->OnEnterBase(unit, FunctionParams{});
    a->AddItemObj(std::vector<std::shared_ptr<ItemObj>>{ItemObj::Gold(3), CardOf("9")});
    EXPECT_EQ(events, (std::vector<std::string>{"gold 3", "card 9"}));
    EXPECT_TRUE(a->ItemsIn.empty());
    EXPECT_EQ(Shown(a), "");

    // A card item without its card cannot be handed over; the rest still is.
    events.clear();
    b->OnEnterBase(Picker(nullptr), FunctionParams{});
    EXPECT_EQ(events, (std::vector<std::string>{"card 7", "card 8", "gold 1"}));
    // The cell has to be empty first, or the new items would go straight to the unit standing
    // there.
    b->OnLeaveBase(b->UnitIn.Get(), FunctionParams{});
    events.clear();
    b->AddItemObj(std::vector<std::shared_ptr<ItemObj>>{ItemObj::CardItem(nullptr), ItemObj::Gold(4)});
    // The pick-up is called directly for a unit that was not entered on this cell.
    b->PickUpThisBase(unit);
    EXPECT_EQ(events, (std::vector<std::string>{"gold 4"}));
    // The card item without a card is reported in the log once, while the gold after it still
    // arrives.
    EXPECT_EQ(CountLog("拾取道具出错"), 1);
}

TEST_F(CellEventTest, DyingDropsTheLootOnTheCell) {
    PickingUnit* unit = Picker(a);
    // The cell lets go of the unit before the loot lands; otherwise the unit would collect its own
    // loot and the event list would not be empty.
    a->OnDeadInBase(unit, {ItemObj::Gold(2), CardOf("5")});
    EXPECT_FALSE(a->UnitIn.HasUnit());
    ASSERT_EQ(a->ItemsIn.size(), 2u);
    EXPECT_EQ(a->ItemsIn[0]->objType, "Gold");
    EXPECT_EQ(a->ItemsIn[1]->objType, "Card");
    EXPECT_EQ(Shown(a), "ItemMix");
    EXPECT_TRUE(events.empty());

    // A unit that has died but is still registered on its cell takes nothing dropped there:
    // the items lie on the cell instead of leaving with it.
    PickingUnit* dead = Picker(b);
    dead->combat->Dead();
    // A precondition of this part: Dead() alone leaves the unit on the cell, so the cell has to
    // look at whether the unit is dead, not just whether one is there.
    ASSERT_TRUE(b->UnitIn.Is(dead));
    // Both ways of adding, a single item and a list, have to leave the items on the cell.
    b->AddItemObj(CardOf("6"));
    b->AddItemObj(std::vector<std::shared_ptr<ItemObj>>{ItemObj::Gold(1)});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(b->ItemsIn.size(), 2u);
    EXPECT_EQ(Shown(b), "ItemMix");
}

}  // namespace
}  // namespace quill::test

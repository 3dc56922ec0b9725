// Card assets as read from content, copying, and the lookups by id.
#include <gtest/gtest.h>

#include "engine/assets/ContentReader.h"
#include "engine/assets/TypeRegistry.h"
#include "game/actions/ActionMethod.h"
#include "game/cards/DeckCard.h"
#include "game/cards/HalfAreaAction.h"
#include "game/foundations/ScriptHelper.h"
#include "tests/game/cards/CardTestSupport.h"

using namespace cards_test;

namespace {

// Checks how a card is read from content, what a copy takes from its template, how a broken file
// is reported and how lookups pick a card from a list. Loaded cards are shared templates, so links
// between them are compared by address. The tests that need instances make them with Card::NewCard
// and change copy numbers there, leaving loaded templates as they were.
class CardModelTest : public CardTest {};

TEST_F(CardModelTest, ReadsCardFieldsActionsAndTheUpgradePairThatNameEachOther) {
    Card* strike = Tpl("cards/Strike");
    // Tpl records a failed load but carries on and returns null, so the test has to stop here
    // itself.
    ASSERT_NE(strike, nullptr);
    EXPECT_EQ(strike->id, "1001");
    EXPECT_EQ(strike->name, "殴打");
    EXPECT_EQ(strike->copy, 0);
    ASSERT_EQ(strike->topHalfList->size(), 1u);
    const HalfAreaAction* a = strike->topHalfList->at(0);
    EXPECT_EQ(a->acType, ActionType::Melee);
    EXPECT_EQ(a->zoneType, ZoneType::Single);
    EXPECT_EQ(a->Distance, 1);
    EXPECT_FLOAT_EQ(a->value1, 3);
    // The two forms refer to each other; both load, and each points at the other.
    ASSERT_NE(strike->Upgrade, nullptr);
    EXPECT_EQ(strike->Upgrade->id, "11001");
    EXPECT_TRUE(strike->Upgrade->IsUpgrade);
    EXPECT_EQ(strike->Upgrade->Downgrade, strike);
    // Loading the upgraded form by its own path gives the object already reached through the link.
    // A second object for the same file would break each comparison by address.
    EXPECT_EQ(Tpl("cards/StrikePlus"), strike->Upgrade);
    // Enumerations may be written by number too.
    EXPECT_EQ(Tpl("cards/Block")->topHalfList->at(0)->acType, ActionType::Defense);
    EXPECT_EQ(Tpl("cards/Twin")->twinCard, Tpl("cards/TwinToken"));
    // Done before cards/Punch is loaded, because that card's action refers to an asset of this
    // type.
    quill::TypeRegistry::Instance().RegisterAsset<ActionMethod>("ActionMethod");
    const HalfAreaAction* punch = Tpl("cards/Punch")->topHalfList->at(0);
    ASSERT_NE(punch->method, nullptr);
    EXPECT_EQ(punch->method, quill::Resources::Load<ActionMethod>("cards/methods/Atk"));
    EXPECT_EQ(quill::ContentDiagnostics::Count(), 0);
}

TEST_F(CardModelTest, NewCardCopiesTheListedFieldsAndNumbersTheCopy) {
    // The numbers differ from one another (grade 3, rare 5, price 7), so two fields swapped in the
    // copy would show up.
    Card tpl;
    tpl.id = "3103";
    tpl.name = "血契";
    tpl.grade = 3;
    tpl.rare = 5;
    tpl.price = 7;
    tpl.CostTop = -1;
    tpl.isTemp = true;
    tpl.isAbandon = false;
    tpl.twinspell = true;
    Card twin;
    tpl.twinCard = &twin;
    // Set to a real card so that the null expected in the copy shows the link was dropped, not
    // that it was empty from the start.
    tpl.twinCopy = std::make_shared<Card>();
    tpl.stateHold = true;
    tpl.IsGhost = true;
    tpl.IsUpgrade = true;
    Card up, down;
    tpl.Upgrade = &up;
    tpl.Downgrade = &down;
    tpl.copy = 4;

    CardPtr c = Card::NewCard(tpl);
    EXPECT_EQ(c->id, "3103");
    EXPECT_EQ(c->name, "血契");
    EXPECT_EQ(c->grade, 3);
    EXPECT_EQ(c->rare, 5);
    EXPECT_EQ(c->price, 7);
    EXPECT_EQ(c->CostTop, -1);
    EXPECT_TRUE(c->isTemp);
    EXPECT_FALSE(c->isAbandon);
    EXPECT_TRUE(c->twinspell);
    EXPECT_EQ(c->twinCard, &twin);
    EXPECT_EQ(c->twinCopy, nullptr);  // a run-time link, never copied
    EXPECT_TRUE(c->stateHold);
    EXPECT_TRUE(c->IsGhost);
    EXPECT_TRUE(c->IsUpgrade);
    EXPECT_EQ(c->Upgrade, &up);
    EXPECT_EQ(c->Downgrade, &down);
    // Because the list is shared, changing an action through one copy changes it for the template
    // and the other copies as well.
    EXPECT_EQ(c->topHalfList, tpl.topHalfList);  // the same list object
    // The copy gets the template's number plus one: 4 + 1 = 5.
    EXPECT_EQ(c->copy, 5);
    EXPECT_EQ(tpl.copy, 4);  // copying alone leaves the counter

    // The two flags replace the template's isTemp and isAbandon, here true and false turned into
    // false and true. The other fields still come from the template.
    CardPtr flagged = Card::NewCard(tpl, false, true);
    EXPECT_FALSE(flagged->isTemp);
    EXPECT_TRUE(flagged->isAbandon);
    EXPECT_TRUE(flagged->IsGhost);
    // Again 5, since the first copy did not move the template's counter. Code that wants copies
    // numbered 1, 2, 3 must advance the number itself.
    EXPECT_EQ(flagged->copy, 5);
}

TEST_F(CardModelTest, ABrokenCardIsReportedByFileAndFieldAndLeftOut) {
    struct Case {
        const char* path;
        // Kept with its quotes, so "id" cannot match inside a longer field name. A field within an
        // action is given by its path from the card, with the index in the list.
        const char* field;
    } cases[] = {
        {"cards/broken/WrongType", "\"CostTop\""},
        {"cards/broken/UnknownField", "\"Costop\""},
        {"cards/broken/BadId", "\"id\""},
        {"cards/broken/BadAction", "\"topHalfList[0].acType\""},
        {"cards/broken/MissingUpgrade", "\"Upgrade\""},
        {"cards/broken/BadGrade", "\"grade\""},
        {"cards/broken/HugeCost", "\"CostTop\""},  // the planner sums costs over the hand
        {"cards/broken/MethodOfWrongType", "\"topHalfList[0].method\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Otherwise a message left by an earlier case could satisfy the search below.
        logLines.clear();
        EXPECT_EQ(quill::Resources::Load<Card>(c.path), nullptr);
        // File and field must stand in the same line; a message that names only one of them does
        // not count.
        bool named = false;
        for (const std::string& line : logLines)
            if (line.find(std::string(c.path) + ".json") != std::string::npos && line.find(c.field) != std::string::npos)
                named = true;
        EXPECT_TRUE(named) << (logLines.empty() ? "(no message)" : logLines.front());
    }

    // A deck that lists a broken card keeps the others.
    logLines.clear();
    auto* deck = quill::Resources::Load<DeckCard>("Deck/InitCardGroup/CardsBrokenEntryScene");
    ASSERT_NE(deck, nullptr);
    // The broken card is left out and not kept as null, so 1002 closes the gap and sits at index
    // 1. The message still uses the index from the file, deck[1].
    ASSERT_EQ(deck->deck.size(), 2u);
    EXPECT_EQ(deck->deck[0]->id, "1001");
    EXPECT_EQ(deck->deck[1]->id, "1002");
    EXPECT_GE(CountLog("CardsBrokenEntryScene.json: field \"deck[1]\""), 1);
}

TEST_F(CardModelTest, LookupsCompareByIdAndPreferTheHighestThenLaterCopy) {
    Card* strike = Tpl("cards/Strike");
    Card* dash = Tpl("cards/Dash");
    // Sets the number by hand, because NewCard would number each strike 1 while its template stays
    // at 0.
    auto make = [](Card* t, int copy) {
        CardPtr c = Card::NewCard(*t);
        c->copy = copy;
        return c;
    };
    CardPtr s1 = make(strike, 1), s3 = make(strike, 3), s3b = make(strike, 3), d2 = make(dash, 2);
    CardList list = {s1, s3, d2, s3b};

    // The template itself is not in the list; it is found because an instance has the same id.
    EXPECT_TRUE(ScriptHelper::ContainsCard(list, strike));
    EXPECT_TRUE(ScriptHelper::ContainsCard(list, d2.get()));
    EXPECT_FALSE(ScriptHelper::ContainsCard(list, Tpl("cards/Block")));
    // s3 and s3b both have copy 3, so a forward scan must replace its pick on an equal number, not
    // only on a greater one.
    EXPECT_EQ(ScriptHelper::GetCopy(list, strike), s3b);  // equal copy: the later one
    EXPECT_EQ(ScriptHelper::GetCopy(list, Tpl("cards/Block")), nullptr);
    EXPECT_EQ(ScriptHelper::GetCopy(CardList{}, strike), nullptr);

    // Removes the card GetCopy would return, here s3b, and keeps the order of the rest.
    ScriptHelper::RemoveCopy(list, strike);
    EXPECT_EQ(list, (CardList{s1, s3, d2}));
    // Of the strikes left, s3 beats s1 by 3 to 1. d2 has another id, so its copy number plays no
    // part.
    ScriptHelper::RemoveCopy(list, strike);
    EXPECT_EQ(list, (CardList{s1, d2}));
    // An id that is not in the list leaves it unchanged.
    ScriptHelper::RemoveCopy(list, Tpl("cards/Block"));
    EXPECT_EQ(list, (CardList{s1, d2}));
}

}  // namespace

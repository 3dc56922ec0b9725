// Card faces: what the full and the half face print for the kinds of action a card carries.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Files.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/cards/HalfAreaAction.h"
#include "game/ui/CardUI.h"
#include "game/units/StandardState.h"
#include "tests/support/EngineTest.h"

namespace {

// Builds faces on a bare canvas with no battle running. Act makes the actions, MakeCard puts them
// on a card, Face builds the widget, and Rows or HalfRow turn it into plain strings to compare.
class CardFace : public quill::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameTypes();
        quill::Paths::SetContentPath(QUILL_CONTENT_DIR);
        // Follows the change of content path, so nothing loaded from another folder is reused.
        quill::Resources::UnloadAll();
        backend = std::make_unique<quill::HeadlessBackend>(1080, 1920);
        quill::Graphics::SetBackend(backend.get());
        canvas = quill::GameObject::Create("Canvas");
        canvas->AddComponent<quill::RectTransform>();
        canvas->AddComponent<quill::Canvas>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Detached after the base has torn the scene down and while the fixture still owns the
        // backend.
        quill::Graphics::SetBackend(nullptr);
    }

    // The fixture keeps the action and hands out a bare pointer, which stays valid for the whole
    // test. Each action has its own allocation, so growth of the vector does not move the earlier
    // ones.
    HalfAreaAction* Act(ActionType t, ZoneType z, float v1, float v2 = 0, int distance = 1) {
        auto a = std::make_unique<HalfAreaAction>();
        a->acType = t;
        a->zoneType = z;
        a->value1 = v1;
        a->value2 = v2;
        a->Distance = distance;
        actions.push_back(std::move(a));
        return actions.back().get();
    }
    CardPtr MakeCard(const std::string& name, std::vector<HalfAreaAction*> acts, int cost = 0) {
        auto c = std::make_shared<Card>();
        c->name = name;
        c->CostTop = cost;
        // Only the top half is filled; the faces tested here get their rows from it.
        c->topHalfList = std::make_shared<HalfAreaActionList>(std::move(acts));
        return c;
    }
    CardUI* Face(const CardPtr& c) {
        CardUI* ui = CardUI::Build(c, canvas->transform());
        EXPECT_NE(ui, nullptr);
        return ui;
    }
    /// The visible texts of a full face's rows, one string per row, parts joined by "|".
    static std::vector<std::string> Rows(CardUI* ui) {
        std::vector<std::string> out;
        for (quill::Transform* row : ui->fullMainZone->children()) {
            // The placeholder is part of the zone but not a row, and a row already destroyed may
            // still be listed among the children.
            if (row->gameObject() == ui->mainPlaceHolder.Get() || !quill::IsAlive(row->gameObject())) continue;
            std::string s;
            for (quill::Transform* part : row->children()) {
                if (!part->gameObject()->activeSelf()) continue;
                // The bar is added only once something has been collected, so a leading part with
                // empty text leaves no bar in front.
                if (!s.empty()) s += "|";
                if (auto* t = part->gameObject()->GetComponent<quill::Text>()) s += t->text();
                else if (quill::Transform* g = part->Find("Glyph"))
                    s += "[" + g->gameObject()->GetComponent<quill::Text>()->text() + "]";
            }
            out.push_back(s);
        }
        return out;
    }
    /// The half face's added parts in order, text or [glyph]; hidden parts are left out.
    static std::string HalfRow(CardUI* ui) {
        std::string s;
        for (quill::Transform* part : ui->halfMainZone->transform()->children()) {
            quill::GameObject* go = part->gameObject();
            // The background and the two mana widgets belong to the face itself. Skipping them
            // leaves just the parts added for the actions.
            if (!go->activeSelf() || !quill::IsAlive(go) || go == ui->halfBg.Get() || go == ui->halfMainMana.Get() ||
                go == ui->additionManaCostUi.Get())
                continue;
            // The space goes in before the part is read, so a part with empty text still leaves
            // one. An icon with an empty glyph followed by an empty text reads "[] ", with the
            // blank at the end.
            if (!s.empty()) s += " ";
            if (auto* t = go->GetComponent<quill::Text>()) s += t->text();
            else if (quill::Transform* g = part->Find("Glyph"))
                s += "[" + g->gameObject()->GetComponent<quill::Text>()->text() + "]";
        }
        return s;
    }

    std::unique_ptr<quill::HeadlessBackend> backend;
    quill::GameObject* canvas = nullptr;
    std::vector<std::unique_ptr<HalfAreaAction>> actions;
};

TEST_F(CardFace, FullFaceRowsFollowTheActions) {
    // The action refers to this local state, so it has to stay alive while the faces are built.
    StandardState poison;
    poison.Describe = "中毒:每轮开始受到1点伤害";
    HalfAreaAction* cast = Act(ActionType::CastState, ZoneType::Single, 1);
    cast->state = &poison;
    // For Push, value2 selects the wording: 10 prints a push and 11 a pull, but 11 on Self prints
    // one sentence about pushing oneself back. Numbers print without needless decimals, 3 as "3"
    // and 1.5 as "1.5".
    struct Case {
        const char* what;
        std::vector<HalfAreaAction*> acts;
        std::vector<std::string> rows;
        bool area;
    } cases[] = {
        {"melee", {Act(ActionType::Melee, ZoneType::Single, 3)}, {"[攻]|3|攻击"}, false},
        {"shoot adds its range", {Act(ActionType::Shoot, ZoneType::Single, 2, 0, 4)}, {"[射]|2|攻击", "4|射程"}, false},
        {"sweep shows the area badge", {Act(ActionType::Melee, ZoneType::Sweep, 1.5f)}, {"[攻]|1.5|攻击"}, true},
        {"pick up", {Act(ActionType::PickUp, ZoneType::Self, 0, 0, 2)},
         {"<color=green>2</color>|<color=green>拾取</color>"}, false},
        {"push", {Act(ActionType::Push, ZoneType::Single, 2, 10)},
         {"<color=green>2</color>|<color=green>击退</color>"}, false},
        {"pull", {Act(ActionType::Push, ZoneType::Line, 1, 11)},
         {"<color=green>1</color>|<color=green>拉近</color>"}, false},
        {"push self back", {Act(ActionType::Push, ZoneType::Self, 2, 11)}, {"将自己反向<color=green>击退2</color>"}, false},
        {"cast state prints its description", {cast}, {"中毒:每轮开始受到1点伤害"}, false},
    };
    for (const Case& c : cases) {
        CardUI* ui = Face(MakeCard("测试", c.acts));
        EXPECT_EQ(Rows(ui), c.rows) << c.what;
        // The badge is separate from the rows, so it is checked by itself. Of these cases only the
        // sweep shows it; the pull along a line does not.
        EXPECT_EQ(ui->areaDescrZone->activeSelf(), c.area) << c.what;
    }
}

TEST_F(CardFace, KeywordRowsAndTheSpecialCardAndTheNamePlate) {
    Card twin;
    twin.name = "影子";
    CardPtr c = MakeCard("双生刃", {Act(ActionType::Defense, ZoneType::Self, 2)});
    // All flags are set together to pin down the order as well: action rows come first, then
    // temporary, ghost, drop and the derived card.
    c->isTemp = c->IsGhost = c->isAbandon = c->twinspell = true;
    c->twinCard = &twin;
    c->IsUpgrade = true;
    CardUI* ui = Face(c);
    EXPECT_EQ(Rows(ui), (std::vector<std::string>{"[盾]|2|防御", "<color=green>临时</color>", "<color=green>幽灵</color>",
                                                  "<color=green>掉落</color>",
                                                  "<color=green>衍生</color>:[影子]"}));
    // The upgrade shows as green markup around the name; the name itself gets no extra sign.
    EXPECT_EQ(ui->cardName->text(), "<color=green>双生刃</color>");

    // One attack row over three lines, the label first, and nothing else printed.
    CardPtr roar = MakeCard("无能怒吼+", {Act(ActionType::Melee, ZoneType::Line, 4), Act(ActionType::Move, ZoneType::Self, 1)});
    // The flag and the Move action would each give an ordinary card a row of its own. They are set
    // here so that the single expected row proves both are left out.
    roar->isTemp = true;
    CardUI* r = Face(roar);
    EXPECT_EQ(Rows(r), (std::vector<std::string>{"攻击|[攻]|4"}));
    EXPECT_TRUE(r->areaDescrZone->activeSelf());
}

TEST_F(CardFace, ManaBadgeAndPrice) {
    // Zero hides the badge, a gain gets a plus sign, and a loss is printed in red with the minus
    // it already has.
    struct Case {
        int cost;
        bool shown;
        const char* text;
    } cases[] = {{0, false, ""}, {1, true, "+1"}, {-1, true, "<color=#ff0000>-1</color>"}};
    for (const Case& c : cases) {
        CardUI* ui = Face(MakeCard("测试", {Act(ActionType::Heal, ZoneType::Self, 2)}, c.cost));
        EXPECT_EQ(ui->fullMainMana->activeSelf(), c.shown) << c.cost;
        // A hidden badge's text is not checked, since it is never seen.
        if (c.shown) {
            EXPECT_EQ(ui->fullMainMana->transform()->Find("Text")->gameObject()->GetComponent<quill::Text>()->text(),
                      c.text);
        }
        // The same card object is switched over, so both faces must agree on whether the badge
        // shows.
        ui->ChangeToHalf();
        EXPECT_EQ(ui->halfMainMana->activeSelf(), c.shown) << c.cost;
    }
    CardPtr priced = MakeCard("测试", {Act(ActionType::Heal, ZoneType::Self, 2)});
    priced->price = 7;
    CardUI* ui = Face(priced);
    // Setting the price alone is not relied on: the tag is switched on by this call, and its text
    // must then be the card's price.
    ui->ShowPriceUI(true);
    EXPECT_TRUE(ui->priceUI->activeSelf());
    EXPECT_EQ(ui->priceText->text(), "7");
}

TEST_F(CardFace, HalfFaceRows) {
    // The half face is terser than the full one: the area is named in brackets between icon and
    // number, pushes and pulls lose their colour, and a state is reduced to a fixed label. Past
    // three actions the fourth leaves an empty icon and an empty text, hence the "[] " at the end
    // of the last row.
    struct Case {
        const char* what;
        std::vector<HalfAreaAction*> acts;
        std::string row;
    } cases[] = {
        {"plain", {Act(ActionType::Melee, ZoneType::Single, 3)}, "[攻] 3"},
        {"impale labels its area", {Act(ActionType::Melee, ZoneType::Impale, 2)}, "[攻] (前方3格) 2"},
        {"sweep", {Act(ActionType::Heal, ZoneType::Sweep, 1)}, "[治] (扇形) 1"},
        {"pick up", {Act(ActionType::PickUp, ZoneType::Self, 0, 0, 2)}, "拾取 2"},
        {"push", {Act(ActionType::Push, ZoneType::Single, 2, 10)}, "击退 2"},
        {"pull", {Act(ActionType::Push, ZoneType::Single, 1, 11)}, "拉近 1"},
        {"cast state", {Act(ActionType::CastState, ZoneType::Single, 1)}, "加状态"},
        // The self push reads SP, and the other rows keep their icons.
        {"self push", {Act(ActionType::Move, ZoneType::Self, 1), Act(ActionType::Push, ZoneType::Self, 2, 11)},
         "[移] 1 SP"},
        {"only three rows print", {Act(ActionType::Melee, ZoneType::Single, 1), Act(ActionType::Melee, ZoneType::Single, 2),
                                   Act(ActionType::Melee, ZoneType::Single, 3), Act(ActionType::Melee, ZoneType::Single, 4)},
         "[攻] 1 [攻] 2 [攻] 3 [] "},
    };
    for (const Case& c : cases) {
        CardUI* ui = Face(MakeCard("测试", c.acts));
        ui->ChangeToHalf();
        // Both faces live under one card object, so changing to the half face must also hide the
        // full one.
        EXPECT_FALSE(ui->full->activeSelf()) << c.what;
        EXPECT_EQ(HalfRow(ui), c.row) << c.what;
    }
}

TEST_F(CardFace, EveryCardOfTheGameBuildsAFaceThatFitsItsCard) {
    // Rows past the face's bottom would be cut off on a phone.
    int checked = 0;
    // These folders are walked instead of a list of cards, so a card added to one of them is
    // checked without a change here.
    for (const char* folder : {"Deck/Basic", "Deck/BasicUpgrade", "Deck/Pool/Grade1", "Deck/Pool/Grade2",
                               "Deck/Pool/Grade3", "Deck/Pool/Grade4"}) {
        for (Card* tpl : quill::Resources::LoadAll<Card>(folder)) {
            CardUI* ui = CardUI::Build(tpl, canvas->transform());
            ASSERT_NE(ui, nullptr) << tpl->name;
            // Row heights are only valid after a layout pass, and the face was built just now.
            quill::Canvas::ForceUpdateCanvases();
            float used = 0;
            for (quill::Transform* row : ui->fullMainZone->children())
                if (row->gameObject()->activeSelf())
                    used += row->gameObject()->GetComponent<quill::RectTransform>()->size().y + 4;
            // The rows get the height of the full face less 72. The card's id and name are printed
            // to show which one overflowed.
            EXPECT_LE(used, CardUI::kFullSize.y - 72) << tpl->id << " " << tpl->name;
            // Destroyed at once, so faces do not pile up under the canvas and slow down each later
            // layout pass.
            quill::DestroyImmediate(ui->gameObject());
            ++checked;
        }
    }
    // If the folders could not be read, the loops would check nothing and pass; this makes that a
    // failure.
    EXPECT_GT(checked, 20);
}

}  // namespace

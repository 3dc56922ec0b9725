// What the player sees over the board: health overlays, floating numbers, intention strips and
// the eye button's switch, played in a real battle scene headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/enemies/EnemyControl.h"
#include "game/enemies/EnemyGiantControl.h"
#include "game/enemies/UnitManager.h"
#include "game/enemies/IntentionPool.h"
#include "game/board/ChessboardManager.h"
#include "game/flow/GameBridge.h"
#include "game/foundations/Global.h"
#include "game/foundations/QMsgDispatcher.h"
#include "game/persistence/XmlOperation.h"
#include "game/ui/CameraManager.h"
#include "game/ui/DamageValueUI.h"
#include "game/ui/EnemyIntentionInfo.h"
#include "game/ui/GameUI.h"
#include "game/ui/Onscreen.h"
#include "game/ui/UnitBloodInfo.h"
#include "game/units/Combat.h"
#include "game/units/PlayerControl.h"
#include "tests/game/ui/BattleSceneFixture.h"
#include "engine/platform/Log.h"
#include <algorithm>

namespace {

using quill::GameObject;
using quill::Transform;

/// What a strip shows after its order text, left to right: icons by what they show, values by
/// their text.
std::vector<std::string> StripContent(EnemyIntentionInfo* strip) {
    std::vector<std::string> out;
    Transform* tr = strip->transform();
    // Starts at 1 because the first child is the order text, which the tests check separately.
    for (int i = 1; i < tr->childCount(); ++i) {
        GameObject* go = tr->GetChild(i)->gameObject();
        // A piece already marked for destruction can still be among the children. Counting it
        // would mix the previous plan with the new one when a strip is refilled within a frame.
        if (!go->activeSelf() || go->IsDestroyRequested()) continue;
        if (go->name() == "Value") {
            auto* t = go->GetComponent<quill::Text>();
            // A value object without a Text yields "?", so it shows up as a mismatch instead of
            // vanishing from the list.
            out.push_back(t ? t->text() : "?");
        } else {
            out.push_back(go->name());
        }
    }
    return out;
}

// Searches the panel shared by all overlays and keeps those whose target is this unit. It returns
// a list rather than the first match, so a test can tell a duplicate from a single overlay, and a
// removed one from both.
std::vector<UnitBloodInfo*> OverlaysOf(IUnit* unit) {
    std::vector<UnitBloodInfo*> out;
    Transform* panel = GameUI::instance->bloodPanelParent.Get();
    for (int i = 0; i < panel->childCount(); ++i) {
        GameObject* go = panel->GetChild(i)->gameObject();
        auto* b = go->GetComponent<UnitBloodInfo>();
        if (b && !go->IsDestroyRequested() && b->target == unit) out.push_back(b);
    }
    return out;
}

// Collects the live floating numbers of every unit, with no filter by owner. A count of one
// therefore also proves that nothing else on the board produced a number.
std::vector<DamageValueUI*> Numbers() {
    std::vector<DamageValueUI*> out;
    Transform* panel = GameUI::instance->infoPanelParent.Get();
    for (int i = 0; i < panel->childCount(); ++i)
        if (auto* d = panel->GetChild(i)->gameObject()->GetComponent<DamageValueUI>();
            d && !d->gameObject()->IsDestroyRequested())
            out.push_back(d);
    return out;
}

// Drops z, leaving a point that can be compared with what CameraManager::WorldToLocal gives.
quill::Vector2 Local(Transform* t) { return {t->localPosition().x, t->localPosition().y}; }

class Overlays : public quill::test::BattleScene {};

TEST_F(Overlays, EveryUnitHasOneOverlayThatFollowsItAndGoesWithIt) {
    ASSERT_TRUE(StartBattle());
    PlayerControl* hero = GameBridge::instance->GetCurrentPlayer();
    ASSERT_EQ(OverlaysOf(hero).size(), 1u);
    EXPECT_EQ(OverlaysOf(hero)[0]->transform()->Find(EnemyIntentionInfo::ObjectName), nullptr)
        << "the hero has no intention strip";
    ASSERT_EQ(Enemies().size(), 4u) << "three enemies and a giant";
    for (IEnemy* e : Enemies()) {
        ASSERT_EQ(OverlaysOf(e->GetUnit()).size(), 1u);
        EXPECT_NE(OverlaysOf(e->GetUnit())[0]->transform()->Find(EnemyIntentionInfo::ObjectName), nullptr);
    }

    auto* enemy = dynamic_cast<EnemyControl*>(Enemies()[0]);
    UnitBloodInfo* blood = OverlaysOf(enemy)[0];
    // Moves only the unit; the overlay catches up during the next frame, so the check has to wait
    // for one.
    enemy->transform()->SetPosition(enemy->transform()->position() + quill::Vector3{1.5f, 0, -1});
    Frames(1);
    quill::Vector2 head;
    // The expected place is worked out anew from the head's world position, then raised by the
    // overlay's own yOffest.
    ASSERT_TRUE(CameraManager::WorldToLocal(blood->rect.Get(), enemy->GetHeadPosition(), head));
    EXPECT_NEAR(Local(blood->transform()).x, head.x, 0.01f);
    EXPECT_NEAR(Local(blood->transform()).y, head.y + blood->yOffest, 0.01f);

    // Down in the hand's part of the screen the overlay does not show.
    const quill::Vector3 was = enemy->transform()->position();
    enemy->transform()->SetPosition(was + quill::Vector3{0, 0, -12});
    Frames(1);
    EXPECT_LT(CameraManager::instance->WorldToScreenPoint(enemy->GetHeadPosition()).y,
              CameraManager::instance->ScreenHeightBegin());
    // The overlay is hidden through its alpha while its object stays, so it comes back by itself
    // once the unit returns.
    EXPECT_EQ(blood->gameObject()->GetComponent<quill::CanvasGroup>()->alpha(), 0);
    enemy->transform()->SetPosition(was);
    Frames(1);
    EXPECT_EQ(blood->gameObject()->GetComponent<quill::CanvasGroup>()->alpha(), 1);

    // Health and shield as the units put them.
    enemy->combat->defenseValue = 2;
    // Changing the combat fields alone is not relied on to update the overlay; this call brings
    // the new shield into it. With health 10, the text would read 10 followed by a coloured +2.
    enemy->RefreshHeal();
    EXPECT_EQ(blood->text->text(), std::to_string(static_cast<int>(enemy->combat->health)) + "<color=#00ffff>+2</color>");
    // The bar is health over maximum health. The shield of 2 appears in the text only and does not
    // lengthen the bar.
    EXPECT_FLOAT_EQ(blood->Bar->fillAmount(), enemy->combat->health / enemy->combat->MaxHealth());

    enemy->DestroyUnit();
    Frames(1);
    EXPECT_TRUE(OverlaysOf(enemy).empty());

    // A sleeper shows what it does not tell.
    auto* tpl = quill::Resources::Load<quill::Template>("Prefabs/Enemy/SandScorpion");
    auto* pool = quill::Resources::Load<IntentionPool>("Intention/Pool/SandScorpion_Lv1");
    IEnemy* sleeper = UnitManager::instance->CreateUnitObject(1, tpl, pool, ChessboardManager::instanes->GetBaseHex(0, 2),
                                                              HexDir::Down, 7, 0, 0);
    ASSERT_NE(sleeper, nullptr);
    ASSERT_EQ(OverlaysOf(sleeper->GetUnit()).size(), 1u);
    EXPECT_EQ(OverlaysOf(sleeper->GetUnit())[0]->text->text(), "??");
}

TEST_F(Overlays, AHitShowsOneNumberAtThePlaceOfTheHitForThreeQuartersOfASecond) {
    ASSERT_TRUE(StartBattle());
    auto* enemy = dynamic_cast<EnemyControl*>(Enemies()[0]);
    ASSERT_NE(enemy, nullptr);
    // Kept before the hit because the unit is moved afterwards, and the number must stay tied to
    // this point.
    const quill::Vector3 hitAt = enemy->GetHeadPosition();
    enemy->TakeDamage(nullptr, nullptr, 2.4f, HexDir::Down, ZoneType::None);
    ASSERT_EQ(Numbers().size(), 1u) << "one hit, one number";
    DamageValueUI* number = Numbers()[0];
    EXPECT_EQ(number->text->text(), "- 2") << "-2.4 rounds up to -2";
    EXPECT_EQ(number->text->color(), (quill::Color{1.0f, 0.27f, 0.22f, 1}));

    // Pushed away at once, the unit leaves its number behind.
    enemy->transform()->SetPosition(hitAt + quill::Vector3{2, 0, 0});
    Frames(12);  // 0.2 s: the sideways drift is done
    quill::Vector2 place;
    ASSERT_TRUE(CameraManager::WorldToLocal(number->rect.Get(), hitAt, place));
    // The drift goes away from the middle of the panel: a hit at x = 100 ends at 120, one at x =
    // -100 ends at -120.
    const float side = place.x >= 0 ? 20.0f : -20.0f;
    EXPECT_NEAR(Local(number->transform()).x, place.x + side, 0.01f);
    EXPECT_GT(Local(number->transform()).y, place.y) << "drifting up";
    // 12 and 36 frames make 48, which at 60 a second is 0.8 s, just past the number's life of 0.75
    // s.
    Frames(36);  // 0.8 s in all
    EXPECT_TRUE(Numbers().empty());

    PlayerControl* hero = GameBridge::instance->GetCurrentPlayer();
    // Makes room for the heal of 3. Writing the field directly shows no number of its own, so the
    // heal's is the only one counted below.
    hero->combat->health -= 5;
    hero->TakeHeal(nullptr, nullptr, 3, HexDir::None, ZoneType::None);
    ASSERT_EQ(Numbers().size(), 1u);
    EXPECT_EQ(Numbers()[0]->text->text(), "+ 3");
    EXPECT_EQ(Numbers()[0]->text->color(), (quill::Color{0.3f, 0.88f, 0.4f, 1}));
}

TEST(DamageText, HitsAndHealsRead) {
    const struct {
        float amount;
        bool heal;
        const char* shown;
    } cases[] = {{-2, false, "- 2"}, {-12, false, "- 12"}, {0, false, "0"}, {3, true, "+ 3"}, {0, true, "+ 0"}};
    // Zero is the edge case: a hit of 0 loses its sign, while a heal of 0 keeps the plus.
    for (const auto& c : cases) EXPECT_EQ(DamageValueUI::TextOf(c.amount, c.heal), c.shown) << c.amount;
}

TEST_F(Overlays, TheStripShowsThePlanOfTheLastPlanning) {
    ASSERT_TRUE(StartBattle());
    for (IEnemy* e : Enemies()) {
        // Normal enemies and giants derive from different instances of the EnemyBase template, so
        // the plan and the strip are reached through whichever cast succeeds.
        auto* enemy = dynamic_cast<EnemyBase<FightUnit>*>(e);
        auto* giant = dynamic_cast<EnemyBase<GiantUnit>*>(e);
        ASSERT_TRUE(enemy || giant);
        // Planning again in the same turn replaces what the strip showed.
        e->OnEnterTurn(Global::TurnValue, 3);
        e->OnEnterTurn(Global::TurnValue, 2);
        EnemyIntentionInfo* strip = enemy ? enemy->intentPanel.Get() : giant->intentPanel.Get();
        const PlannedActions& plan = enemy ? enemy->currActions : giant->currActions;
        const auto& entries = enemy ? enemy->intentList : giant->intentList;
        ASSERT_NE(strip, nullptr);
        // An empty plan still gives one entry, the idle one, so a plan of 0 steps has 1 entry and
        // a plan of 3 has 3.
        ASSERT_EQ(entries.size(), std::max<size_t>(plan.size(), 1));

        // Each planned step shows as its icon and value, in the plan's order; arrows go between.
        std::vector<std::string> steps, shown;
        for (size_t i = 0; i < plan.size(); ++i) {
            // A cast state shows only the SP icon; without the skip the expected list would hold a
            // value the strip never displays.
            if (plan[i]->actoinType == ActionType::CastState) {
                steps.push_back("SP");
                continue;
            }
            steps.push_back(ToString(plan[i]->actoinType));
            steps.push_back(std::to_string(static_cast<int>(entries[i].value1)));
        }
        if (plan.empty()) steps = {"Idle"};
        // Pieces whose name begins with Dir are arrows. They are left out here because this test
        // compares steps only, and the arrow rules have their own test.
        for (const std::string& s : StripContent(strip))
            if (s.rfind("Dir", 0) != 0) shown.push_back(s);
        EXPECT_EQ(shown, steps) << e->GetTransform()->gameObject()->name();
        // The order comes from the second planning, which passed 2, and not from the first, which
        // passed 3.
        EXPECT_EQ(strip->orderText->text(), "2");
        EXPECT_TRUE(strip->gameObject()->activeSelf());
    }
}

TEST_F(Overlays, StripsShowArrowsWhereTheDirectionChanges) {
    ASSERT_TRUE(StartBattle());
    GameObject* holder = GameObject::Create("Holder", GameUI::instance->bloodPanelParent.Get());
    // The holder stands in for a unit's overlay: it sits in the same panel, so ShowAll further
    // down reaches its strip as it does the enemies'.
    holder->AddComponent<quill::RectTransform>();
    EnemyIntentionInfo* strip = EnemyIntentionInfo::Create(holder->transform());
    ASSERT_NE(strip, nullptr);
    using A = ActionType;
    using D = HexDir;
    // An arrow comes before an entry whose direction differs from the one before it. In the first
    // case Up is shown once for both melee steps, then RightUp before the move. In the third the
    // whole Down run has no arrow, including the move ahead of the heal.
    const struct {
        std::vector<EnemyIntentStruct> entries;
        std::vector<std::string> shown;
    } cases[] = {
        {{{A::Melee, D::Up, 3}, {A::Melee, D::Up, 2}, {A::Move, D::RightUp, 1}},
         {"DirUp", "Melee", "3", "Melee", "2", "DirRightUp", "Move", "1"}},
        {{{A::Idle, D::None, 0}}, {"Idle"}},
        {{{A::Move, D::Down, 2}, {A::Heal, D::Down, 4}}, {"Move", "2", "Heal", "4"}},  // a heal hides its arrow
        {{{A::CastState, D::Up, 0}, {A::Shoot, D::Left, 3}}, {"DirUp", "SP", "DirLeft", "Shoot", "3"}},
    };
    for (const auto& c : cases) {
        // One strip serves all the cases, so each call must also replace the pieces left by the
        // previous case.
        strip->SetContent(1, c.entries);
        EXPECT_EQ(StripContent(strip), c.shown);
    }

    // The eye button hides every strip; a plan made meanwhile does not bring one back.
    GameUI::instance->hideIntent = true;
    EnemyIntentionInfo::ShowAll(GameUI::instance->bloodPanelParent.Get(), false);
    // ShowAll hides the strips that exist at that moment; the hideIntent flag is what must keep
    // this later call from showing one again.
    strip->SetContent(1, cases[0].entries);
    EXPECT_FALSE(strip->gameObject()->activeSelf()) << "a strip stays hidden while the intentions are";
}

// A fast run that draws nothing: a strip's pieces wait until someone sees them, and a hit
// leaves no number, but the strip's order and the unit's health are as ever.
TEST_F(Overlays, UnseenStripsWaitAndUnseenHitsShowNoNumber) {
    ASSERT_TRUE(StartBattle());
    GameObject* holder = GameObject::Create("Holder", GameUI::instance->bloodPanelParent.Get());
    holder->AddComponent<quill::RectTransform>();
    EnemyIntentionInfo* strip = EnemyIntentionInfo::Create(holder->transform());
    ASSERT_NE(strip, nullptr);
    auto* enemy = dynamic_cast<EnemyControl*>(Enemies()[0]);
    ASSERT_NE(enemy, nullptr);

    Onscreen::SetShown(false);
    strip->SetContent(4, {{ActionType::Melee, HexDir::Up, 3}});
    EXPECT_TRUE(StripContent(strip).empty());
    // The order text is written at once, unlike the icons and values, which wait to be seen.
    EXPECT_EQ(strip->orderText->text(), "4");
    const float health = enemy->combat->health;
    enemy->TakeDamage(nullptr, nullptr, 2, HexDir::Down, ZoneType::None);
    EXPECT_TRUE(Numbers().empty());
    EXPECT_LT(enemy->combat->health, health);
    // Passing frames alone must not build the pieces; only turning the faces back on does.
    Frames(2);
    EXPECT_TRUE(StripContent(strip).empty());

    Onscreen::SetShown(true);
    // The waiting pieces are built in the frame after the switch, from the content given while
    // unseen.
    Frames(1);
    EXPECT_EQ(StripContent(strip), (std::vector<std::string>{"DirUp", "Melee", "3"}));
    // A strip closed while unseen has nothing left to build.
    Onscreen::SetShown(false);
    strip->SetContent(1, {{ActionType::Move, HexDir::Down, 1}});
    // Closing has to drop the waiting content too; otherwise the move would appear when the faces
    // return.
    strip->Close();
    Onscreen::SetShown(true);
    Frames(1);
    EXPECT_TRUE(StripContent(strip).empty());
}

TEST_F(Overlays, TheEyeButtonSwitchesEveryStripAndPassesTheHeroBy) {
    ASSERT_TRUE(StartBattle());
    Transform* panel = GameUI::instance->bloodPanelParent.Get();
    // Returns the strips switched on and the strips present. Comparing both shows that a strip was
    // hidden and not destroyed.
    auto strips = [panel] {
        int shown = 0, all = 0;
        for (int i = 0; i < panel->childCount(); ++i)
            if (Transform* s = panel->GetChild(i)->Find(EnemyIntentionInfo::ObjectName)) {
                ++all;
                shown += s->gameObject()->activeSelf() ? 1 : 0;
            }
        return std::pair{shown, all};
    };
    // Five overlays but four strips, three enemies and a giant, because the hero's overlay has
    // none.
    ASSERT_EQ(strips(), (std::pair{4, 4}));
    quill::Button* eye = GameUI::instance->eyeBtn.Get();
    ASSERT_NE(eye, nullptr);
    eye->Press();  // the hero's overlay has no strip to switch
    EXPECT_TRUE(GameUI::instance->hideIntent);
    EXPECT_EQ(strips(), (std::pair{0, 4}));
    // A strip whose enemy has acted stays away when the intentions come back.
    auto* enemy = dynamic_cast<EnemyControl*>(Enemies()[0]);
    enemy->intentPanel->Close();
    eye->Press();
    EXPECT_FALSE(GameUI::instance->hideIntent);
    // The closed strip still exists, so the total stays at 4 while only 3 come back.
    EXPECT_EQ(strips(), (std::pair{3, 4}));
}

TEST_F(Overlays, MissingTemplatesAreToldOnceAndTheUnitsPlayOn) {
    namespace fs = std::filesystem;
    const std::string dir = quill::test::MakeTempDir("overlay-content");
    fs::copy(QUILL_CONTENT_DIR, dir, fs::copy_options::recursive);
    // Taking away this one template leaves every unit without an overlay, while the rest of the
    // battle loads as usual.
    fs::remove(fs::path(dir) / "Prefabs/UI/Blood.json");
    quill::Paths::SetContentPath(dir);
    // The template may be held from an earlier test, so what is loaded has to be dropped before
    // the battle starts or the missing file would go unnoticed.
    quill::Resources::UnloadAll();
    ASSERT_TRUE(StartBattle());
    int told = 0;
    // Each comparison adds 0 or 1, so told is the number of warnings that mention the template.
    for (const std::string& l : Lines(quill::LogType::Warning)) told += l.find("Prefabs/UI/Blood") != std::string::npos;
    EXPECT_EQ(told, 1) << "five units, one line";
    EXPECT_TRUE(OverlaysOf(GameBridge::instance->GetCurrentPlayer()).empty());
    ASSERT_FALSE(Enemies().empty());
    auto* enemy = dynamic_cast<EnemyControl*>(Enemies()[0]);
    // The strip belongs to the overlay, so without the overlay the enemy has no panel. Planning
    // therefore has to cope with a null one and still fill intentList.
    EXPECT_EQ(enemy->intentPanel.Get(), nullptr);
    EXPECT_FALSE(enemy->intentList.empty()) << "the enemy still plans";
    fs::remove_all(dir);
}

}  // namespace

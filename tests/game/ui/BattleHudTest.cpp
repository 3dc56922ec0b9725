// The battle HUD on a real battle scene and the game's own battle layout, played through the
// pointer stream as a player's taps arrive: the action button, the mana notice, the chest,
// fair and smithy panels, the pause panel and the intention switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/BackKey.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/HostBridge.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/board/BuildManager.h"
#include "game/cards/CardManager.h"
#include "game/flow/GameBridge.h"
#include "game/foundations/Global.h"
#include "game/foundations/QMsgDispatcher.h"
#include "game/persistence/XmlOperation.h"
#include "game/ui/GameUI.h"
#include "game/units/PlayerControl.h"
#include "tests/support/EngineTest.h"
#include "tests/game/ShippedContentTest.h"

namespace {

namespace fs = std::filesystem;
using quill::GameObject;
using quill::Transform;

// Plays battles without a window and checks what the HUD shows against the game's own state. SetUp
// copies the shipped content into a temporary directory, so StartStage can rewrite a scene's
// building config there before loading the scene. Input is queued as pointer events at a widget's
// screen centre, then frames run for a fixed count or until a condition holds. The shared counter
// is plannings: a listener on evenPlayerBeginEnter raises it, so a value of 2 means the hero has
// finished the first round. Widgets are looked up by path under the object named Canvas, and the
// managers through their static instances, so a scene or a hand-made Canvas has to exist first.
class BattleHud : public quill::test::EngineTest {
protected:
    // Persistent data goes inside the content copy, so deleting that one directory in TearDown
    // removes whatever the test saved as well. The content path has to be set before a test loads
    // a scene, or a rewritten building config would not be the one read.
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameTypes();
        // The window size the game opens with; the layout is scaled into it.
        backend = std::make_unique<quill::HeadlessBackend>(540, 960);
        quill::Graphics::SetBackend(backend.get());
        quill::Input::Reset();
        quill::EventSystem::Current().Reset();
        dir = quill::test::MakeTempDir("battlehud");
        fs::copy(QUILL_CONTENT_DIR, dir, fs::copy_options::recursive);
        quill::Paths::SetContentPath(dir);
        quill::Paths::SetPersistentDataPath(dir + "/data");
        ResetStatics();
        quill::HostBridge::BeginCapture();  // analytics calls are kept, not written
        quill::BackKey::Reset();
    }
    // The order matters. The clock is restored first because a test may end with the pause panel
    // holding it at 0. The base class tears down while the backend is still attached; then
    // Graphics lets go of its raw pointer, since the backend member is destroyed with the fixture.
    // The directory is removed last, once the persistent path no longer points into it.
    void TearDown() override {
        quill::Time::SetTimeScale(1);
        quill::HostBridge::EndCapture();
        EngineTest::TearDown();
        quill::Graphics::SetBackend(nullptr);
        ResetStatics();
        quill::Paths::SetPersistentDataPath({});
        fs::remove_all(dir);
    }
    // Runs on both sides of a test, so that neither resources loaded from one content copy nor the
    // game's static state reach the next test.
    static void ResetStatics() {
        quill::Resources::UnloadAll();
        ResetGameStatics();
    }

    /// A battle scene (the first test stage) with `building` (if any) on the hero's start cell, so the hero uses
    /// it when its first round ends; played up to the first planning phase.
    void StartStage(const std::string& building = {}, const std::string& scene = "TestStage1") {
        // With no building given, the scene keeps its shipped config. Otherwise the file is
        // replaced before the load: StartStage("Fair") writes the entry ["Fair", 0, 0, "Up"] to
        // BuildConfig/TestStage1.json and leaves the random treasure list empty.
        if (!building.empty()) {
            const std::string config = R"({"type": "BuildingConfig", "FirstCreateTiming": 99, "CreateInterval": 99,)"
                                       R"( "InitBuildingTypePointOverlapList": [[")" + building + R"(", 0, 0, "Up"]],)"
                                       R"( "RandomTreasureOverlapList": [], "prefabList": ["Build/Destination", "Build/Treasure", "Build/Fair",)"
                                       R"( "Build/Smithy"]})";
            ASSERT_TRUE(quill::Files::WriteAllText(dir + "/BuildConfig/" + scene + ".json", config));
        }
        ASSERT_TRUE(quill::SceneManager::LoadSceneNow(scene));
        ASSERT_NE(GameUI::instance, nullptr);
        ASSERT_NE(GameBridge::instance, nullptr);
        // Added after the load, when the bridge instance is there, and before a frame runs, so the
        // first planning phase is counted. The wait below is for exactly 1, which means plannings
        // must be 0 when this method is called.
        GameBridge::instance->evenPlayerBeginEnter.Add([this](const ParamList&) { ++plannings; });
        ASSERT_TRUE(RunUntil([this] { return plannings == 1; }, 120));
    }

    static GameUI* UI() { return GameUI::instance; }
    static CardManager* Deck() { return CardManager::instance; }
    static PlayerControl* Hero() { return GameBridge::instance->GetCurrentPlayer(); }
    // A wrong path records a failure here but does not stop the test; the null goes back to the
    // caller. Shows and TextAt turn it into false and "(none)", so a check that something is
    // hidden still fails when its path is misspelt.
    static Transform* At(const std::string& path) {
        Transform* t = GameObject::Find("Canvas")->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t;
    }
    // Looks at the whole chain of parents: a button that is itself active counts as hidden while
    // its panel is closed.
    static bool Shows(const std::string& path) {
        Transform* t = At(path);
        return t && t->gameObject()->activeInHierarchy();
    }
    static std::string TextAt(const std::string& path) {
        Transform* t = At(path);
        auto* text = t ? t->gameObject()->GetComponent<quill::Text>() : nullptr;
        return text ? text->text() : "(none)";
    }

    // The pointer, as the platform feeds it: events pushed, then one frame.
    static quill::Vector2 ScreenCentre(Transform* t) {
        // Layout changes still pending are applied first; otherwise the rect could be the one from
        // before a panel opened or a row was refilled.
        quill::Canvas::ForceUpdateCanvases();
        auto* rt = dynamic_cast<quill::RectTransform*>(t);
        if (!rt) return {-1, -1};
        quill::Rect r = rt->rect();
        // The rect is measured from the pivot, so its centre is not simply the local origin. With
        // x = -50 and width 100 the centre is at 0, but with x = 0 and the same width it is at 50.
        quill::Vector2 c = rt->LocalToWorld().Apply({r.x + r.width / 2, r.y + r.height / 2});
        return quill::Canvas::WorldToScreen({c.x, c.y, 0});
    }
    void Push(quill::PointerEvent::Type type, quill::Vector2 p) {
        quill::PointerEvent e;
        e.type = type;
        e.position = p;
        quill::Input::Push(e);
    }
    // The point is taken once, before the first press, and the pairs of events are queued into a
    // single frame. A double tap therefore hits the same spot twice even if the first tap closes
    // the panel or removes the widget. A failed ASSERT leaves only this helper, not the test that
    // called it.
    void Tap(Transform* t, int times = 1) {
        ASSERT_NE(t, nullptr);
        const quill::Vector2 p = ScreenCentre(t);
        for (int i = 0; i < times; ++i) {
            Push(quill::PointerEvent::Type::Down, p);
            Push(quill::PointerEvent::Type::Up, p);
        }
        quill::Input::BeginFrame();
        Frames(1);
    }
    void Tap(const std::string& path, int times = 1) { Tap(At(path), times); }
    /// Taps the `i`th card of a panel row.
    void TapCard(const std::string& row, int i) {
        // The row is looked up anew on each call, so the index refers to the cards standing there
        // now: after a removal, index 1 may be a different card than before.
        Transform* r = At(row);
        ASSERT_TRUE(r && i < r->childCount()) << row << " has no card " << i;
        Tap(r->GetChild(i));
    }

    /// Ends the hero's round with an empty plan: the building under it opens `panel`.
    void EndTheRoundInto(const std::string& panel) {
        // Needs the planning phase and mana that is not negative, since the button does nothing or
        // refuses the round otherwise.
        Tap("BottomArea/BtnBeginAction");
        ASSERT_TRUE(RunUntil([&] {
            // Searches directly instead of through At, which would record a failure in each frame
            // in which the panel cannot be found yet.
            Transform* t = UI()->canvas->transform()->Find(panel);
            return t && t->gameObject()->activeInHierarchy();
        }, 600)) << panel << " opens";
    }

    // Compares ids, so it counts cards of a kind, not one particular card object. Null entries are
    // skipped.
    static int CountIn(const CardList& list, const std::string& id) {
        return static_cast<int>(std::count_if(list.begin(), list.end(), [&](const CardPtr& c) { return c && c->id == id; }));
    }
    /// Cards of a kind in the draw, hand and discard piles and the slots.
    static int InPiles(const std::string& id) {
        // The deck list, oriDrawDeckPile, is deliberately not part of this sum. Tests count it
        // separately and compare the two, which shows whether a card was added to or removed from
        // both.
        int n = CountIn(Deck()->DrawDeckPile, id) + CountIn(Deck()->HandPile, id) + CountIn(Deck()->DiscardPile, id);
        for (const CardList& slot : Deck()->opeartionSlots) n += CountIn(slot, id);
        return n;
    }
    /// The arguments of the "abandoned level" analytics calls so far.
    static std::vector<std::string> LeaveReports() {
        // Finding the prefix at position 0 selects the calls, and 12 is the length of
        // "LoseGoWhere,". An argument "LoseGoWhere,Value!World1 : 1~1~Exit" is returned as
        // "Value!World1 : 1~1~Exit".
        std::vector<std::string> out;
        for (const auto& c : quill::HostBridge::Captured())
            if (c.argument.rfind("LoseGoWhere,", 0) == 0) out.push_back(c.argument.substr(12));
        return out;
    }
    static int DeckSize() { return static_cast<int>(Deck()->oriDrawDeckPile->size()); }

    std::unique_ptr<quill::HeadlessBackend> backend;
    std::string dir;
    int plannings = 0;
};

TEST_F(BattleHud, TheActionButtonWaitsForThePlayersRoundThenPlaysTheSlots) {
    // Loaded by hand because StartStage would already have run frames up to the first planning
    // phase, and the first tap here has to come before that.
    ASSERT_TRUE(quill::SceneManager::LoadSceneNow("TestStage1"));
    GameBridge::instance->evenPlayerBeginEnter.Add([this](const ParamList&) { ++plannings; });
    // Tapped before the first round has drawn its cards, the button does nothing.
    Tap("BottomArea/BtnBeginAction");
    EXPECT_EQ(Global::RoundType, RoundType::Ready);
    ASSERT_TRUE(RunUntil([this] { return plannings == 1; }, 120));
    EXPECT_EQ(Global::RoundType, RoundType::PlayerBegin);
    EXPECT_FALSE(Shows("ControlMask"));

    const int hand = static_cast<int>(Deck()->HandPile.size());
    ASSERT_GT(hand, 0);
    // The id is copied now, because the card leaves the hand with the next call and index 0 then
    // means another card.
    const std::string played = Deck()->HandPile[0]->id;
    GameBridge::instance->DragHandCardIntoOperationSlot(0, 0, false);
    GameBridge::instance->SetSlotDir(0, HexDir::Up);
    // Below zero the button would refuse the round, and the mana text would carry a colour tag
    // instead of the plain form compared next.
    ASSERT_GE(Deck()->currMana, 0);
    EXPECT_EQ(TextAt("BottomArea/Mana/Text"), std::to_string(Deck()->currMana) + "/2");

    Tap("BottomArea/BtnBeginAction");
    EXPECT_TRUE(Shows("ControlMaskBottom")) << "hand and slots are shut while the hero acts";
    EXPECT_TRUE(Shows("ControlMask"));
    ASSERT_TRUE(RunUntil([this] { return plannings == 2; }, 1200)) << "the hero acted and a new turn began";
    EXPECT_EQ(TextAt("TopArea/TurnCount"), "第2轮");
    // At least 1 and not exactly 1, because the count goes by id and another copy of the same kind
    // may lie in the pile too.
    EXPECT_GE(CountIn(Deck()->DiscardPile, played), 1) << "the slot's card went to the discard pile";
    EXPECT_EQ(TextAt("BottomArea/DiscardPile/Text"), std::to_string(Deck()->DiscardPile.size()));
    EXPECT_EQ(TextAt("BottomArea/DrawPile/Text"), std::to_string(Deck()->DrawDeckPile.size()));
    EXPECT_FALSE(Shows("ControlMaskBottom"));
}

TEST_F(BattleHud, NegativeManaRefusesTheRoundWithANoticeThatFadesAgain) {
    StartStage({}, "TestHeroScene");  // a hand big enough to overspend
    while (Deck()->currMana >= 0 && !Deck()->HandPile.empty()) GameBridge::instance->DragHandCardIntoOperationSlot(0, 0, false);
    ASSERT_LT(Deck()->currMana, 0);
    EXPECT_EQ(TextAt("BottomArea/Mana/Text"), "<color=#ff0000>" + std::to_string(Deck()->currMana) + "</color>/2");
    Transform* display = At("BottomArea/Mana");
    const quill::Vector3 home = display->localPosition();

    Tap("BottomArea/BtnBeginAction");
    auto* notice = UI()->notManaCG.Get();
    ASSERT_NE(notice, nullptr);
    Frames(20);  // a third of a second: faded in, the display shaking
    EXPECT_FLOAT_EQ(notice->alpha(), 1.0f);
    EXPECT_NE(display->localPosition(), home);
    Tap("BottomArea/BtnBeginAction");  // pressed again: the notice starts over and stays up
    // Together with the frame run by Tap this is 61 frames, about 1.02 s, after the second press.
    // The 45 frames that follow bring it to 106, about 1.77 s, which is past the 1.5 s the notice
    // lasts.
    Frames(60);
    EXPECT_FLOAT_EQ(notice->alpha(), 1.0f);
    Frames(45);
    EXPECT_FLOAT_EQ(notice->alpha(), 0.0f) << "gone about 1.5 s after the last press";
    EXPECT_EQ(display->localPosition(), home) << "the shake ends where it began";
    EXPECT_EQ(Global::RoundType, RoundType::PlayerBegin) << "the round did not start";
    EXPECT_EQ(plannings, 1);
}

// The two flying cards of a draw and the hand cards they stand for, also when the hand is
// rebuilt under them by a quick drop.
TEST_F(BattleHud, TheDrawAnimationHidesTheNewCardsUntilTheFlyingOnesArrive) {
    StartStage();
    Frames(120);  // the first draw's animation is over
    Transform* hand = At("BottomArea/Hand");
    GameObject* fly1 = At("DrawCardAnim/Card1")->gameObject();
    GameObject* fly2 = At("DrawCardAnim/Card2")->gameObject();
    // Asks about the card's "Full" child, not the card object: while a flying card is on its way
    // the hand card keeps its place in the row and only this part is switched off.
    auto shown = [](Transform* card) { return card->Find("Full")->gameObject()->activeSelf(); };
    // Three cards at least, so that index 0 is an old card, distinct from the last two that stand
    // for the draw.
    ASSERT_GE(hand->childCount(), 3);
    Transform* last = hand->GetChild(hand->childCount() - 1);
    Transform* secondLast = hand->GetChild(hand->childCount() - 2);

    // The times noted below are totals since this call: 21 + 12 + 18 + 12 + 18 = 81 frames, or
    // 1.35 s at 60 frames a second. Card1 stands for the second-last hand card and Card2 for the
    // last, and the second card's arrival and disappearance are checked 0.3 s after the first's.
    // Changing one frame count shifts the later checks too.
    UI()->ShowDrawCard(2, 0);
    EXPECT_FALSE(shown(last));
    EXPECT_FALSE(shown(secondLast));
    EXPECT_TRUE(shown(hand->GetChild(0)));
    EXPECT_TRUE(fly1->activeSelf());
    EXPECT_FALSE(fly2->activeSelf());
    Frames(21);  // 0.35 s
    EXPECT_TRUE(fly2->activeSelf());
    Frames(12);  // 0.55 s
    EXPECT_TRUE(shown(secondLast));
    EXPECT_FALSE(shown(last));
    Frames(18);  // 0.85 s
    EXPECT_TRUE(shown(last));
    Frames(12);  // 1.05 s
    EXPECT_FALSE(fly1->activeSelf());
    EXPECT_TRUE(fly2->activeSelf());
    Frames(18);  // 1.35 s
    EXPECT_FALSE(fly2->activeSelf());

    // Three cards or none play nothing.
    for (int count : {0, 3}) {
        UI()->ShowDrawCard(count, 0);
        EXPECT_FALSE(fly1->activeSelf() || fly2->activeSelf()) << count;
        EXPECT_TRUE(shown(last)) << count;
    }

    // A drop rebuilds the hand with one card while two fly: the flying cards and the cards
    // shown again are whatever stands at their places then, and nothing is short of a card.
    UI()->ShowDrawCard(2, 0);
    // Only the displayed hand shrinks; the deck's HandPile is left as it is. With one child the
    // second-last place is index -1, so the animation has to cope with a card that is no longer
    // there. The pointers last and secondLast belong to the old row, which is why the child is
    // fetched again afterwards.
    CardList one{Deck()->HandPile[0]};
    UI()->ShowHandPile(one);
    Frames(90);
    ASSERT_EQ(hand->childCount(), 1);
    EXPECT_TRUE(shown(hand->GetChild(0)));
    EXPECT_FALSE(fly1->activeSelf() || fly2->activeSelf());
    // With an empty hand neither of the two places exists, and the animation still has to run to
    // its end without creating a card.
    UI()->ShowHandPile(CardList{});
    UI()->ShowDrawCard(2, 0);
    Frames(90);
    EXPECT_EQ(hand->childCount(), 0);
}

// While the hero acts the bottom mask covers hand and slots: a card carried onto a slot as
// the mask comes up lands nowhere and goes back to the hand.
TEST_F(BattleHud, ADropWhileTheBottomMaskShowsIsIgnored) {
    StartStage();
    Frames(90);
    Transform* card = At("BottomArea/Hand")->GetChild(0);
    // Both points are measured before the press, while the card still rests in the hand.
    const quill::Vector2 from = ScreenCentre(card), to = ScreenCentre(At("BottomArea/Slot0"));
    const size_t hand = Deck()->HandPile.size();
    Push(quill::PointerEvent::Type::Down, from);
    quill::Input::BeginFrame();
    Frames(1);
    // One move per frame makes this a gradual drag: i = 5 is halfway and i = 10 is exactly the
    // slot's centre. The cast matters, because the integer division i / 10 would stay 0 until the
    // last step.
    for (int i = 1; i <= 10; ++i) {
        Push(quill::PointerEvent::Type::Move, from + (to - from) * (static_cast<float>(i) / 10));
        quill::Input::BeginFrame();
        Frames(1);
    }
    // Raised after the last move and before the release, so the card is already over the slot and
    // only the drop itself meets the mask.
    UI()->SetContrlMaskBottom(true);
    Push(quill::PointerEvent::Type::Up, to);
    quill::Input::BeginFrame();
    Frames(30);
    EXPECT_TRUE(Deck()->opeartionSlots[0].empty());
    EXPECT_EQ(Deck()->HandPile.size(), hand);
    EXPECT_EQ(At("BottomArea/Hand")->childCount(), static_cast<int>(hand)) << "no card object lost or doubled";
    EXPECT_FALSE(Shows("Choose/ChoosePanel"));
    // With the mask down again, the same drag puts the card in the slot (after its direction).
    UI()->SetContrlMaskBottom(false);
    // Fetched again because the refused drop may have rebuilt the hand, and the old pointer need
    // not be the card now standing first.
    card = At("BottomArea/Hand")->GetChild(0);
    Push(quill::PointerEvent::Type::Down, ScreenCentre(card));
    quill::Input::BeginFrame();
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        Push(quill::PointerEvent::Type::Move, from + (to - from) * (static_cast<float>(i) / 10));
        quill::Input::BeginFrame();
        Frames(1);
    }
    Push(quill::PointerEvent::Type::Up, to);
    quill::Input::BeginFrame();
    Frames(2);
    EXPECT_TRUE(Shows("Choose/ChoosePanel")) << "the slot asks for its direction";
}

TEST_F(BattleHud, TheChestGivesTheTappedCardOnceOrNothingWhenGivenUp) {
    for (bool take : {true, false}) {
        SCOPED_TRACE(take ? "take" : "give up");
        // The first pass ends with plannings at 2, while StartStage waits for exactly 1, so
        // without this the second pass would time out.
        plannings = 0;
        StartStage("Treasure");
        EndTheRoundInto("ChestPanel");
        ASSERT_TRUE(Shows("ChestPanel"));
        EXPECT_EQ(Global::RoundType, RoundType::PlayerBegin) << "the hero waits on the chest";
        Transform* row = At("ChestPanel/CardPanel");
        ASSERT_EQ(row->childCount(), Global::treasureCardCount);
        const int before = DeckSize();
        if (take) {
            TapCard("ChestPanel/CardPanel", 1);
            ASSERT_NE(UI()->panelSelecting, nullptr);
            // Id and copy count are taken before confirming, as the selection may not outlast the
            // purchase of the card.
            const std::string id = UI()->panelSelecting->id;
            const int copies = CountIn(*Deck()->oriDrawDeckPile, id);
            Tap("ChestPanel/BtnConfirm", 2);  // a fast second tap lands as the chest closes
            EXPECT_EQ(DeckSize(), before + 1);
            EXPECT_EQ(CountIn(*Deck()->oriDrawDeckPile, id), copies + 1);
            // The expected number comes from the deck list, not from an earlier count of the
            // piles. It holds only if piles and slots together had as many copies as the list
            // before, and the new card entered both.
            EXPECT_EQ(InPiles(id), copies + 1);
        } else {
            Tap("ChestPanel/BtnGiveup");
            EXPECT_EQ(DeckSize(), before);
        }
        EXPECT_FALSE(Shows("ChestPanel"));
        EXPECT_FALSE(UI()->selectHighlight->activeInHierarchy());
        // The hero stands still while the panel is open, so reaching the second planning phase
        // shows that closing it released the round.
        EXPECT_TRUE(RunUntil([this] { return plannings == 2; }, 1200)) << "the hero went on";
    }
}

TEST_F(BattleHud, TheDeckViewerFromAPanelShowsTheDeckAndReopensThePanel) {
    StartStage("Treasure");
    EndTheRoundInto("ChestPanel");
    Tap("ChestPanel/BtnDeck");
    EXPECT_FALSE(Shows("ChestPanel"));
    ASSERT_TRUE(Shows("DeckPanel"));
    const std::string list = "DeckPanel/Scroll View/Viewport/Content";
    int shown = 0;
    // Inactive children of the list are left out, since the number of cards the player sees is
    // what has to equal the deck size.
    for (Transform* t : At(list)->children()) shown += t->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, DeckSize());
    TapCard(list, 0);
    EXPECT_EQ(UI()->panelSelecting, nullptr) << "a card of the deck is not the chest's choice";
    EXPECT_TRUE(UI()->OnBackKey()) << "the back key leaves the viewer as its button does";
    EXPECT_FALSE(Shows("DeckPanel"));
    EXPECT_TRUE(Shows("ChestPanel")) << "back where the viewer was opened";
    // With nothing else open the back key brings up the pause panel, so this shows that the press
    // was used up by the viewer.
    EXPECT_FALSE(Shows("RestartPanel"));
    // From the pile buttons there is no panel to go back to.
    Tap("ChestPanel/BtnGiveup");
    ASSERT_TRUE(RunUntil([this] { return plannings == 2; }, 1200));
    Tap("BottomArea/DiscardPile");
    EXPECT_TRUE(Shows("DeckPanel"));
    Tap("DeckPanel/BtnBack");
    EXPECT_FALSE(Shows("DeckPanel"));
    // The chest was the place to return to the last time; this shows that the viewer does not
    // still remember it when opened from a pile button.
    EXPECT_FALSE(Shows("ChestPanel"));
}

TEST_F(BattleHud, TheFairSellsEachConfirmedChoiceAndNeverForMoreGoldThanHeld) {
    StartStage("Fair");
    EndTheRoundInto("FairPanel");
    ASSERT_TRUE(Shows("FairPanel/L1Menu"));
    // The text sits inside the display object, so its grandparent is the panel. The path
    // FairPanel/Gold/Text used further down resolves only because the display has moved here.
    EXPECT_EQ(UI()->goldText->transform()->parent()->parent(), At("FairPanel")) << "the gold shows over the fair";
    Tap("FairPanel/L1Menu/BtnBuyCardEntry");
    ASSERT_TRUE(Shows("FairPanel/BuyCardMenu"));
    Transform* row = At("FairPanel/BuyCardMenu/CardPanel");
    ASSERT_GT(row->childCount(), 0);
    TapCard("FairPanel/BuyCardMenu/CardPanel", 0);
    ASSERT_NE(UI()->panelSelecting, nullptr);
    const CardPtr offer = UI()->panelSelecting;
    const int price = offer->price;
    ASSERT_GT(price, 0);
    EXPECT_TRUE(UI()->selectHighlight->activeInHierarchy());

    // Gold for one purchase and a bit: the first confirm buys, the second is refused.
    Hero()->goldCount = price + price / 2;
    const int before = DeckSize(), offered = row->childCount();
    const int copies = CountIn(*Deck()->oriDrawDeckPile, offer->id);
    Tap("FairPanel/BuyCardMenu/BtnConfirm");
    EXPECT_EQ(Hero()->goldCount, price / 2);
    EXPECT_EQ(TextAt("FairPanel/Gold/Text"), std::to_string(price / 2));
    EXPECT_EQ(DeckSize(), before + 1);
    EXPECT_EQ(CountIn(*Deck()->oriDrawDeckPile, offer->id), copies + 1);
    Frames(1);
    EXPECT_EQ(row->childCount(), offered - 1) << "the bought card left the offer";
    Tap("FairPanel/BuyCardMenu/BtnConfirm");
    EXPECT_EQ(Hero()->goldCount, price / 2) << "not enough gold: nothing taken";
    EXPECT_EQ(DeckSize(), before + 1);
    // With the gold, the same choice may be bought again, paid again.
    Hero()->goldCount = price;
    Tap("FairPanel/BuyCardMenu/BtnConfirm");
    EXPECT_EQ(Hero()->goldCount, 0);
    EXPECT_EQ(DeckSize(), before + 2);
    EXPECT_GE(Hero()->goldCount, 0);

    Tap("FairPanel/BuyCardMenu/BtnBack");
    EXPECT_TRUE(Shows("FairPanel/L1Menu"));
    Tap("FairPanel/L1Menu/BtnCloseFair");
    EXPECT_FALSE(Shows("FairPanel"));
    EXPECT_EQ(UI()->goldText->transform()->parent()->parent(), At("TopArea")) << "the gold display went home";
    EXPECT_TRUE(RunUntil([this] { return plannings == 2; }, 1200)) << "the hero went on";
}

TEST_F(BattleHud, RemovingAtTheFairChargesTheRisingPriceOncePerChoice) {
    StartStage("Fair");
    EndTheRoundInto("FairPanel");
    EXPECT_EQ(TextAt("FairPanel/L1Menu/BtnRemoveCardEntry/Text"), "移除一张卡\n<size=40>(金币:1)</size>");
    // The amounts follow the rising price: 4 - 1 = 3, then 3 - 3 = 0, and the third removal at 5
    // is refused.
    Hero()->goldCount = 4;
    Tap("FairPanel/L1Menu/BtnRemoveCardEntry");
    ASSERT_TRUE(Shows("FairPanel/RemoveCardMenu"));
    const std::string list = "FairPanel/RemoveCardMenu/Scroll View/Viewport/Content";
    ASSERT_EQ(At(list)->childCount(), DeckSize()) << "the whole deck is listed";
    Frames(2);
    EXPECT_GT(dynamic_cast<quill::RectTransform*>(At(list))->sizeDelta().y, 290.0f) << "the list grew to its cards";

    const int before = DeckSize();
    TapCard(list, 0);
    const CardPtr chosen = UI()->panelSelecting;
    ASSERT_NE(chosen, nullptr);
    const int kindInDeck = CountIn(*Deck()->oriDrawDeckPile, chosen->id), kindInPiles = InPiles(chosen->id);
    // As a child of the card, the frame would be destroyed along with it, so the removal has to
    // move it out first.
    EXPECT_EQ(UI()->selectHighlight->transform()->parent(), At(list)->GetChild(0)) << "the frame sits in the card";
    // After the first tap the price is 3 and so is the gold, which means the second tap could be
    // paid for. Gold staying at 3 therefore proves that the stale choice was dropped, not that
    // money ran out.
    Tap("FairPanel/RemoveCardMenu/BtnConfirm", 2);  // a fast second tap on the same choice
    EXPECT_EQ(DeckSize(), before - 1);
    EXPECT_EQ(Hero()->goldCount, 3) << "the first removal costs 1, and only once";
    EXPECT_EQ(UI()->panelSelecting, nullptr) << "the removed card is no longer selected";
    EXPECT_TRUE(quill::IsAlive(UI()->selectHighlight.Get())) << "the frame left the card before it went";
    EXPECT_EQ(TextAt("FairPanel/RemoveCardMenu/BtnConfirm/Text"), "移除\n<size=25>(金币:3)</size>");
    EXPECT_EQ(CountIn(*Deck()->oriDrawDeckPile, chosen->id), kindInDeck - 1);
    EXPECT_EQ(InPiles(chosen->id), kindInPiles - 1) << "the deck list and the piles agree";

    // The next costs 3, the one after 5: with 3 gold left, one more removal and then none.
    TapCard(list, 1);
    Tap("FairPanel/RemoveCardMenu/BtnConfirm");
    EXPECT_EQ(Hero()->goldCount, 0);
    EXPECT_EQ(DeckSize(), before - 2);
    TapCard(list, 2);
    Tap("FairPanel/RemoveCardMenu/BtnConfirm");
    EXPECT_EQ(Hero()->goldCount, 0) << "never below 0";
    EXPECT_EQ(DeckSize(), before - 2);
    Tap("FairPanel/RemoveCardMenu/BtnBack");
    EXPECT_TRUE(Shows("FairPanel/L1Menu"));
    EXPECT_FALSE(UI()->selectHighlight->activeInHierarchy());
}

TEST_F(BattleHud, TheSmithyPreviewsTheUpgradeAndUpgradesTheChosenCardOnce) {
    StartStage("Smithy");
    EndTheRoundInto("SmithyPanel");
    ASSERT_TRUE(Shows("SmithyPanel"));
    EXPECT_TRUE(Shows("SmithyPanel/Text"));
    EXPECT_FALSE(Shows("SmithyPanel/PreviewPanel"));
    const std::string list = "SmithyPanel/Scroll View/Viewport/Content";
    const int upgradable = At(list)->childCount();
    ASSERT_GT(upgradable, 0);
    EXPECT_EQ(TextAt("SmithyPanel/BtnConfirm/Text"), "升级\n<size=25>(金币:1)</size>");

    Hero()->goldCount = 10;  // enough for a second upgrade, were the stale choice still selected
    TapCard(list, 0);
    const CardPtr chosen = UI()->panelSelecting;
    ASSERT_TRUE(chosen && chosen->Upgrade);
    EXPECT_TRUE(Shows("SmithyPanel/PreviewPanel"));
    EXPECT_FALSE(Shows("SmithyPanel/Text"));
    Frames(1);
    EXPECT_EQ(At("SmithyPanel/PreviewPanel/PreviewCardPanel")->childCount(), 2) << "the card and its upgrade";

    // Taken before confirming, while the chosen card and its upgrade are still at hand. The deck
    // keeps its size in an upgrade, so the rise in copies of this id is what shows that it took
    // place.
    const std::string upgradedId = chosen->Upgrade->id;
    const int before = DeckSize(), upgradedCopies = CountIn(*Deck()->oriDrawDeckPile, upgradedId);
    // The price rises from 1 to 3 after the first tap; a second upgrade would leave 10 - 1 - 3 =
    // 6, so the expected 9 rules it out.
    Tap("SmithyPanel/BtnConfirm", 2);
    EXPECT_EQ(Hero()->goldCount, 9) << "the first upgrade costs 1, paid once";
    EXPECT_EQ(TextAt("SmithyPanel/BtnConfirm/Text"), "升级\n<size=25>(金币:3)</size>");
    EXPECT_EQ(DeckSize(), before);
    EXPECT_EQ(CountIn(*Deck()->oriDrawDeckPile, upgradedId), upgradedCopies + 1) << "one card upgraded, once";
    EXPECT_EQ(UI()->panelSelecting, nullptr);
    EXPECT_FALSE(Shows("SmithyPanel/PreviewPanel"));
    EXPECT_TRUE(Shows("SmithyPanel/Text"));
    Frames(1);
    // The list holds only cards that can still be upgraded, so it loses one entry although the
    // deck is as large as before.
    EXPECT_EQ(At(list)->childCount(), upgradable - 1);
    // Out of gold: a chosen card stays as it is.
    Hero()->goldCount = 2;
    TapCard(list, 0);
    Tap("SmithyPanel/BtnConfirm");
    EXPECT_EQ(CountIn(*Deck()->oriDrawDeckPile, upgradedId), upgradedCopies + 1);
    EXPECT_EQ(Hero()->goldCount, 2);
    Tap("SmithyPanel/BtnCloseSmithy");
    EXPECT_FALSE(Shows("SmithyPanel"));
    EXPECT_TRUE(RunUntil([this] { return plannings == 2; }, 1200));
}

TEST_F(BattleHud, ThePausePanelStopsTheClockAndRestartsOrLeaves) {
    StartStage();
    Tap("TopArea/BtnPause");
    EXPECT_TRUE(Shows("RestartPanel"));
    // Frames still run and taps still arrive at time scale 0, so the panel's buttons must work
    // without scaled time passing.
    EXPECT_EQ(quill::Time::timeScale(), 0.0f);
    Tap("RestartPanel/BtnDescription");
    EXPECT_TRUE(Shows("RestartPanel/DescriptionPanel"));
    Tap("RestartPanel/DescriptionPanel");
    EXPECT_FALSE(Shows("RestartPanel/DescriptionPanel"));
    Tap("RestartPanel/BtnContinue");
    EXPECT_FALSE(Shows("RestartPanel"));
    EXPECT_EQ(quill::Time::timeScale(), 1.0f);

    // A campaign run restarts at its first stage.
    Tap("TopArea/BtnEye");  // something the fresh battle will not keep
    ASSERT_TRUE(UI()->hideIntent);
    // The back key pauses, closes the description, then resumes.
    quill::BackKey::Press();
    // Press only registers the key and Dispatch delivers it. The later steps call OnBackKey
    // directly; its true result means the press was used, and one press closes one layer, the
    // description before the pause panel.
    EXPECT_TRUE(quill::BackKey::Dispatch());
    EXPECT_TRUE(Shows("RestartPanel"));
    Tap("RestartPanel/BtnDescription");
    EXPECT_TRUE(UI()->OnBackKey());
    EXPECT_FALSE(Shows("RestartPanel/DescriptionPanel"));
    EXPECT_TRUE(Shows("RestartPanel"));
    EXPECT_TRUE(UI()->OnBackKey());
    EXPECT_FALSE(Shows("RestartPanel"));
    EXPECT_EQ(quill::Time::timeScale(), 1.0f);

    Tap("TopArea/BtnPause");
    Tap("RestartPanel/BtnRestart");
    // The change of scene is given two frames to complete. After it UI() returns the new battle's
    // instance, so the checks read it again instead of keeping a pointer from the old scene.
    Frames(2);
    EXPECT_EQ(quill::Time::timeScale(), 1.0f);
    EXPECT_EQ(quill::SceneManager::ActiveSceneName(), "World1-1-1");
    ASSERT_NE(UI(), nullptr);
    EXPECT_FALSE(UI()->hideIntent) << "a fresh battle";
    EXPECT_FALSE(Shows("RestartPanel"));

    Tap("TopArea/BtnPause");
    Tap("RestartPanel/BtnExit");
    Frames(2);
    EXPECT_EQ(quill::Time::timeScale(), 1.0f);
    EXPECT_EQ(quill::SceneManager::ActiveSceneName(), "MenuScene");
    // The restart left a test stage (no stage number), the leave the campaign's first stage.
    EXPECT_EQ(LeaveReports(), (std::vector<std::string>{"Value!World1 : 0~1~Retry", "Value!World1 : 1~1~Exit"}));
}

TEST_F(BattleHud, TheGoldDisplayMovesToThePanelItIsAskedIntoAndKeepsItsNumberOnMinusOne) {
    StartStage();
    quill::Transform* display = UI()->goldText->transform()->parent();
    struct Case {
        int count, home;
        const char* text;
        const char* parent;
    } cases[] = {
        {-1, 1, "0", "FairPanel"}, {5, 2, "5", "SmithyPanel"}, {7, 9, "7", "SmithyPanel"}, {-1, 0, "7", "TopArea"},
    };
    // The cases build on each other and must keep their order. A count of -1 leaves the text
    // alone, so the first shows the starting 0 and the last still shows the 7 set before it. Homes
    // 0, 1 and 2 are the top area, the fair and the smithy; the unknown home 9 leaves the display
    // in the smithy, where the case before put it.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " home " + std::to_string(c.home));
        UI()->UpdateGoldCount(c.count, c.home);
        EXPECT_EQ(UI()->goldText->text(), c.text);
        EXPECT_EQ(display->parent()->gameObject()->name(), c.parent);
        // Siblings are drawn in order, so the last child ends up on top.
        EXPECT_EQ(display->GetSiblingIndex(), display->parent()->childCount() - 1) << "drawn above the panel";
    }
}

TEST_F(BattleHud, TheEyeHidesAndShowsEveryIntentionOverlay) {
    StartStage();
    Transform* overlays = UI()->bloodPanelParent.Get();
    ASSERT_NE(overlays, nullptr);
    std::vector<GameObject*> intents;
    // Two overlays are made by hand, each with a child named "Intent", so the test does not depend
    // on which units the stage has placed.
    for (int i = 0; i < 2; ++i) {
        GameObject* overlay = GameObject::Create("Blood", overlays);
        intents.push_back(GameObject::Create("Intent", overlay->transform()));
    }
    std::vector<bool> told;
    UI()->onIntentionVisibility.Add([&told](bool shown) { told.push_back(shown); });
    Tap("TopArea/BtnEye");
    EXPECT_TRUE(UI()->hideIntent);
    for (GameObject* i : intents) EXPECT_FALSE(i->activeSelf());
    EXPECT_FLOAT_EQ(UI()->infoCG->alpha(), 0.0f);
    Tap("TopArea/BtnEye");
    EXPECT_FALSE(UI()->hideIntent);
    for (GameObject* i : intents) EXPECT_TRUE(i->activeSelf());
    EXPECT_FLOAT_EQ(UI()->infoCG->alpha(), 1.0f);
    // Exactly one notice per tap, carrying the new visibility: false for hiding, then true for
    // showing.
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
}

}  // namespace

namespace {

// What a restart or a leave from the pause panel reports, by the scene it leaves.
TEST_F(BattleHud, LeavingReportsTheStageOfTheSceneLeft) {
    GameUI* ui = GameObject::Create("Canvas")->AddComponent<GameUI>();  // no battle: nothing to load
    struct Case {
        const char* scene;
        int difficulty;
        bool restart;
        const char* report;
        const char* line;
    } cases[] = {
        {"Guide3Scene", 1, false, "Value!Guide : 3~1~Exit", "退出关卡:教学3"},
        {"Guide5Scene", 1, true, "Value!Guide : 5~1~Retry", "重开关卡:教学5"},
        {"World1-4-2", 2, false, "Value!World1 : 4~2~Exit", "退出关卡:闯关4-2"},
        {"World1-10-1", 5, true, "Value!World1 : 10~5~Retry", "重开关卡:闯关10-5"},
    };
    // The stage number comes from the scene's name, but the number after it comes from the
    // difficulty set here, not from the end of the name: World1-10-1 with difficulty 5 is reported
    // as 10~5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Global::SetCurrSceneName(std::string(c.scene));
        Global::SetCurrSceneDiff(c.difficulty);
        // Reports from the earlier cases stay in the capture, so the check is for one more than
        // before and looks at the last entry. The log accumulates likewise, which is why the four
        // expected lines all differ.
        const size_t before = LeaveReports().size();
        if (c.restart) ui->RestartGame();
        else ui->ExitGame();
        const std::vector<std::string> reports = LeaveReports();
        ASSERT_EQ(reports.size(), before + 1);
        EXPECT_EQ(reports.back(), c.report);
        EXPECT_EQ(CountLog(c.line), 1);
        EXPECT_EQ(quill::Time::timeScale(), 1.0f);
    }
}

}  // namespace

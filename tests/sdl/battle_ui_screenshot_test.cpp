// The battle interface drawn for real at phone size (540 x 960): a full hand, a held card's
// tips, a slotted card with its direction, the chooser and the deck viewer. The pictures go to
// QUILLSTONE_SCREENS_DIR when it is set (docs/screens is made this way), else to a temp folder.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTypes.h"
#include "game/cards/CardManager.h"
#include "game/foundations/Global.h"
#include "game/foundations/QMsgDispatcher.h"
#include "game/persistence/XmlOperation.h"
#include "game/ui/CardUI.h"
#include "game/ui/CardUIManager.h"
#include "game/ui/ChooseInst.h"
#include "game/ui/DeckPanel.h"
#include "game/ui/GameUI.h"
#include "tests/sdl/render/SdlRenderFixture.h"
#include "tests/game/ShippedContentTest.h"

namespace quill {
namespace {

// A test first calls UseOffscreen, then loads its scene and drives it with pointer events in
// screen pixels. At() turns a widget into such a point, Send and Tap play it, and Shoot draws the
// result, saves it and hands the pixels to BrightPixels for checking.
class BattleUiScreenshot : public test::SdlRenderTest {
protected:
    void SetUp() override {
        SdlRenderTest::SetUp();
        RegisterGameTypes();
        Paths::SetContentPath(QUILL_CONTENT_DIR);
        dataDir = test::MakeTempDir("battle-shots-data");
        Paths::SetPersistentDataPath(dataDir);
        // Unloaded after the content path is set, so the scene's assets are read again from the
        // shipped content.
        Resources::UnloadAll();
        Reset();
        Input::Reset();
        EventSystem::Current().Reset();
        const char* env = std::getenv("QUILLSTONE_SCREENS_DIR");
        // An empty variable counts as unset.
        outDir = env && *env ? env : test::MakeTempDir("battle-shots");
        std::filesystem::create_directories(outDir);
    }
    // The base class detaches and frees the backend before the game statics go. The data folder is
    // removed last, while outDir is left alone so that its pictures can be looked at.
    void TearDown() override {
        SdlRenderTest::TearDown();
        Reset();
        Input::Reset();
        Paths::SetPersistentDataPath({});
        std::filesystem::remove_all(dataDir);
    }
    static void Reset() {
        ResetGameStatics();
    }
    // Each event gets a frame of its own, so a press and its release are never handled in the same
    // one.
    void Send(PointerEvent::Type type, Vector2 p) {
        Input::Push({type, p, 0, 0});
        Input::BeginFrame();
        Frames(1);
    }
    void Tap(Vector2 p) {
        Send(PointerEvent::Type::Down, p);
        Send(PointerEvent::Type::Up, p);
    }
    // The path starts below the object named Canvas, which the loaded scene must have. A missing
    // widget is reported and gives (0, 0), so the test goes on with a wrong point instead of
    // crashing.
    Vector2 At(const std::string& path) {
        Canvas::ForceUpdateCanvases();
        Transform* t = GameObject::Find("Canvas")->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? At(t) : Vector2{};
    }
    static Vector2 At(const Transform* t) {
        Canvas::ForceUpdateCanvases();
        auto* rt = t->gameObject()->GetComponent<RectTransform>();
        const Rect r = rt->rect();
        // The middle of the local rect is used, not the transform's position, which is the pivot.
        // A 100 x 160 widget with its pivot in a corner has the rect {0, 0, 100, 160}, so its
        // middle is (50, 80).
        const Vector2 c = rt->LocalToWorld().Apply({r.x + r.width / 2, r.y + r.height / 2});
        return Canvas::WorldToScreen({c.x, c.y, 0});
    }
    // Ask again after the hand changes: the result is a list of plain pointers, with destroyed
    // children left out.
    std::vector<CardUI*> HandCards() {
        std::vector<CardUI*> out;
        for (Transform* t : CardUIManager::instance->hand->children())
            if (IsAlive(t->gameObject()))
                if (auto* ui = t->gameObject()->GetComponent<CardUI>()) out.push_back(ui);
        return out;
    }
    /// Draws the frame and keeps it as `name`; returns the pixels.
    std::vector<uint32_t> Shoot(const std::string& name) {
        // Two frames let the interface catch up with the last event before it is drawn.
        Frames(2);
        Graphics::RenderFrame();
        std::vector<uint32_t> frame;
        EXPECT_TRUE(backend->ReadFrame(frame));
        const std::string path = outDir + "/" + name;
        EXPECT_TRUE(backend->SaveScreenshot(path));
        std::printf("battle screenshot: %s\n", path.c_str());
        return frame;
    }
    /// Pixels much brighter than the card's plate inside a widget: its text drew.
    int BrightPixels(const std::vector<uint32_t>& frame, const Transform* t) {
        auto* rt = t->gameObject()->GetComponent<RectTransform>();
        Vector3 c[4];
        rt->GetWorldCorners(c);
        // Corners 1 and 3 lie opposite each other, and on screen they are the top left and the
        // bottom right.
        const Vector2 a = Canvas::WorldToScreen(c[1]), b = Canvas::WorldToScreen(c[3]);
        int n = 0;
        // The limits keep a widget that hangs over the edge from indexing outside the frame. They
        // are fixed, so the frame must be 540 x 960.
        for (int y = std::max(0, static_cast<int>(a.y)); y < std::min(960, static_cast<int>(b.y)); ++y)
            for (int x = std::max(0, static_cast<int>(a.x)); x < std::min(540, static_cast<int>(b.x)); ++x) {
                const uint32_t p = frame[static_cast<size_t>(y) * 540 + x];
                // All three channels must be high, so a strong yellow with little blue does not
                // count.
                if (((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) > 200) ++n;
            }
        return n;
    }
    std::string dataDir, outDir;
};

TEST_F(BattleUiScreenshot, PlanningReadsAtPhoneSize) {
    UseOffscreen(540, 960);
    ASSERT_TRUE(backend->HasFont()) << "fontconfig gave no font";
    ASSERT_TRUE(SceneManager::LoadSceneNow("TestStage1"));
    // The manager may not exist in the first frames, so it is tested before it is asked. The wait
    // gives up after 600 frames.
    for (int i = 0; i < 600 && !(CardUIManager::instance && CardUIManager::instance->IsPlanning()); ++i) Frames(1);
    ASSERT_TRUE(CardUIManager::instance->IsPlanning());
    // A full hand: eight cards, so the back row shows too.
    CardManager* deck = CardManager::instance;
    while (deck->HandPile.size() < 8 && !deck->DrawDeckPile.empty()) deck->DrawCard();
    // The cards were drawn straight from the deck, so the interface is handed the new pile here.
    GameUI::instance->ShowHandPile(deck->HandPile);
    std::vector<uint32_t> hand = Shoot("battle-hand.png");
    // Every card's name reads: white text on its plate, front row and back row.
    for (CardUI* c : HandCards()) EXPECT_GT(BrightPixels(hand, c->nameBg->transform()), 20) << c->card->name;

    // Held still, a card shows its keyword tips beside it.
    for (CardUI* c : HandCards())
        if (c->card->name == "推搡") {
            const Vector2 p = At(c->transform());
            Send(PointerEvent::Type::Down, p);
            Frames(30);
            std::vector<uint32_t> tips = Shoot("battle-tips.png");
            Transform* panel = GameObject::Find("Canvas")->transform()->Find("TopArea/WordsTipsPanel");
            ASSERT_NE(panel, nullptr);
            EXPECT_GT(BrightPixels(tips, panel->GetChild(0)), 20);
            // Released where it was pressed, so the drag below starts with no pointer held.
            Send(PointerEvent::Type::Up, p);
        }

    Transform* card = HandCards().back()->transform();
    // Both ends are measured before the press, so the path does not depend on where the held card
    // goes.
    const Vector2 from = At(card), to = At("BottomArea/Slot0");
    Send(PointerEvent::Type::Down, from);
    // Ten equal steps, one per frame: the first covers a tenth of the way and the last lands
    // exactly on the slot.
    for (int i = 1; i <= 10; ++i) Send(PointerEvent::Type::Move, from + (to - from) * (i / 10.f));
    Send(PointerEvent::Type::Up, to);
    ASSERT_TRUE(CardUIManager::instance->choose->IsOpen());
    std::vector<uint32_t> chooser = Shoot("battle-chooser.png");
    EXPECT_GT(BrightPixels(chooser, GameObject::Find("Canvas")->transform()->Find("Choose/ChoosePanel/DirU")), 20);

    // The drop only opened the chooser. The card counts as placed in slot 0 once a direction is
    // tapped.
    Tap(At("Choose/ChoosePanel/DirUR"));
    ASSERT_EQ(deck->opeartionSlots[0].size(), 1u);
    std::vector<uint32_t> slotted = Shoot("battle-slotted.png");
    EXPECT_GT(BrightPixels(slotted, GameObject::Find("Canvas")->transform()->Find("BottomArea/Slot0/SlotPanel")), 20);

    Transform* viewer = GameObject::Find("Canvas")->transform()->Find("DeckPanel");
    viewer->gameObject()->GetComponent<DeckPanel>()->Open(*deck->oriDrawDeckPile, Function{});
    std::vector<uint32_t> deckShot = Shoot("battle-deck.png");
    EXPECT_GT(BrightPixels(deckShot, viewer->Find("Scroll View/Viewport/Content")), 200);
}

}  // namespace
}  // namespace quill

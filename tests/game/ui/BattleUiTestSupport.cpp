/*
 * Drives a battle through pointer events and reads back what the hand shows. SetUp installs a 1080
 * x 1920 headless backend and clears the input state, StartBattle runs the scene until a hand can
 * be played, and then each gesture is broken into single events with one frame apiece. Positions
 * come from At, which turns a layout object into a screen point. TearDown fails a test that logged
 * an error unless it set errorsExpected.
 */
#include "tests/game/ui/BattleUiTestSupport.h"

#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/render/Graphics.h"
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
#include "game/ui/SlotUI.h"

namespace battle_ui_test {

void BattleUiTest::SetUp() {
    ShippedContentTest::SetUp();
    backend = std::make_unique<quill::HeadlessBackend>(1080, 1920);
    quill::Graphics::SetBackend(backend.get());
    // Input and the event system outlive a single test, so a finger still down or events left over
    // from the last one are cleared here.
    quill::Input::Reset();
    quill::EventSystem::Current().Reset();
    quill::EventSystem::Current().SetDragThreshold(10);
}

void BattleUiTest::TearDown() {
    // A battle played by hand logs no error: a part missing from the layout would show here.
    for (size_t i = 0; i < logLines.size() && !errorsExpected; ++i)
        EXPECT_NE(logTypes[i], quill::LogType::Error) << logLines[i];
    ShippedContentTest::TearDown();
    quill::Input::Reset();
    // The backend belongs to this fixture, so Graphics must let go of the pointer before the
    // fixture is destroyed.
    quill::Graphics::SetBackend(nullptr);
}

void BattleUiTest::StartBattle(const std::string& scene) {
    ASSERT_TRUE(quill::SceneManager::LoadSceneNow(scene));
    // Planning alone is not enough: tests take cards from the hand straight away, so at least one
    // must be there.
    ASSERT_TRUE(RunUntil([this] { return Planning() && !HandCards().empty(); }, 600));
}

bool BattleUiTest::Planning() const { return CardUIManager::instance && CardUIManager::instance->IsPlanning(); }

void BattleUiTest::Send(quill::PointerEvent::Type type, quill::Vector2 p, int id) {
    quill::PointerEvent e;
    e.type = type;
    e.position = p;
    e.pointerId = id;
    quill::Input::Push(e);
    // Push only queues the event; the frame begun here takes it up and Frames(1) lets the game
    // react. One event per frame keeps a press and its release from falling together.
    quill::Input::BeginFrame();
    Frames(1);
}

void BattleUiTest::Drag(quill::Vector2 from, quill::Vector2 to, int steps, int id) {
    Down(from, id);
    // With the default 12 steps, move 3 lies a quarter of the way along. The last move lands
    // exactly on `to`, so the release adds no travel of its own.
    for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / steps), id);
    Up(to, id);
}

quill::Vector2 BattleUiTest::At(const quill::Transform* t) {
    // Layout has to be brought up to date first, or the rectangle could still hold the positions
    // from before the latest change.
    quill::Canvas::ForceUpdateCanvases();
    auto* rt = t ? t->gameObject()->GetComponent<quill::RectTransform>() : nullptr;
    EXPECT_NE(rt, nullptr);
    if (!rt) return {};
    const quill::Rect r = rt->rect();
    // The rect is relative to the pivot, so its middle is x + width / 2: for x = -50 and width 100
    // that is 0.
    const quill::Vector2 c = rt->LocalToWorld().Apply({r.x + r.width / 2, r.y + r.height / 2});
    return quill::Canvas::WorldToScreen({c.x, c.y, 0});
}

quill::Vector2 BattleUiTest::At(const std::string& canvasPath) const {
    quill::GameObject* canvas = quill::GameObject::Find("Canvas");
    quill::Transform* t = canvas ? canvas->transform()->Find(canvasPath) : nullptr;
    EXPECT_NE(t, nullptr) << canvasPath;
    return At(t);
}

CardUIManager* BattleUiTest::Hand() const { return CardUIManager::instance; }

std::vector<CardUI*> BattleUiTest::HandCards() const {
    std::vector<CardUI*> out;
    CardUIManager* m = Hand();
    if (!m || !m->hand) return out;
    for (quill::Transform* t : m->hand->children())
        if (quill::IsAlive(t->gameObject()))
            if (auto* ui = t->gameObject()->GetComponent<CardUI>()) out.push_back(ui);
    return out;
}

SlotUI* BattleUiTest::Slot(int i) const { return Hand() ? Hand()->Slot(i) : nullptr; }

const CardList& BattleUiTest::SlotCards(int i) const { return CardManager::instance->opeartionSlots.at(i); }

bool BattleUiTest::ChooserOpen() const { return Hand() && Hand()->choose && Hand()->choose->IsOpen(); }

int BattleUiTest::CardObjectsInHand() const {
    int n = 0;
    // Both parents are counted so that a card moved between them is neither lost nor doubled in
    // the total. Needs a live hand manager.
    for (const quill::Ref<quill::Transform>& root : {Hand()->hand, Hand()->picking})
        if (root)
            for (quill::Transform* t : root->children())
                if (quill::IsAlive(t->gameObject()) && t->gameObject()->GetComponent<CardUI>()) ++n;
    return n;
}

}  // namespace battle_ui_test

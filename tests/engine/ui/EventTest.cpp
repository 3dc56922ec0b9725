// Pointer routing: which widget takes the pointer, fading groups, the drag threshold, drops,
// scroll views taking drags from buttons, the world behind the interface, and the frame wiring.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace quill::test {
namespace {

std::vector<std::string>& Events() {
    static std::vector<std::string> e;
    return e;
}
void Note(Component* c, const char* what) { Events().push_back(c->name() + "." + what); }

// Takes presses and hovering.
class Pressable : public Component,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IPointerClickHandler,
                  public IPointerEnterHandler,
                  public IPointerExitHandler {
public:
    void OnPointerDown(PointerEventData&) override { Note(this, "down"); }
    void OnPointerUp(PointerEventData&) override { Note(this, "up"); }
    void OnPointerClick(PointerEventData&) override { Note(this, "click"); }
    void OnPointerEnter(PointerEventData&) override { Note(this, "enter"); }
    void OnPointerExit(PointerEventData&) override { Note(this, "exit"); }
};

// A card: pressed and dragged; while dragged it lets the pointer through to what lies below.
class Draggable : public Component,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler {
public:
    void OnPointerDown(PointerEventData&) override { Note(this, "down"); }
    void OnPointerUp(PointerEventData&) override { Note(this, "up"); }
    void OnBeginDrag(PointerEventData&) override {
        Note(this, "begin");
        if (auto* g = gameObject()->GetComponent<CanvasGroup>()) g->blocksRaycasts = false;
    }
    void OnDrag(PointerEventData& e) override {
        Note(this, "drag");
        lastUnder = e.pointerCurrentRaycast.gameObject;
    }
    void OnEndDrag(PointerEventData&) override {
        Note(this, "end");
        if (auto* g = gameObject()->GetComponent<CanvasGroup>()) g->blocksRaycasts = true;
    }
    Ref<GameObject> lastUnder;
};

// A slot: takes drops and notices what hovers over it.
class DropSlot : public Component, public IDropHandler, public IPointerEnterHandler, public IPointerExitHandler {
public:
    void OnDrop(PointerEventData& e) override {
        Note(this, "drop");
        dropped = e.pointerDrag;
    }
    void OnPointerEnter(PointerEventData& e) override {
        if (e.dragging) Note(this, "enter");
    }
    void OnPointerExit(PointerEventData& e) override {
        if (e.dragging) Note(this, "exit");
    }
    Ref<GameObject> dropped;
};

class EventTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Events().clear();
        canvas = MakeCanvas();
    }
    // A raycast-target image at `pos` (canvas units from the centre), `size` wide.
    RectTransform* Box(const std::string& name, Transform* parent, Vector2 pos, Vector2 size = {200, 200}) {
        RectTransform* rt = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size, pos);
        rt->gameObject()->AddComponent<Image>();
        return rt;
    }
    // Screen point of a canvas point given from the centre (at 1080 × 1920, scale 1).
    static Vector2 At(Vector2 fromCentre) { return {540 + fromCentre.x, 960 - fromCentre.y}; }
    void Tap(Vector2 p) {
        Down(p);
        Up(p);
    }
    GameObject* canvas = nullptr;
};

TEST_F(EventTest, TheTopMostRaycastTargetTakesThePointer) {
    RectTransform* a = Box("A", canvas->transform(), {0, 0});
    RectTransform* b = Box("B", canvas->transform(), {100, 0});
    a->gameObject()->AddComponent<Pressable>();
    b->gameObject()->AddComponent<Pressable>();
    // Decoration on top that does not catch the pointer.
    Box("Glow", canvas->transform(), {50, 0})->gameObject()->GetComponent<Image>()->SetRaycastTarget(false);

    Tap(At({50, 0}));  // where A and B overlap: B is drawn later
    EXPECT_EQ(Events(), (std::vector<std::string>{"B.enter", "B.down", "B.up", "B.click"}));
    Events().clear();
    b->SetAsFirstSibling();
    Tap(At({50, 0}));
    EXPECT_EQ(Events(), (std::vector<std::string>{"B.exit", "A.enter", "A.down", "A.up", "A.click"}));

    // A text inside a button hands the press to the button above it.
    Events().clear();
    RectTransform* label = MakeRect("Label", a, {0, 0}, {1, 1}, {0, 0});
    label->gameObject()->AddComponent<Text>()->SetText("出发");
    Tap(At({-50, 0}));
    EXPECT_EQ(Events(), (std::vector<std::string>{"A.down", "A.up", "A.click"}));

    // A canvas of higher sorting order is on top even when it was made first or is empty there.
    Events().clear();
    GameObject* overlay = MakeCanvas("Overlay");
    overlay->GetComponent<Canvas>()->sortingOrder = 5;
    Box("Popup", overlay->transform(), {-50, 0})->gameObject()->AddComponent<Pressable>();
    canvas->GetComponent<Canvas>()->sortingOrder = 1;
    Tap(At({-50, 0}));
    EXPECT_EQ(Events(), (std::vector<std::string>{"A.exit", "Popup.enter", "Popup.down", "Popup.up", "Popup.click"}));
    EXPECT_TRUE(EventSystem::Current().IsPointerOverUI());
}

TEST_F(EventTest, PressAndReleaseOnDifferentWidgetsIsNoClick) {
    Box("A", canvas->transform(), {-300, 0})->gameObject()->AddComponent<Pressable>();
    Box("B", canvas->transform(), {300, 0})->gameObject()->AddComponent<Pressable>();
    Down(At({-300, 0}));
    Up(At({300, 0}));
    EXPECT_EQ(Events(), (std::vector<std::string>{"A.enter", "A.down", "A.exit", "B.enter", "A.up"}));
}

TEST_F(EventTest, FadingGroupsGateThePointer) {
    RectTransform* button = Box("Button", canvas->transform(), {0, 0});
    auto* btn = button->gameObject()->AddComponent<Button>();
    int clicks = 0;
    btn->onClick.Add([&] { ++clicks; });
    RectTransform* mask = Box("Mask", canvas->transform(), {0, 0}, {1080, 1920});
    auto* group = mask->gameObject()->AddComponent<CanvasGroup>();

    struct Case {
        const char* what;
        float alpha;
        bool blocks;
        int clicks;
    };
    const Case cases[] = {
        {"a shown mask stops the pointer", 1, true, 0},
        {"a faded-out mask that still blocks stops it too", 0, true, 0},
        {"a mask that lets rays through does not", 1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        group->SetAlpha(c.alpha);
        group->blocksRaycasts = c.blocks;
        Tap(At({0, 0}));
        EXPECT_EQ(clicks, c.clicks);
    }
    // A group that is not interactable leaves its buttons drawn and in the way, but deaf.
    mask->gameObject()->SetActive(false);
    auto* panelGroup = button->gameObject()->AddComponent<CanvasGroup>();
    panelGroup->interactable = false;
    clicks = 0;
    Tap(At({0, 0}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(btn->currentState(), Selectable::State::Disabled);
    panelGroup->interactable = true;
    btn->SetInteractable(false);
    Tap(At({0, 0}));
    EXPECT_EQ(clicks, 0);
    btn->SetInteractable(true);
    Tap(At({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventTest, WhatNoWidgetTakesGoesIntoTheWorld) {
    GameObject* cell = GameObject::Create("Hex12");
    cell->AddComponent<Pressable>();
    EventSystem::Current().SetWorldRaycaster([&](Vector2 screen, RaycastResult& hit) {
        if (screen.y > 1500) return false;  // the hand area below has no board
        hit.gameObject = cell;
        hit.worldPosition = {screen.x / 100, 0, screen.y / 100};
        return true;
    });
    Box("Hud", canvas->transform(), {0, 800}, {1080, 200})->gameObject()->AddComponent<Pressable>();

    Tap(At({0, 0}));
    EXPECT_EQ(Events(), (std::vector<std::string>{"Hex12.enter", "Hex12.down", "Hex12.up", "Hex12.click"}));
    EXPECT_FALSE(EventSystem::Current().IsPointerOverUI());
    EXPECT_TRUE(EventSystem::Current().Pointer()->pointerCurrentRaycast.isWorld);
    Events().clear();
    Tap(At({0, 800}));  // the bar in front of the board
    EXPECT_EQ(Events(), (std::vector<std::string>{"Hex12.exit", "Hud.enter", "Hud.down", "Hud.up", "Hud.click"}));
    Events().clear();
    Tap({540, 1800});  // neither a widget nor the board
    EXPECT_EQ(Events(), (std::vector<std::string>{"Hud.exit"}));
    // A full-screen mask that blocks keeps the pointer off the board.
    Events().clear();
    Box("ControlMask", canvas->transform(), {0, 0}, {1080, 1920});
    Tap(At({0, 0}));
    EXPECT_TRUE(Events().empty());
}

TEST_F(EventTest, TheBoardRaycasterPicksWhatStandsWhereThePointerMeetsTheBoard) {
    // A camera 10 above the board looking straight down; cells are unit squares named by column.
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->AddComponent<Camera>();
    camGo->transform()->SetPosition({0, 10, 0});
    camGo->transform()->SetEulerAngles({90, 0, 0});
    std::vector<GameObject*> cells;
    for (int i = 0; i < 3; ++i) {
        cells.push_back(GameObject::Create("Cell" + std::to_string(i - 1)));
        cells.back()->AddComponent<Pressable>();
    }
    std::vector<Vector3> asked;
    EventSystem::Current().SetWorldRaycaster(EventSystem::PlaneRaycaster([&](Vector3 p) -> GameObject* {
        asked.push_back(p);
        int col = static_cast<int>(std::floor(p.x + 0.5f));
        return col >= -1 && col <= 1 ? cells[col + 1] : nullptr;
    }));
    Tap({540, 960});
    ASSERT_FALSE(asked.empty());
    EXPECT_NEAR(asked[0].x, 0, 1e-3f);
    EXPECT_NEAR(asked[0].y, 0, 1e-3f);
    EXPECT_NEAR(asked[0].z, 0, 1e-3f);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Cell0.enter", "Cell0.down", "Cell0.up", "Cell0.click"}));
    // Right of the centre on screen is +x on the board; far off the board nothing is hit.
    Events().clear();
    Vector3 right = Camera::main()->WorldToScreenPoint({1, 0, 0});
    Tap({right.x, right.y});
    EXPECT_EQ(Events(), (std::vector<std::string>{"Cell0.exit", "Cell1.enter", "Cell1.down", "Cell1.up", "Cell1.click"}));
    Events().clear();
    Vector3 far = Camera::main()->WorldToScreenPoint({3, 0, 0});
    Tap({far.x, far.y});
    EXPECT_EQ(Events(), (std::vector<std::string>{"Cell1.exit"}));
}

TEST_F(EventTest, DragStartsOnlyPastTheThreshold) {
    RectTransform* card = Box("Card", canvas->transform(), {0, 0});
    card->gameObject()->AddComponent<Draggable>();
    Vector2 p = At({0, 0});
    Down(p);
    Move(p + Vector2{6, 6});  // 8.5 pixels: still a press
    EXPECT_EQ(Events(), (std::vector<std::string>{"Card.down"}));
    Move(p + Vector2{6, 8});  // 10 pixels
    EXPECT_EQ(Events(), (std::vector<std::string>{"Card.down", "Card.begin", "Card.drag"}));
    Move(p + Vector2{0, 8});  // back inside the threshold: the drag goes on
    Up(p + Vector2{0, 8});
    EXPECT_EQ(Events(), (std::vector<std::string>{"Card.down", "Card.begin", "Card.drag", "Card.drag", "Card.up", "Card.end"}));

    Events().clear();
    EventSystem::Current().SetDragThreshold(60);
    Down(p);
    Move(p + Vector2{59, 0});
    Up(p + Vector2{59, 0});
    EXPECT_EQ(Events(), (std::vector<std::string>{"Card.down", "Card.up"}));
}

TEST_F(EventTest, ADraggedCardIsDroppedOnTheSlotUnderThePointer) {
    RectTransform* slot = Box("Slot", canvas->transform(), {0, 400});
    auto* drop = slot->gameObject()->AddComponent<DropSlot>();
    RectTransform* card = Box("Card", canvas->transform(), {0, -400});
    card->gameObject()->AddComponent<CanvasGroup>();
    auto* drag = card->gameObject()->AddComponent<Draggable>();

    Down(At({0, -400}));
    Move(At({0, -300}));
    // The card follows the pointer (as the game moves it) but lets the pointer through.
    card->SetAnchoredPosition({0, 0});
    Move(At({0, 0}));
    card->SetAnchoredPosition({0, 400});
    Move(At({0, 400}));
    EXPECT_EQ(drag->lastUnder.Get(), slot->gameObject());
    Up(At({0, 400}));
    EXPECT_EQ(Events(), (std::vector<std::string>{"Card.down", "Card.begin", "Card.drag", "Card.drag", "Slot.enter",
                                                  "Card.drag", "Card.up", "Slot.drop", "Card.end"}));
    EXPECT_EQ(drop->dropped.Get(), card->gameObject());

    // Released away from any slot: no drop.
    Events().clear();
    drop->dropped = nullptr;
    card->SetAnchoredPosition({0, -400});
    Down(At({0, -400}));
    Move(At({300, -400}));
    Up(At({300, -400}));
    EXPECT_EQ(Events(), (std::vector<std::string>{"Card.down", "Card.begin", "Card.drag", "Card.up", "Card.end"}));
    EXPECT_FALSE(drop->dropped);
}

TEST_F(EventTest, AScrollViewTakesTheDragFromAButtonInside) {
    RectTransform* view = Box("View", canvas->transform(), {0, 0}, {600, 600});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    view->gameObject()->AddComponent<Mask>();
    scroll->horizontal = false;
    RectTransform* content = MakeRect("Content", view, {0, 1}, {1, 1}, {0, 2000});
    content->SetPivot({0.5f, 1});
    RectTransform* item = Box("Item", content, {0, -100}, {500, 150});
    item->SetAnchors({0.5f, 1}, {0.5f, 1});
    auto* btn = item->gameObject()->AddComponent<Button>();
    int clicks = 0;
    btn->onClick.Add([&] { ++clicks; });
    Vector2 p = ScreenCentre(item);

    Tap(p);
    EXPECT_EQ(clicks, 1);
    Down(p);
    Move(p + Vector2{0, -40});  // drag upwards: the content follows
    Up(p + Vector2{0, -40});
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(content->anchoredPosition().y, 40, 0.01f);
    EXPECT_EQ(btn->currentState(), Selectable::State::Highlighted);  // up was delivered; not stuck pressed

    // Items scrolled out of the viewport cannot be pressed where they would lie outside it.
    content->SetAnchoredPosition({0, 400});
    Vector2 hidden = ScreenCentre(item);  // now above the viewport's top edge
    clicks = 0;
    Tap(hidden);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventTest, TheFrameLoopDeliversEachFramesEventsOnce) {
    auto* btn = Box("Button", canvas->transform(), {0, 0})->gameObject()->AddComponent<Button>();
    int clicks = 0;
    btn->onClick.Add([&] { ++clicks; });
    Input::Push({PointerEvent::Type::Down, At({0, 0}), 0, 0});
    Input::Push({PointerEvent::Type::Up, At({0, 0}), 0, 0});
    Input::BeginFrame();
    Frames(3);  // one input frame, three world steps
    EXPECT_EQ(clicks, 1);
    Input::BeginFrame();
    Frames(1);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace quill::test

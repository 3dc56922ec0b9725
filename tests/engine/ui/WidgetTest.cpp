// What the widgets draw and how they behave: fills, shapes and gradients, masks, fading,
// button looks, toggles and scroll views (drag, inertia, springing back, snapping).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace quill::test {
namespace {

// Gives each test a root canvas on the 1080 by 1920 screen, whose middle is (540, 960). The
// expected pixel values in the tests below are worked out from that point.
class WidgetTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
    }
    // A 400 × 200 image centred at screen (540, 960).
    Image* MakeImage(const std::string& name = "Image", Vector2 size = {400, 200}) {
        // With both anchors on the same point the size delta is the size itself, so the widget
        // does not depend on the canvas size.
        RectTransform* rt = MakeRect(name, canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, size);
        return rt->gameObject()->AddComponent<Image>();
    }
    // Starts inside out, so the first vertex replaces all four values. A frame without triangles
    // leaves it that way, with x0 far above x1.
    struct Box {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    };
    // Smallest box around the vertices of the last rendered frame, over all triangle calls
    // together. It reads the vertices directly, so one that no index refers to would widen the box
    // as well.
    Box Bounds() const {
        Box b;
        for (const auto& call : backend->triangles)
            for (const Vertex2D& v : call.vertices) {
                b.x0 = std::min(b.x0, v.position.x);
                b.y0 = std::min(b.y0, v.position.y);
                b.x1 = std::max(b.x1, v.position.x);
                b.y1 = std::max(b.y1, v.position.y);
            }
        return b;
    }
    GameObject* canvas = nullptr;
};

TEST_F(WidgetTest, FilledImagesCoverTheirShareFromTheirOrigin) {
    Image* img = MakeImage();
    img->SetType(Image::Type::Filled);
    struct Case {
        const char* what;
        Image::FillMethod method;
        int origin;
        float amount;
        Box bounds;  // screen pixels: the image spans x 340..740, y 860..1060
    };
    // The expected boxes follow from the image's span with y running down. Left 30% is 0.3 * 400 =
    // 120 pixels, so x ends at 460; the bottom half starts at y 960; half a turn clockwise from
    // the bottom sweeps the left side, x 340 to 540.
    const Case cases[] = {
        {"left 30%", Image::FillMethod::Horizontal, 0, 0.3f, {340, 860, 460, 1060}},
        {"right 25%", Image::FillMethod::Horizontal, 1, 0.25f, {640, 860, 740, 1060}},
        {"bottom half", Image::FillMethod::Vertical, 0, 0.5f, {340, 960, 740, 1060}},
        {"top 10%", Image::FillMethod::Vertical, 1, 0.1f, {340, 860, 740, 880}},
        {"radial quarter from the top, clockwise", Image::FillMethod::Radial360, 2, 0.25f, {540, 860, 740, 960}},
        {"radial half from the bottom, clockwise", Image::FillMethod::Radial360, 0, 0.5f, {340, 860, 540, 1060}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        img->SetFillMethod(c.method);
        img->SetFillOrigin(c.origin);
        img->SetFillAmount(c.amount);
        Render();
        // Area and box are checked together: the area alone would accept the right share in the
        // wrong place, and the box alone would accept a shape with holes or overlaps.
        EXPECT_NEAR(DrawnArea(*backend), 400 * 200 * c.amount, 1.0f);
        Box b = Bounds();
        EXPECT_NEAR(b.x0, c.bounds.x0, 0.01f);
        EXPECT_NEAR(b.y0, c.bounds.y0, 0.01f);
        EXPECT_NEAR(b.x1, c.bounds.x1, 0.01f);
        EXPECT_NEAR(b.y1, c.bounds.y1, 0.01f);
    }
    // Anticlockwise from the top, a quarter is the top-left quadrant; three quarters leave the
    // top-right one empty.
    img->SetFillOrigin(2);
    // The fill method is still Radial360 from the last row of the table, so only origin, direction
    // and amount change here.
    img->SetFillClockwise(false);
    img->SetFillAmount(0.25f);
    Render();
    // The top-left quadrant ends at the image's middle, so nothing may reach right of x 540.
    EXPECT_NEAR(Bounds().x1, 540, 0.01f);
    img->SetFillAmount(0.75f);
    Render();
    EXPECT_NEAR(DrawnArea(*backend), 60000, 1.0f);
    for (const auto& call : backend->triangles)
        for (size_t i = 0; i + 2 < call.indices.size(); i += 3) {
            // Tests the middle of each triangle instead of its corners, because triangles of the
            // neighbouring quadrants may rightly have corners on the edge of the empty one. The
            // one pixel of margin absorbs rounding.
            Vector2 c = (call.vertices[call.indices[i]].position + call.vertices[call.indices[i + 1]].position +
                         call.vertices[call.indices[i + 2]].position) / 3.0f;
            EXPECT_FALSE(c.x > 541 && c.y < 959) << "a triangle in the empty quadrant";
        }
    // Nothing at all at 0; amounts out of range are clamped.
    img->SetFillAmount(0);
    Render();
    EXPECT_TRUE(backend->triangles.empty());
    // The clamp is read back from the setter's result, so no frame is needed here.
    img->SetFillAmount(1.7f);
    EXPECT_EQ(img->fillAmount(), 1.0f);
}

TEST_F(WidgetTest, RoundedCornersGradientsAndSpritesShapeTheMesh) {
    Image* img = MakeImage();
    img->SetCornerRadius(40);
    img->SetColor({1, 0, 0, 1});
    img->SetGradient({0, 0, 1, 1});
    Render();
    // The four corners lose (4 - π)·r² between them.
    EXPECT_NEAR(DrawnArea(*backend), 400 * 200 - (4 - Mathf::PI) * 1600, 40);
    ASSERT_EQ(backend->triangles.size(), 1u);
    for (const Vertex2D& v : backend->triangles[0].vertices) {
        // Colour is checked by height, whatever vertices the rounding produced: the image colour
        // belongs to the top and the gradient colour to the bottom. At y 960, t is 0.5 and red and
        // blue are both 0.5.
        float t = (1060 - v.position.y) / 200;  // 0 at the bottom, 1 at the top
        EXPECT_NEAR(v.color.r, t, 1e-3f);
        EXPECT_NEAR(v.color.b, 1 - t, 1e-3f);
    }
    // A radius larger than the shape is a pill, never a broken mesh.
    img->SetCornerRadius(5000);
    Render();
    // The radius is limited to half the shorter side, 100. That leaves a 200 by 200 middle and two
    // half discs: 40000 + 31416 = 71416. The tolerance leaves room for arcs made of straight
    // edges, which cover a little less than the true curve.
    EXPECT_NEAR(DrawnArea(*backend), 200 * 200 + Mathf::PI * 100 * 100, 200);

    // Sprites draw textured, loaded once; the texture's v runs downwards.
    Image* icon = MakeImage("Icon", {64, 64});
    icon->SetSprite("UI/Sprites/Icon.png");
    // Two frames are drawn on purpose: the backend clears its triangles at the start of a frame
    // but keeps the list of loads, so a second load of the sprite would show up there.
    Render();
    Render();
    EXPECT_EQ(backend->loads, (std::vector<std::string>{"UI/Sprites/Icon.png"}));
    // The plain image and the textured icon cannot share a call, so the icon is the second one.
    ASSERT_EQ(backend->triangles.size(), 2u);
    EXPECT_NE(backend->triangles[1].texture, 0u);
    for (const Vertex2D& v : backend->triangles[1].vertices) {
        // A 64 pixel icon centred on (540, 960) starts at (508, 928). Its top edge therefore has v
        // 0 and its bottom edge, at y 992, has v 1.
        EXPECT_NEAR(v.uv.x, (v.position.x - 508) / 64, 1e-3f);
        EXPECT_NEAR(v.uv.y, (v.position.y - 928) / 64, 1e-3f);
    }
}

TEST_F(WidgetTest, MasksClipAndFadingGroupsMultiplyAlpha) {
    RectTransform* view = MakeRect("View", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300});
    view->gameObject()->AddComponent<Image>()->SetColor({0.2f, 0.2f, 0.2f, 1});
    view->gameObject()->AddComponent<Mask>();
    auto* group = view->gameObject()->AddComponent<CanvasGroup>();
    RectTransform* inside = MakeRect("Inside", view, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
    inside->gameObject()->AddComponent<Image>()->SetColor({1, 1, 1, 0.5f});
    // Raised by 400, this rect spans y 510 to 610 on screen, while the mask begins at y 810. No
    // part of it can show.
    RectTransform* outside = MakeRect("Outside", view, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 400});
    outside->gameObject()->AddComponent<Image>();
    // A sibling of the view and not a child, so neither the mask nor the fading group applies to
    // it.
    RectTransform* after = MakeRect("After", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50}, {0, 600});
    after->gameObject()->AddComponent<Image>();

    group->SetAlpha(0.5f);
    Render();
    // The view draws unclipped; its children clipped to it; the object after it unclipped again.
    EXPECT_EQ(Canvas::LastFrameStats().graphicsCulled, 1);  // "Outside" is clipped away entirely
    // The view, "Inside" and "After", in that order. They stay separate calls because the clip
    // changes between them.
    ASSERT_EQ(backend->triangles.size(), 3u);
    EXPECT_FALSE(backend->triangles[0].clipped);
    EXPECT_TRUE(backend->triangles[1].clipped);
    EXPECT_EQ(backend->triangles[1].clip, (Rect{390, 810, 300, 300}));
    EXPECT_FALSE(backend->triangles[2].clipped);
    // The group's alpha multiplies each graphic's own: 1 * 0.5 for the view, 0.5 * 0.5 = 0.25 for
    // "Inside".
    EXPECT_NEAR(backend->triangles[0].vertices[0].color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(backend->triangles[1].vertices[0].color.a, 0.25f, 1e-4f);

    // A group at zero draws nothing beneath it; hiding the mask's own graphic keeps the clip.
    group->SetAlpha(0);
    Render();
    // Only "After" is left, since it stands outside the group.
    EXPECT_EQ(backend->triangles.size(), 1u);
    group->SetAlpha(1);
    view->gameObject()->GetComponent<Mask>()->showMaskGraphic = false;
    Render();
    // The view's own image is gone, so the first call is now "Inside", and it must still carry the
    // clip; the second is "After".
    ASSERT_EQ(backend->triangles.size(), 2u);
    EXPECT_TRUE(backend->triangles[0].clipped);
}

TEST_F(WidgetTest, DrawOrderFollowsSiblingOrderAcrossImagesAndTexts) {
    RectTransform* a = MakeRect("A", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
    a->gameObject()->AddComponent<Image>();
    RectTransform* label = MakeRect("Label", a, {0, 0}, {1, 1}, {0, 0});
    label->gameObject()->AddComponent<Text>()->SetText("字");
    RectTransform* b = MakeRect("B", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
    b->gameObject()->AddComponent<Image>();
    RectTransform* c = MakeRect("C", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
    c->gameObject()->AddComponent<Image>();
    Render();
    // Parents draw before their children and siblings in order: A, its label, B, C. The text
    // separates A from B, so A cannot join their batch.
    EXPECT_EQ(backend->order, "TGT");  // B and C share one call after the text
    // Two plain images of two triangles each: 2 * 6 = 12 indices in the shared call.
    EXPECT_EQ(backend->triangles[1].indices.size(), 12u);
    a->SetAsLastSibling();
    Render();
    // The order is now B, C, A, label. The three images follow one another without a text between
    // them and become a single call.
    EXPECT_EQ(backend->order, "TG");
}

TEST_F(WidgetTest, ButtonsTintTheirGraphicByState) {
    RectTransform* rt = MakeRect("Button", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 100});
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->SetColor({0.5f, 1, 1, 1});
    auto* btn = rt->gameObject()->AddComponent<Button>();
    // Without a fade the tint has to arrive within one frame, which lets the checks below compare
    // exact colours.
    btn->colors.fadeDuration = 0;
    btn->colors.pressed = {0.5f, 0.5f, 0.5f, 1};
    Vector2 p{540, 960};
    Frames(1);
    EXPECT_EQ(img->tint(), btn->colors.normal);
    Down(p);
    Frames(1);
    EXPECT_EQ(btn->currentState(), Selectable::State::Pressed);
    EXPECT_EQ(img->tint(), btn->colors.pressed);
    EXPECT_EQ(img->color(), (Color{0.5f, 1, 1, 1}));  // the game's own colour is untouched
    Render();
    // What is drawn is the image's colour times the tint: red 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(backend->triangles[0].vertices[0].color.r, 0.25f, 1e-4f);
    Up(p);
    btn->SetInteractable(false);
    Frames(1);
    EXPECT_EQ(img->tint(), btn->colors.disabled);
    // With a fade the tint moves there over the fade time, on real time (a paused game too).
    btn->colors.fadeDuration = 0.1f;
    btn->SetInteractable(true);
    Time::SetTimeScale(0);
    // Three frames of 0.025 make 0.075 seconds, short of the 0.1 second fade, so alpha must lie
    // strictly between the disabled value and 1. Three more bring it to 0.15 and the fade is over.
    // The time scale of 0 shows that scaled time plays no part.
    Frames(3, 0.025f);
    Color mid = img->tint();
    EXPECT_GT(mid.a, btn->colors.disabled.a);
    EXPECT_LT(mid.a, 1);
    Frames(3, 0.025f);
    // The pointer was released over the button and has not moved since, so the enabled button
    // returns to highlighted and not to normal.
    EXPECT_EQ(img->tint(), btn->colors.highlighted);
}

TEST_F(WidgetTest, TogglesFlipShowTheirMarkAndExcludeEachOtherInAGroup) {
    auto* groupGo = GameObject::Create("Tabs", canvas->transform());
    auto* group = groupGo->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        RectTransform* rt = MakeRect("T" + std::to_string(i), canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                     {100, 100}, {-300.0f + 300 * i, 0});
        rt->gameObject()->AddComponent<Image>();
        // The mark is not assigned to the toggle anywhere here; the checks on graphic() rely on
        // the toggle finding this child itself. Stretched anchors with zero size make it as large
        // as its parent.
        MakeRect("Checkmark", rt, {0, 0}, {1, 1}, {0, 0})->gameObject()->AddComponent<Image>();
        auto* t = rt->gameObject()->AddComponent<Toggle>();
        // The index is captured by value because the loop variable changes, the log by reference
        // because every callback appends to the same one. Turning the first toggle on logs "0+",
        // turning it off "0-".
        t->onValueChanged.Add([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    Frames(1);
    // Toggles start off, and the mark's active flag has to agree after the first frame.
    for (Toggle* t : toggles) EXPECT_FALSE(t->graphic()->activeSelf());
    // Alone, a toggle flips on every click.
    Down({540 - 300, 960});
    Up({540 - 300, 960});
    Down({540 - 300, 960});
    Up({540 - 300, 960});
    EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-"}));
    // Grouped while they are all off; the log is then cleared, so it holds only what follows.
    for (Toggle* t : toggles) t->SetGroup(group);
    changes.clear();
    toggles[0]->SetIsOn(true);
    Down({540 + 300, 960});
    Up({540 + 300, 960});
    // The order matters: the toggle that was on reports its change before the clicked one reports
    // that it is on.
    EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "2+"}));
    EXPECT_FALSE(toggles[0]->graphic()->activeSelf());
    EXPECT_TRUE(toggles[2]->graphic()->activeSelf());
    // Without switching off, the one that is on stays on.
    Down({540 + 300, 960});
    Up({540 + 300, 960});
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[2]}));
}

// A 600 pixel view over 1800 pixels of content, which leaves 1200 hidden; the normalized positions
// in the tests divide by that. Only vertical scrolling is on. The scroll view is not told which
// rect is its content, and the first test checks that it finds it.
class ScrollTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        view = MakeRect("Scroll View", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 600});
        view->gameObject()->AddComponent<Image>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        RectTransform* viewport = MakeRect("Viewport", view, {0, 0}, {1, 1}, {0, 0});
        viewport->gameObject()->AddComponent<Image>();
        viewport->gameObject()->AddComponent<Mask>();
        // Anchored along the viewport's top edge: the width stretches with the viewport and 1800
        // is the height. With the pivot at the top, an anchored y of 0 shows the start, and y
        // grows as lower parts come into view.
        content = MakeRect("Content", viewport, {0, 1}, {1, 1}, {0, 1800});
        content->SetPivot({0.5f, 1});
        scroll->horizontal = false;
    }
    // Moves in equal steps with a frame after each, so the scroll view sees time pass and can
    // measure a speed. The release comes at the point of the last move, with no frame between, so
    // that speed is still fresh. Steps must be at least 1, or the pointer goes down and up without
    // a drag.
    void Drag(Vector2 from, Vector2 to, int steps) {
        Down(from);
        for (int i = 1; i <= steps; ++i) {
            Move(from + (to - from) * (static_cast<float>(i) / steps));
            Frames(1);
        }
        Up(to);
    }
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollTest, DraggingMovesTheContentAndAFlickGlidesOnAndSlowsDown) {
    EXPECT_EQ(scroll->content(), content);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);  // at the top
    Drag({540, 1100}, {540, 800}, 5);
    // The content follows the pointer one to one, and the drag threshold takes nothing off: 1100 -
    // 800 = 300.
    EXPECT_NEAR(content->anchoredPosition().y, 300, 0.01f);
    float released = content->anchoredPosition().y;
    float speed = scroll->velocity().y;
    // Five frames of 60 pixels each are far faster than this bound, which leaves room for
    // smoothing in the measured speed.
    EXPECT_GT(speed, 1000);
    Frames(1);
    // The glide is compared over one frame right after the release and one frame 30 frames later;
    // the second step must be shorter but not yet zero.
    float step1 = content->anchoredPosition().y - released;
    Frames(30);
    float later = content->anchoredPosition().y;
    Frames(1);
    float step2 = content->anchoredPosition().y - later;
    EXPECT_GT(step1, 0);
    EXPECT_GT(step2, 0);
    EXPECT_LT(step2, step1);
    Frames(600);
    // Exact on purpose: the speed has to end at zero and not merely keep shrinking.
    EXPECT_EQ(scroll->velocity().y, 0);
    // It never rests past the bottom end (1200 hidden).
    EXPECT_LE(content->anchoredPosition().y, 1200.01f);
    // 1 is the top and 0 the bottom, so with y at 300 the position would be 1 - 300 / 1200 = 0.75.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - content->anchoredPosition().y / 1200, 1e-3f);
}

TEST_F(ScrollTest, PastTheEndsTheContentStretchesAndSpringsBackOrStops) {
    // Pulled down from the top: it gives less than the pointer moved, then springs back.
    Drag({540, 800}, {540, 1000}, 4);
    float pulled = content->anchoredPosition().y;
    EXPECT_LT(pulled, 0);
    // The pointer moved 200 pixels, so anything strictly between 0 and -200 shows resistance
    // without fixing its strength.
    EXPECT_GT(pulled, -200);
    Frames(120);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);

    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag({540, 800}, {540, 1000}, 4);
    // When clamped, the same pull leaves the content at the top at once, without waiting for
    // frames.
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.01f);

    // The wheel scrolls too (turned towards the user shows what lies below).
    EventSystem::Current().ProcessEvent({PointerEvent::Type::Move, {540, 960}, 0, 0});
    EventSystem::Current().ProcessEvent({PointerEvent::Type::Wheel, {540, 960}, 0, -2});
    // Two notches from the top, each worth scrollSensitivity, applied without a frame in between.
    EXPECT_NEAR(content->anchoredPosition().y, 2 * scroll->scrollSensitivity, 0.01f);
}

TEST_F(ScrollTest, ASnapHookBringsAReleasedDragToRestOnAPage) {
    // Three pages side by side.
    scroll->horizontal = true;
    scroll->vertical = false;
    // Anchored along the left edge with stretched height: 1800 wide in a 600 wide view makes three
    // pages, at normalized positions 0, 0.5 and 1.
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({1800, 0});
    content->SetAnchoredPosition({0, 0});
    int asked = 0;
    // Picks the page to rest on after a release. For the 80 pixel drag the position is 80 / 1200 =
    // 0.067, times 2 and rounded is page 0; having moved at least 60 to the left adds 0.5, which
    // std::round takes up to page 1, and 1 / 2 gives a rest at 0.5. The 20 pixel drag from page 1
    // gets no addition and rests at 0.5 again.
    scroll->snap = [&](ScrollRect& v, const PointerEventData& e, Vector2& rest) {
        ++asked;
        float page = std::round(v.horizontalNormalizedPosition() * 2);
        if (std::fabs(e.position.x - e.pressPosition.x) >= 60) page += e.position.x < e.pressPosition.x ? 0.5f : -0.5f;
        rest = {std::clamp(std::round(page), 0.0f, 2.0f) / 2, 0};
        return true;
    };
    Drag({700, 960}, {620, 960}, 4);  // 80 pixels to the left: next page
    // One release asks the hook once, however many moves came before it.
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(scroll->isGliding());
    Frames(120);
    EXPECT_FALSE(scroll->isGliding());
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-3f);
    // Page 1 of three: 0.5 * 1200 hidden pixels, to the left.
    EXPECT_NEAR(content->anchoredPosition().x, -600, 0.5f);
    // A short drag comes back to the same page.
    Drag({700, 960}, {680, 960}, 2);
    Frames(120);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-3f);
    // Code can set the position directly.
    scroll->SetHorizontalNormalizedPosition(1);
    // Takes effect at once, without a frame or a glide.
    EXPECT_NEAR(content->anchoredPosition().x, -1200, 0.01f);
}

}  // namespace
}  // namespace quill::test

// The widget gallery scene as shipped: it loads cleanly and answers a person's taps and drags.
#include <gtest/gtest.h>

#include "engine/assets/ContentReader.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/platform/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIGalleryController.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace quill::test {
namespace {

// Runs each test against a freshly loaded UIGallery scene, finding widgets by their path below the
// Canvas object. Input goes in as pointer events at screen positions, and results are read from
// the widgets and from the controller's log, whose front entry is the newest.
class GalleryTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The content path has to be set before the scene is loaded, and unloading first keeps
        // resources cached by an earlier test out of this one.
        Paths::SetContentPath(QUILL_CONTENT_DIR);
        Resources::UnloadAll();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use canvas and
        // controller without null checks.
        ASSERT_TRUE(SceneManager::LoadSceneNow("UIGallery"));
        Frames(2);
        canvas = GameObject::Find("Canvas");
        ASSERT_NE(canvas, nullptr);
        controller = canvas->GetComponent<UIGalleryController>();
        ASSERT_NE(controller, nullptr);
    }
    // A path that is not found is reported by name and gives null; a component that is not there
    // gives null without a report.
    template <class T>
    T* Get(const char* path) {
        Transform* t = canvas->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    RectTransform* Rect(const char* path) { return dynamic_cast<RectTransform*>(canvas->transform()->Find(path)); }
    // Presses whatever lies at the widget's centre at that moment, so something covering it would
    // take the tap. The frame afterwards lets the effects settle before the caller looks.
    void Tap(const char* path) {
        Vector2 p = ScreenCentre(Rect(path));
        Down(p);
        Up(p);
        Frames(1);
    }
    // Moves in quarters with a frame after each, so a swipe of -120 passes -30, -60 and -90 before
    // ending at -120. No frame follows the release; callers step their own.
    void Swipe(Vector2 from, Vector2 to) {
        Down(from);
        for (int i = 1; i <= 4; ++i) {
            Move(from + (to - from) * (i / 4.0f));
            Frames(1);
        }
        Up(to);
    }
    GameObject* canvas = nullptr;
    UIGalleryController* controller = nullptr;
};

TEST_F(GalleryTest, LoadsWithoutProblemsAndShowsEveryWidget) {
    EXPECT_EQ(ContentDiagnostics::Count(), 0);
    EXPECT_EQ(CountLog("missing"), 0);
    EXPECT_NE(Get<Button>("Buttons/Confirm"), nullptr);
    EXPECT_FALSE(Get<Button>("Buttons/Disabled")->interactable());
    EXPECT_TRUE(Get<Toggle>("Toggles/Music")->isOn());
    EXPECT_FALSE(Get<Toggle>("Toggles/Shake")->isOn());
    EXPECT_GT(Get<Image>("Images/Rounded")->cornerRadius(), 0);
    EXPECT_TRUE(Get<Image>("Images/Gradient")->useGradient());
    EXPECT_FALSE(Get<Image>("Images/Sprite")->sprite().empty());
    EXPECT_EQ(Get<Image>("Fills/Ring/Fill")->fillMethod(), Image::FillMethod::Radial360);
    EXPECT_TRUE(Get<Text>("RichText/BestFitBox/Text")->bestFit());
    EXPECT_NE(Get<CanvasGroup>("Fade/Panel"), nullptr);
    // The grid is filled from its template and its content sized to hold every entry.
    RectTransform* content = Rect("Lists/Grid/Viewport/Content");
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->childCount(), 24);
    // Children count from 0 and names from 1, so index 23 is Item24.
    EXPECT_EQ(content->GetChild(23)->gameObject()->name(), "Item24");
    EXPECT_NEAR(content->size().y, content->gameObject()->GetComponent<GridLayoutGroup>()->preferredHeight(), 0.01f);
    EXPECT_GT(content->size().y, Rect("Lists/Grid/Viewport")->size().y);
    // The culling count belongs to the last drawn frame, so a render must come before reading it.
    Render();
    EXPECT_GT(Canvas::LastFrameStats().graphicsCulled, 0);  // grid entries out of view are not drawn
}

TEST_F(GalleryTest, ButtonsTogglesAndFillsAnswerTaps) {
    Tap("Buttons/Confirm");
    Tap("Buttons/Confirm");
    Tap("Buttons/Disabled");
    // Three taps but two clicks: the disabled button adds neither to the count nor to the log,
    // where "确定" is still in front.
    EXPECT_EQ(controller->clicks(), 2);
    EXPECT_EQ(Get<Text>("Buttons/Count")->text(), "点击次数：<color=#ffd34d>2</color>");
    EXPECT_EQ(controller->log().front(), "按下 确定");

    Tap("Toggles/Shake");
    EXPECT_TRUE(Get<Toggle>("Toggles/Shake")->isOn());
    EXPECT_EQ(controller->log().front(), "震动 开启");

    Tap("Fills/Plus");
    // 15 of 20 is 0.75, so bar and label must agree after a single tap.
    EXPECT_NEAR(Get<Image>("Fills/Bar/Fill")->fillAmount(), 0.75f, 1e-5f);
    EXPECT_EQ(Get<Text>("Fills/Bar/Label")->text(), "生命 15/20");
    for (int i = 0; i < 5; ++i) Tap("Fills/Plus");
    EXPECT_EQ(Get<Image>("Fills/Ring/Fill")->fillAmount(), 1.0f);
    EXPECT_EQ(Get<Text>("Fills/Ring/Text")->text(), "100%");
}

TEST_F(GalleryTest, CardsDropIntoTheSlotAndThePagerTurns) {
    Vector2 card = ScreenCentre(Rect("DragDrop/CardA"));
    Vector2 slot = ScreenCentre(Rect("DragDrop/Slot"));
    Swipe(card, slot);
    Frames(1);
    EXPECT_EQ(Get<Text>("DragDrop/Slot/Text")->text(), "已放入 殴打");
    // Seated inside the slot, clear of the slot's line at its bottom.
    Vector3 c[4], s[4], l[4];
    // Corners run from bottom left (0) through top left (1) to top right (2), with y growing
    // upwards. The last check therefore puts the card's bottom edge above the label's top edge,
    // give or take 0.5.
    Rect("DragDrop/CardA")->GetWorldCorners(c);
    Rect("DragDrop/Slot")->GetWorldCorners(s);
    Rect("DragDrop/Slot/Text")->GetWorldCorners(l);
    EXPECT_GE(c[0].x, s[0].x);
    EXPECT_LE(c[2].x, s[2].x);
    EXPECT_LE(c[2].y, s[2].y);
    EXPECT_GE(c[0].y, l[1].y - 0.5f);

    // Dropped elsewhere, a card glides back home.
    Vector2 b = ScreenCentre(Rect("DragDrop/CardB"));
    // Screen y grows downwards, so -300 carries the card up. Its home was measured before the
    // swipe, and the 30 frames give the glide time to finish.
    Swipe(b, b + Vector2{0, -300});
    Frames(30);
    Vector2 back = ScreenCentre(Rect("DragDrop/CardB"));
    EXPECT_NEAR(back.x, b.x, 0.5f);
    EXPECT_NEAR(back.y, b.y, 0.5f);

    auto* pager = Get<ScrollRect>("Lists/Pager");
    Vector2 p = ScreenCentre(Rect("Lists/Pager"));
    Swipe(p, p + Vector2{-50, 0});  // too short: stays
    Frames(90);
    EXPECT_NEAR(pager->horizontalNormalizedPosition(), 0, 1e-3f);
    Swipe(p, p + Vector2{-120, 0});
    Frames(90);
    // With positions from 0 to 1, 0.5 is the second of three evenly spaced pages; Dot1 counts from
    // 0 and so marks that same page.
    EXPECT_NEAR(pager->horizontalNormalizedPosition(), 0.5f, 1e-3f);
    EXPECT_EQ(controller->log().front(), "翻到第 2 页");
    EXPECT_EQ(Get<Image>("Lists/Pager/Dots/Dot1")->color().a, 1.0f);
}

TEST_F(GalleryTest, AFadedPanelLetsNoTapThrough) {
    // This tap shows that the button answers while the panel is fully shown, so its later silence
    // comes from the fade.
    Tap("Fade/Panel/Button");
    EXPECT_EQ(controller->log().front(), "按下 面板里的按钮");
    Tap("Fade/Toggle");
    Frames(30);
    EXPECT_NEAR(Get<CanvasGroup>("Fade/Panel")->alpha(), 0.15f, 1e-3f);
    Tap("Fade/Panel/Button");
    // Had the button taken the second tap, its own entry would now be in front of the fade
    // message.
    EXPECT_EQ(controller->log().front(), "面板淡出，不再接收点击");
}

}  // namespace
}  // namespace quill::test

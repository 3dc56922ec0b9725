// Rect transform arithmetic, canvas scaling, grid and row layouts, layouts read from content.
#include <gtest/gtest.h>

#include "engine/assets/ContentReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace quill::test {
namespace {

// Builds small object trees, sets anchors, sizes, canvas scaling or layout groups on them, and
// compares where the rectangles land with numbers worked out by hand. Changes made to a rect
// transform are read back at once, while canvas scaling and layout groups take effect only after
// Canvas::ForceUpdateCanvases, so that call follows each change to the window or to a group.
// Positions are mostly read through CornerInParent, with y pointing up. EXPECT_V2 allows 0.01 of
// rounding per axis and evaluates its first argument once. The last two tests load their trees
// from JSON and also count the diagnostics.
#define EXPECT_V2(a, bx, by)              \
    do {                                  \
        Vector2 v_ = (a);                 \
        EXPECT_NEAR(v_.x, (bx), 0.01f);   \
        EXPECT_NEAR(v_.y, (by), 0.01f);   \
    } while (0)

using LayoutTest = UiTest;

// Lower-left corner of `rt` measured from the lower-left corner of its parent.
Vector2 CornerInParent(RectTransform* rt) {
    // The parent must exist and be a rect transform; the cast does not check either.
    auto* parent = static_cast<RectTransform*>(rt->parent());
    Vector3 c[4], p[4];
    rt->GetWorldCorners(c);
    parent->GetWorldCorners(p);
    // Corner 0 is the lower-left one. The difference is in world units, so it equals layout units
    // only while the scale above the rectangle is 1.
    return {c[0].x - p[0].x, c[0].y - p[0].y};
}

TEST_F(LayoutTest, AnchorsPivotSizeAndPositionPlaceTheRectangle) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        // Size is the anchor span plus sizeDelta; the corner is the pivot's place in the span,
        // plus anchoredPosition, less pivot times size. In the last case the span runs from 250 to
        // 750, so the width is 500 + 10 = 510. The pivot sits at 750 + 5 = 755, which puts the
        // left edge at 755 - 510 = 245.
        Vector2 size, corner;
    };
    // Parent: 1000 × 800.
    const Case cases[] = {
        {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {100, 50}, {460, 395}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {200, 100}, {30, -40}, {200, 100}, {30, 660}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {980, 760}, {10, 20}},
        {"top band", {0, 1}, {1, 1}, {0.5f, 1}, {-100, 120}, {0, -10}, {900, 120}, {50, 670}},
        {"half-width span, pivot at right bottom", {0.25f, 0.5f}, {0.75f, 0.5f}, {1, 0}, {10, 30}, {5, 5}, {510, 30},
         {245, 405}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* parent = MakeRect("Parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 800});
        RectTransform* rt = MakeRect("Child", parent, c.anchorMin, c.anchorMax, c.sizeDelta);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.anchoredPosition);
        EXPECT_V2(rt->size(), c.size.x, c.size.y);
        EXPECT_V2(CornerInParent(rt), c.corner.x, c.corner.y);
        // Removed at once so that the next case starts without this pair.
        DestroyImmediate(parent->gameObject());
    }
}

TEST_F(LayoutTest, ChildrenFollowTheirParentsRectangleAtOnce) {
    RectTransform* parent = MakeRect("Parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 300});
    RectTransform* fill = MakeRect("Fill", parent, {0, 0}, {1, 1}, {-20, -20});
    // Centred 25 in from the fill's top-right corner and 50 wide, so the two top-right corners
    // coincide.
    RectTransform* corner = MakeRect("Corner", fill, {1, 1}, {1, 1}, {50, 50}, {-25, -25});
    parent->SetSizeDelta({600, 500});
    // No canvas update comes between the change and this check: the new size must already have
    // reached the child, as 600 - 20 by 500 - 20.
    EXPECT_V2(fill->size(), 580, 480);
    // The grandchild keeps its place in the top-right corner of the grown fill.
    EXPECT_V2(CornerInParent(corner), 580 - 50, 480 - 50);
    parent->SetPivot({0, 0});
    // A new pivot moves the parent's rectangle and the fill along with it, so the margin of 20
    // still splits into 10 on each side.
    EXPECT_V2(CornerInParent(fill), 10, 10);
}

TEST_F(LayoutTest, PositionsSetThroughThePlainTransformStayConsistent) {
    RectTransform* parent = MakeRect("Parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 1000});
    RectTransform* rt = MakeRect("Child", parent, {0, 1}, {0, 1}, {100, 100}, {50, -50});
    // Moving by local position (what a tween does) moves the anchored position with it.
    rt->SetLocalPosition(rt->localPosition() + Vector3{0, 65, 0});
    // The anchored y was -50, and moving up by 65 makes it 15.
    EXPECT_V2(rt->anchoredPosition(), 50, 15);
    // Re-parenting keeps the world position.
    RectTransform* other = MakeRect("Other", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
    other->SetLocalPosition({300, 0, 0});
    Vector3 before = rt->position();
    // The anchored position has to be worked out again for the new parent, or the rectangle would
    // jump.
    rt->SetParent(other);
    EXPECT_NEAR(rt->position().x, before.x, 0.01f);
    EXPECT_NEAR(rt->position().y, before.y, 0.01f);
    // Offsets and edge insets.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 10, 40);
    // 200 wide, less the inset of 10 and the width of 40, leaves the left edge at 150. Only x is
    // tested, as the right edge says nothing about height.
    EXPECT_V2(CornerInParent(rt), 200 - 10 - 40, CornerInParent(rt).y);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({5, 6});
    rt->SetOffsetMax({-7, -8});
    // The offsets are margins from the stretched anchors: 200 - 5 - 7 = 188 wide and 200 - 6 - 8 =
    // 186 high.
    EXPECT_V2(rt->size(), 188, 186);
    EXPECT_V2(CornerInParent(rt), 5, 6);
}

TEST_F(LayoutTest, CanvasScalesTheReferenceLayoutToTheWindow) {
    struct Case {
        int w, h;
        float scale;
        // The window divided by the scale, which is the smaller of w / 1080 and h / 1920. At 1536
        // × 2048 these are 1.422 and 1.067; taking 1.067 gives a canvas 1440 wide and 1920 high,
        // so the reference area always fits.
        Vector2 canvasSize;
    };
    const Case cases[] = {
        {1080, 1920, 1, {1080, 1920}},
        {540, 960, 0.5f, {1080, 1920}},
        {1440, 2560, 4.0f / 3.0f, {1080, 1920}},
        {1080, 2340, 1, {1080, 2340}},      // a taller phone: more room, nothing cut
        {1536, 2048, 1.0667f, {1440, 1920}},  // a tablet: wider, nothing cut
    };
    GameObject* canvasGo = MakeCanvas();
    auto* canvas = canvasGo->GetComponent<Canvas>();
    RectTransform* badge = MakeRect("Badge", canvasGo->transform(), {1, 1}, {1, 1}, {100, 100}, {-70, -70});
    RectTransform* band = MakeRect("Band", canvasGo->transform(), {0, 0}, {1, 0}, {0, 300});
    // With the pivot on the bottom edge, the band stands on the anchor line; a centred pivot would
    // leave half of it below the window.
    band->SetPivot({0.5f, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        backend->Resize(c.w, c.h);
        Canvas::ForceUpdateCanvases();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 0.001f);
        EXPECT_NEAR(canvas->size().x, c.canvasSize.x, 0.5f);
        EXPECT_NEAR(canvas->size().y, c.canvasSize.y, 0.5f);
        // The badge keeps its distance from the top-right corner, in scaled pixels.
        Vector2 centre = ScreenCentre(badge);
        // Screen y runs down from the top, unlike canvas y. At 540 × 960 the scale is 0.5, so the
        // centre is at x 505 and y 35.
        EXPECT_NEAR(centre.x, c.w - 70 * c.scale, 0.05f);
        EXPECT_NEAR(centre.y, 70 * c.scale, 0.05f);
        // The bottom band spans the window and stands on its bottom edge.
        Vector3 corners[4];
        band->GetWorldCorners(corners);
        EXPECT_NEAR(corners[0].x, 0, 0.05f);
        EXPECT_NEAR(corners[3].x, c.w, 0.05f);
        // Corners 0 and 1 are the lower and upper left. World y points up, so the bottom edge maps
        // to the window's full height on screen.
        EXPECT_NEAR(Canvas::WorldToScreen(corners[0]).y, c.h, 0.05f);
        EXPECT_NEAR(Canvas::WorldToScreen(corners[1]).y, c.h - 300 * c.scale, 0.05f);
    }
    // A screen point comes back as the local point it shows.
    backend->Resize(540, 960);
    Canvas::ForceUpdateCanvases();
    Vector2 local;
    // The badge's centre shows at (505, 35). The point is 5 pixels right of it and 10 above, which
    // at scale 0.5 is (10, 20) in local units, with y up again.
    ASSERT_TRUE(badge->ScreenPointToLocalPoint({540 - 35 + 5, 35 - 10}, local));
    EXPECT_V2(local, 10, 20);
}

TEST_F(LayoutTest, MatchWidthOrHeightBlendsTheTwoScales) {
    GameObject* canvasGo = MakeCanvas();
    auto* canvas = canvasGo->GetComponent<Canvas>();
    canvas->screenMatchMode = Canvas::ScreenMatchMode::MatchWidthOrHeight;
    // 1080 × 3840: width says 1, height says 2.
    canvas->matchWidthOrHeight = 0;
    // ScaleFactorFor takes the window size as arguments, so no resize or canvas update is needed.
    EXPECT_NEAR(canvas->ScaleFactorFor(1080, 3840), 1, 1e-4f);
    canvas->matchWidthOrHeight = 1;
    EXPECT_NEAR(canvas->ScaleFactorFor(1080, 3840), 2, 1e-4f);
    canvas->matchWidthOrHeight = 0.5f;
    // The blend is geometric: halfway between 1 and 2 is the square root of 2, about 1.414, and
    // not 1.5.
    EXPECT_NEAR(canvas->ScaleFactorFor(1080, 3840), std::sqrt(2.0f), 1e-4f);
    canvas->screenMatchMode = Canvas::ScreenMatchMode::Shrink;
    // Shrink takes the larger of the two scales.
    EXPECT_NEAR(canvas->ScaleFactorFor(1080, 3840), 2, 1e-4f);
}

TEST_F(LayoutTest, GridPlacesChildrenInRowsAndReportsItsHeight) {
    GameObject* canvasGo = MakeCanvas();
    RectTransform* content = MakeRect("Content", canvasGo->transform(), {0, 1}, {0, 1}, {1000, 100});
    content->SetPivot({0, 1});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {300, 200};
    grid->spacing = {20, 10};
    // Ten on either side, 20 above and none below. That leaves 980 across, where three cells take
    // 3 × 300 + 2 × 20 = 940 and a fourth would not fit.
    grid->padding = {10, 10, 20, 0};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 9; ++i) cells.push_back(MakeRect("Cell" + std::to_string(i), content, {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}));
    cells[7]->gameObject()->SetActive(false);                                        // hidden: skipped
    cells[8]->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;      // placed by hand
    cells[8]->SetAnchoredPosition({-5, -5});
    Canvas::ForceUpdateCanvases();

    // Seven cells, three to a row; measured from the content's upper-left corner (y down).
    auto fromTopLeft = [&](RectTransform* rt) {
        Vector3 c[4], p[4];
        rt->GetWorldCorners(c);
        content->GetWorldCorners(p);
        return Vector2{c[1].x - p[1].x, p[1].y - c[1].y};
    };
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        // One column is 300 + 20 = 320 on from the last, one row 200 + 10 = 210 down. Cell 5 is in
        // column 2 of row 1, at (650, 230). The cells' own size of 1 × 1 and centred anchors are
        // overridden.
        EXPECT_V2(fromTopLeft(cells[i]), 10.0f + (i % 3) * 320, 20.0f + (i / 3) * 210);
        EXPECT_V2(cells[i]->size(), 300, 200);
    }
    // The grid must leave the position of an ignored child alone.
    EXPECT_V2(cells[8]->anchoredPosition(), -5, -5);
    EXPECT_NEAR(grid->preferredHeight(), 20 + 3 * 200 + 2 * 10, 0.01f);

    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->childAlignment = TextAnchor::UpperCenter;  // 2 × 300 + 20 of 980: 360 spare, 180 each side
    Canvas::ForceUpdateCanvases();
    // With two columns cell 5 moves to column 1 of row 2, at (510, 440).
    EXPECT_V2(fromTopLeft(cells[5]), 10 + 180 + 320, 20 + 2 * 210);
    // Seven cells in two columns make four rows, the last one half filled: 850 in all.
    EXPECT_NEAR(grid->preferredHeight(), 20 + 4 * 200 + 3 * 10, 0.01f);
}

TEST_F(LayoutTest, RowsAlignSizeAndShareOutSpareRoom) {
    GameObject* canvasGo = MakeCanvas();
    RectTransform* row = MakeRect("Row", canvasGo->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 100});
    auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->padding = {10, 10, 10, 10};
    h->spacing = 5;
    const float widths[] = {100, 150, 50};
    std::vector<RectTransform*> kids;
    for (float w : widths) kids.push_back(MakeRect("K", row, {0.5f, 0.5f}, {0.5f, 0.5f}, {w, 40}));
    auto left = [&](RectTransform* rt) { return CornerInParent(rt).x; };

    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(left(kids[0]), 10, 0.01f);
    // Each child starts where the last one ended plus the spacing: 10 + 100 + 5 = 115, then 115 +
    // 150 + 5 = 270.
    EXPECT_NEAR(left(kids[1]), 115, 0.01f);
    EXPECT_NEAR(left(kids[2]), 270, 0.01f);
    EXPECT_NEAR(CornerInParent(kids[0]).y, 100 - 10 - 40, 0.01f);  // upper-left alignment
    // Widths and gaps add up along the row, 300 + 2 × 5, while across it the tallest child counts;
    // both then gain 20 of padding.
    EXPECT_V2(h->PreferredSize(), 20 + 310, 20 + 40);

    h->childAlignment = TextAnchor::MiddleCenter;  // 310 of 580 used: 135 on each side
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(left(kids[0]), 10 + 135, 0.01f);
    // The 80 inside the padding less a height of 40 leaves 40 spare, so 20 below the child on top
    // of the padding of 10.
    EXPECT_NEAR(CornerInParent(kids[0]).y, 30, 0.01f);

    h->childControlWidth = h->childControlHeight = true;
    h->childForceExpandWidth = true;  // 270 spare, 90 more each
    Canvas::ForceUpdateCanvases();
    // Now that the group sets the sizes, the middle child takes its share of the spare width and
    // the full 80 between the paddings.
    EXPECT_V2(kids[1]->size(), 150 + 90, 80);
    EXPECT_NEAR(left(kids[2]), 10 + 190 + 5 + 240 + 5, 0.01f);

    // The column runs top to bottom with the same rules.
    RectTransform* col = MakeRect("Col", canvasGo->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 500});
    auto* v = col->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->spacing = 10;
    RectTransform* a = MakeRect("A", col, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 60});
    RectTransform* b = MakeRect("B", col, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 60});
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(CornerInParent(a).y, 500 - 60, 0.01f);
    // Measured from the bottom, while the column fills from the top: 60 + 10 + 60 = 130 is used up
    // by the end of the second child.
    EXPECT_NEAR(CornerInParent(b).y, 500 - 130, 0.01f);
}

TEST_F(LayoutTest, LayoutsFromContentAreFoundByPath) {
    Build(R"({"objects": [{
        "name": "Canvas",
        "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
        "children": [{
            "name": "BottomArea",
            "components": [{"type": "RectTransform", "anchor": "StretchBottom", "pivot": [0.5, 0], "size": [0, 400]}],
            "children": [{
                "name": "DrawPile",
                "components": [{"type": "RectTransform", "anchor": "BottomLeft", "pivot": [0, 0], "size": [160, 200],
                                "anchoredPosition": [20, 20]},
                               {"type": "Image", "color": "#334455"}],
                "children": [{
                    "name": "Text",
                    "components": [{"type": "Text", "text": "12", "fontSize": 40, "alignment": "MiddleCenter"}]
                }]
            }, {
                "name": "Plain",
                "position": [100, 50, 0]
            }]
        }]
    }]})");
    GameObject* canvas = GameObject::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    // The path is relative to the canvas, one child name per step.
    Transform* t = canvas->transform()->Find("BottomArea/DrawPile/Text");
    ASSERT_NE(t, nullptr);
    auto* text = t->gameObject()->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "12");
    EXPECT_EQ(text->alignment(), TextAnchor::MiddleCenter);
    // An object written without a rect transform still gets one, keeping its position.
    auto* plain = dynamic_cast<RectTransform*>(canvas->transform()->Find("BottomArea/Plain"));
    ASSERT_NE(plain, nullptr);
    EXPECT_NEAR(plain->localPosition().x, 100, 0.01f);
    auto* pile = static_cast<RectTransform*>(canvas->transform()->Find("BottomArea/DrawPile"));
    Canvas::ForceUpdateCanvases();
    EXPECT_V2(CornerInParent(pile), 20, 20);
    // Well-formed content must not raise a single diagnostic.
    EXPECT_EQ(ContentDiagnostics::Count(), 0);
}

TEST_F(LayoutTest, BadLayoutFieldsAreReportedAndDefaulted) {
    Build(R"({"objects": [{
        "name": "Canvas",
        "components": [{"type": "RectTransform"}, {"type": "Canvas", "matchWidthOrHeight": 3}],
        "children": [{"name": "A", "components": [{"type": "RectTransform", "anchor": "Middle", "size": [10, 10]},
                                                   {"type": "Image", "fillAmount": 2}]}]
    }]})");
    // One each for matchWidthOrHeight, the anchor name and fillAmount. The load still goes on, as
    // A is found below.
    EXPECT_EQ(ContentDiagnostics::Count(), 3);
    EXPECT_EQ(CountLog("\"Middle\""), 1);
    EXPECT_EQ(CountLog("fillAmount"), 1);
    auto* a = static_cast<RectTransform*>(GameObject::Find("A")->transform());
    // The unknown anchor name falls back to the centre point.
    EXPECT_V2(a->anchorMin(), 0.5f, 0.5f);
}

}  // namespace
}  // namespace quill::test

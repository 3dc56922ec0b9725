// The widget gallery drawn for real by the software renderer: text shows, fills stop where
// their amount says, and a scroll view's viewport clips its content.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/platform/Files.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/sdl/render/SdlRenderFixture.h"

namespace quill {
namespace {

using test::SameColor;

Color Hex(const char* hex) {
    Color c;
    Color::FromHex(hex, c);
    return c;
}

class UiGalleryScreenshot : public test::SdlRenderTest {
protected:
    void SetUp() override {
        SdlRenderTest::SetUp();
        RegisterEngineTypes();
        Paths::SetContentPath(QUILL_CONTENT_DIR);
        Resources::UnloadAll();
        EventSystem::Current().Reset();
    }
    void Show(int w, int h) {
        UseOffscreen(w, h);
        ASSERT_TRUE(SceneManager::LoadSceneNow("UIGallery"));
        Frames(2);
        Graphics::RenderFrame();
        ASSERT_TRUE(backend->ReadFrame(frame));
        width = w;
        canvas = GameObject::Find("Canvas");
        ASSERT_NE(canvas, nullptr);
    }
    // A widget's rectangle on screen, in pixels.
    Rect ScreenRect(const char* path) {
        auto* rt = dynamic_cast<RectTransform*>(canvas->transform()->Find(path));
        EXPECT_NE(rt, nullptr) << path;
        if (!rt) return {};
        Vector3 c[4];
        rt->GetWorldCorners(c);
        Vector2 top = Canvas::WorldToScreen(c[1]), bottom = Canvas::WorldToScreen(c[3]);
        return {top.x, top.y, bottom.x - top.x, bottom.y - top.y};
    }
    Color Pixel(float x, float y) {
        uint32_t p = frame[static_cast<size_t>(y) * width + static_cast<size_t>(x)];
        return {((p >> 16) & 0xFF) / 255.0f, ((p >> 8) & 0xFF) / 255.0f, (p & 0xFF) / 255.0f, 1};
    }
    int BrightPixels(Rect r) {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < r.y + r.height; ++y)
            for (int x = static_cast<int>(r.x); x < r.x + r.width; ++x) {
                Color c = Pixel(static_cast<float>(x), static_cast<float>(y));
                if (std::min({c.r, c.g, c.b}) > 0.85f) ++n;
            }
        return n;
    }
    std::vector<uint32_t> frame;
    int width = 0;
    GameObject* canvas = nullptr;
};

TEST_F(UiGalleryScreenshot, TextFillsAndClippingShowAsLaidOut) {
    Show(540, 960);
    ASSERT_TRUE(backend->HasFont()) << "fontconfig gave no font";
    std::string shot = test::MakeTempDir("ui-gallery") + "/UIGallery-540x960.png";
    EXPECT_TRUE(backend->SaveScreenshot(shot));
    std::printf("gallery screenshot: %s\n", shot.c_str());

    // The white title is drawn inside its rectangle; the bar beside it has no white at all.
    Rect title = ScreenRect("Title/Text");
    EXPECT_GT(BrightPixels(title), 200);
    EXPECT_EQ(BrightPixels({2, title.y, 40, title.height}), 0);

    // The health bar is filled to 65%: red before that, the dark track after it.
    Rect bar = ScreenRect("Fills/Bar");
    float mid = bar.y + bar.height / 2;
    EXPECT_TRUE(SameColor(Pixel(bar.x + bar.width * 0.30f, mid), Hex("#e05a47"), 2));
    EXPECT_TRUE(SameColor(Pixel(bar.x + bar.width * 0.62f, bar.y + 4), Hex("#e05a47"), 2));
    EXPECT_TRUE(SameColor(Pixel(bar.x + bar.width * 0.68f, bar.y + 4), Hex("#1b2230"), 2));
    EXPECT_TRUE(SameColor(Pixel(bar.x + bar.width * 0.90f, mid), Hex("#1b2230"), 2));
    // The column fills from the bottom.
    Rect col = ScreenRect("Fills/Column");
    float cx = col.x + col.width / 2;
    EXPECT_TRUE(SameColor(Pixel(cx, col.y + col.height * 0.55f), Hex("#2fb3a8"), 2));
    EXPECT_TRUE(SameColor(Pixel(cx, col.y + col.height * 0.25f), Hex("#1b2230"), 2));

    // The grid's third row runs past the viewport: drawn inside it, clipped just below it.
    Rect view = ScreenRect("Lists/Grid/Viewport");
    Rect item7 = ScreenRect("Lists/Grid/Viewport/Content/Item7");
    ASSERT_GT(item7.y + item7.height, view.y + view.height + 4) << "the third row should reach below the viewport";
    float x7 = item7.x + 6;
    Color inside = Pixel(x7, view.y + view.height - 2);
    EXPECT_FALSE(SameColor(inside, Hex("#1b2230"), 6));
    EXPECT_FALSE(SameColor(inside, Hex("#263042"), 6));
    EXPECT_TRUE(SameColor(Pixel(x7, view.y + view.height + 3), Hex("#263042"), 2));
}

TEST_F(UiGalleryScreenshot, TheLayoutScalesToALargerWindow) {
    Show(1440, 2560);
    Rect title = ScreenRect("Title/Text");
    EXPECT_NEAR(title.width, 1440 - 60 * 4.0f / 3.0f, 1);
    EXPECT_GT(BrightPixels(title), 800);
    Rect bar = ScreenRect("Fills/Bar");
    EXPECT_NEAR(bar.width, 560 * 4.0f / 3.0f, 1);
    EXPECT_TRUE(SameColor(Pixel(bar.x + bar.width * 0.30f, bar.y + bar.height / 2), Hex("#e05a47"), 2));
    EXPECT_TRUE(SameColor(Pixel(bar.x + bar.width * 0.90f, bar.y + bar.height / 2), Hex("#1b2230"), 2));
}

}  // namespace
}  // namespace quill

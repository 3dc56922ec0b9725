/*
 * Runs the whole program through RunProgram, headless or on SDL's dummy drivers, and judges it by
 * its log lines, its count of rendered frames and the screenshot it writes. The menu test also
 * loads the same scene a second time, in the test itself, to learn where each widget lies, and
 * then counts pixels of the expected colour inside those boxes.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "app/RunLoop.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace quill::app {
namespace {

class AppRun : public test::EngineTest {
protected:
    // Always sets a frame count, so the run ends by itself, and gives each run a data folder from
    // MakeTempDir rather than a player's own.
    AppOptions Headless(int frames) {
        AppOptions o;
        o.headless = true;
        o.frames = frames;
        o.contentDir = QUILL_CONTENT_DIR;
        o.dataDir = test::MakeTempDir("run-data");
        return o;
    }
    static int Run(const AppOptions& o) { return RunProgram(o, std::chrono::steady_clock::now()); }
};

TEST_F(AppRun, HeadlessRunStepsExactlyTheFramesAskedDrawingNoneAndSaysWhenTheFirstWasReady) {
    // The counter runs on across runs in the same process, so the tests compare differences and
    // not totals.
    int64_t before = Graphics::FramesRendered();
    EXPECT_EQ(Run(Headless(12)), 0);
    EXPECT_EQ(CountLog("ended after 12 frames"), 1);
    EXPECT_EQ(Graphics::FramesRendered() - before, 0) << "nobody sees a headless frame without a screenshot";
    EXPECT_EQ(CountLog("start-up: "), 1);
    EXPECT_EQ(CountLog("ms to the first frame"), 1);
    EXPECT_TRUE(World::Instance().RootObjects().empty()) << "the run tears its scene down";

    AppOptions shot = Headless(12);
    shot.screenshot = test::MakeTempDir("shot") + "/frame.png";
    before = Graphics::FramesRendered();
    EXPECT_EQ(Run(shot), 0);
    EXPECT_EQ(Graphics::FramesRendered() - before, 12) << "a screenshot run draws every frame";
}

// A pixel of a PNG as a colour.
struct Png {
    SDL_Surface* s = nullptr;
    // A file that cannot be loaded leaves s null, so callers must check it before using At.
    explicit Png(const std::string& path) {
        if (SDL_Surface* raw = IMG_Load(path.c_str())) {
            // Converted to one fixed 32-bit format so that At can rely on 4 bytes a pixel and on
            // its shifts, whatever the PNG holds.
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Png() { SDL_FreeSurface(s); }
    // Rows are stepped by pitch, which can be larger than 4 * width. There is no bounds check, so
    // x and y must lie inside the image. Alpha is reported as 1 whatever the pixel holds:
    // 0x80FF8000 gives about (1, 0.502, 0, 1).
    Color At(int x, int y) const {
        uint32_t p = *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                        static_cast<size_t>(y) * s->pitch + static_cast<size_t>(x) * 4);
        return {((p >> 16) & 0xFF) / 255.0f, ((p >> 8) & 0xFF) / 255.0f, (p & 0xFF) / 255.0f, 1};
    }
};

// Compares each channel by itself and ignores alpha. The default tolerance lets 8-bit values
// differ by 2 levels but not by 3.
bool Near(Color a, Color b, float tolerance = 2.5f / 255) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

std::string Hex(Color c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
    return buf;
}

TEST_F(AppRun, ScreenshotOfTheMenuShowsItsWidgetsWhereTheyAreLaidOut) {
    AppOptions o = Headless(5);
    o.screenshot = test::MakeTempDir("shot") + "/menu.png";
    ASSERT_EQ(Run(o), 0);
    Png png(o.screenshot);
    ASSERT_NE(png.s, nullptr) << IMG_GetError();
    ASSERT_EQ(png.s->w, kReferenceWidth);
    ASSERT_EQ(png.s->h, kReferenceHeight);

    // The same scene again, laid out on a frame of the same size, to ask where things are.
    HeadlessBackend frame(kReferenceWidth, kReferenceHeight);
    // The layout depends on the size of the frame, so the backend has to be in place before the
    // scene is loaded. No frame runs here, hence the forced canvas update.
    Graphics::SetBackend(&frame);
    ASSERT_TRUE(SceneManager::LoadSceneNow("MenuScene"));
    Canvas::ForceUpdateCanvases();
    // Finds a widget by its path below the canvas and returns its top-left and bottom-right
    // corners in frame pixels. A missing widget records a failure and leaves all corners at zero,
    // so the box is empty and count returns 0 for it.
    auto box = [](const char* path) {
        GameObject* canvas = GameObject::Find("Canvas");
        auto* rt = canvas ? dynamic_cast<RectTransform*>(canvas->transform()->Find(path)) : nullptr;
        EXPECT_NE(rt, nullptr) << path;
        Vector3 c[4] = {};
        if (rt) rt->GetWorldCorners(c);
        const Vector2 top = Canvas::WorldToScreen(c[1]), bottom = Canvas::WorldToScreen(c[3]);
        return std::pair{top, bottom};
    };
    // Counts the pixels in a widget's box that satisfy the test. The box is cut to the frame
    // first, because At does not check its arguments.
    auto count = [&](const char* path, auto&& wanted) {
        auto [top, bottom] = box(path);
        int n = 0;
        for (int y = std::max(0, static_cast<int>(top.y)); y < std::min(kReferenceHeight, static_cast<int>(bottom.y)); ++y)
            for (int x = std::max(0, static_cast<int>(top.x)); x < std::min(kReferenceWidth, static_cast<int>(bottom.x)); ++x)
                n += wanted(png.At(x, y));
        return n;
    };
    // The backend is a local object, so the global pointer to it must be cleared before the test
    // returns.
    Graphics::SetBackend(nullptr);

    EXPECT_GT(png.At(4, 4).b, png.At(4, 4).r + 0.2f) << "the sea background at the top: " << Hex(png.At(4, 4));
    // The begin button is the warm one, the title is written in its light ink, and the tab bar
    // at the bottom is dark.
    auto [bTop, bBottom] = box("StagePanel/BtnBegin");
    // Taken from the laid-out box, so the threshold follows the button if its size changes.
    const int beginArea = static_cast<int>((bBottom.x - bTop.x) * (bBottom.y - bTop.y));
    EXPECT_GT(count("StagePanel/BtnBegin", [](Color c) { return c.r > 0.8f && c.g > 0.45f && c.b < 0.45f; }), beginArea / 3);
    // Allows 12 levels a channel in place of the default 2, so pixels slightly off the ink colour
    // count too.
    EXPECT_GT(count("Title", [](Color c) { return Near(c, {1, 0.965f, 0.875f, 1}, 12.0f / 255); }), 3000) << "the title's strokes";
    EXPECT_GT(count("TabBar", [](Color c) { return c.r + c.g + c.b < 0.3f; }), 100000);
}

// The windowed road, on SDL's dummy video and sound drivers: no display needed.
TEST_F(AppRun, WindowedRunPresentsItsFramesAndOpensSoundAfterTheFirst) {
    // SDL reads the driver hints when it starts video and audio, so they must be set before the
    // run and cleared after it.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    AppOptions o = Headless(4);
    o.headless = false;
    o.screenshot = test::MakeTempDir("window") + "/window.png";
    int64_t before = Graphics::FramesRendered();
    EXPECT_EQ(Run(o), 0);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    EXPECT_EQ(Graphics::FramesRendered() - before, 4);
    ASSERT_EQ(CountLog("sound through dummy"), 1);
    size_t startup = 0, sound = 0;
    for (size_t i = 0; i < logLines.size(); ++i) {
        // A result of 0 from find means the line begins with the text, not merely contains it.
        if (logLines[i].find("start-up: ") == 0) startup = i;
        if (logLines[i].find("sound through") == 0) sound = i;
    }
    // Log order stands in for time: the start-up line, written once the first frame is ready, must
    // come before the one about sound.
    EXPECT_LT(startup, sound) << "the first frame does not wait for the sound device";

    Png png(o.screenshot);
    ASSERT_NE(png.s, nullptr) << IMG_GetError();
    EXPECT_EQ(png.s->w, kReferenceWidth) << "the frame keeps the reference size whatever the window";
    EXPECT_EQ(png.s->h, kReferenceHeight);
}

}  // namespace
}  // namespace quill::app

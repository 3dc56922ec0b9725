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
#include "engine/render/TextMesh.h"
#include "tests/support/EngineTest.h"

namespace quill::app {
namespace {

class AppRun : public test::EngineTest {
protected:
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

TEST_F(AppRun, HeadlessRunDrawsExactlyTheFramesAskedAndSaysWhenTheFirstWasReady) {
    int64_t before = Graphics::FramesRendered();
    EXPECT_EQ(Run(Headless(12)), 0);
    EXPECT_EQ(Graphics::FramesRendered() - before, 12);
    EXPECT_EQ(CountLog("start-up: "), 1);
    EXPECT_EQ(CountLog("ms to the first frame"), 1);
    EXPECT_TRUE(World::Instance().RootObjects().empty()) << "the run tears its scene down";
}

// A pixel of a PNG as a colour.
struct Png {
    SDL_Surface* s = nullptr;
    explicit Png(const std::string& path) {
        if (SDL_Surface* raw = IMG_Load(path.c_str())) {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Png() { SDL_FreeSurface(s); }
    Color At(int x, int y) const {
        uint32_t p = *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                        static_cast<size_t>(y) * s->pitch + static_cast<size_t>(x) * 4);
        return {((p >> 16) & 0xFF) / 255.0f, ((p >> 8) & 0xFF) / 255.0f, (p & 0xFF) / 255.0f, 1};
    }
};

bool Near(Color a, Color b, float tolerance = 2.5f / 255) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

std::string Hex(Color c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
    return buf;
}

TEST_F(AppRun, ScreenshotOfTheMenuShowsEachCellsColourAtItsProjectedCentre) {
    AppOptions o = Headless(5);
    o.screenshot = test::MakeTempDir("shot") + "/menu.png";
    ASSERT_EQ(Run(o), 0);
    Png png(o.screenshot);
    ASSERT_NE(png.s, nullptr) << IMG_GetError();
    ASSERT_EQ(png.s->w, kReferenceWidth);
    ASSERT_EQ(png.s->h, kReferenceHeight);

    // The same scene again, to ask its camera where things are on a 1080 × 1920 frame.
    ASSERT_TRUE(SceneManager::LoadSceneNow("MenuScene"));
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    int checked = 0;
    for (const char* cell : {"Cell_0_0", "Cell_1_2", "Cell_-1_1", "Cell_2_0", "Cell_3_0", "Cell_-2_0"}) {
        SCOPED_TRACE(cell);
        GameObject* go = GameObject::Find(cell);
        ASSERT_NE(go, nullptr);
        auto* r = go->GetComponent<MeshRenderer>();
        ASSERT_NE(r, nullptr);
        // A cell's top face is at its origin and faces straight up, so it shows its colour unshaded.
        Vector3 p = cam->WorldToScreenPoint(go->transform()->position());
        ASSERT_GT(p.z, 0);
        int x = static_cast<int>(std::lround(p.x)), y = static_cast<int>(std::lround(p.y));
        ASSERT_TRUE(x >= 0 && y >= 0 && x < kReferenceWidth && y < kReferenceHeight) << x << "," << y;
        Color want = r->GetColor();
        EXPECT_TRUE(Near(png.At(x, y), want)) << "at " << x << "," << y << " " << Hex(png.At(x, y)) << " wanted "
                                              << Hex(want);
        ++checked;
    }
    EXPECT_EQ(checked, 6);
    EXPECT_TRUE(Near(png.At(4, 4), cam->backgroundColor)) << Hex(png.At(4, 4));

    // The title is drawn in its own colour around the point it stands at.
    GameObject* title = GameObject::Find("Title");
    ASSERT_NE(title, nullptr);
    Color ink = title->GetComponent<TextMesh>()->color;
    Vector3 t = cam->WorldToScreenPoint(title->transform()->position());
    int inked = 0;
    for (int y = std::max(0, static_cast<int>(t.y) - 150); y < std::min(kReferenceHeight, static_cast<int>(t.y) + 150); ++y)
        for (int x = std::max(0, static_cast<int>(t.x) - 300); x < std::min(kReferenceWidth, static_cast<int>(t.x) + 300); ++x)
            inked += Near(png.At(x, y), ink, 10.0f / 255);
    EXPECT_GT(inked, 3000) << "the title's strokes";
}

// The windowed road, on SDL's dummy video and sound drivers: no display needed.
TEST_F(AppRun, WindowedRunPresentsItsFramesAndOpensSoundAfterTheFirst) {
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
        if (logLines[i].find("start-up: ") == 0) startup = i;
        if (logLines[i].find("sound through") == 0) sound = i;
    }
    EXPECT_LT(startup, sound) << "the first frame does not wait for the sound device";

    Png png(o.screenshot);
    ASSERT_NE(png.s, nullptr) << IMG_GetError();
    EXPECT_EQ(png.s->w, kReferenceWidth) << "the frame keeps the reference size whatever the window";
    EXPECT_EQ(png.s->h, kReferenceHeight);
}

}  // namespace
}  // namespace quill::app

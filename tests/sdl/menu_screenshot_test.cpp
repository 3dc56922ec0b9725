// The main menu drawn for real at the window's size: each tab shows its own background and
// panel, and the difficulty pop-up dims what lies under it. With QUILLSTONE_SCREENS_DIR set
// to a folder, the frames are also written there (the pictures under docs/screens).
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTypes.h"
#include "game/foundations/Global.h"
#include "game/foundations/LogManager.h"
#include "game/menus/MenuCenter.h"
#include "game/persistence/XmlOperation.h"
#include "tests/sdl/render/SdlRenderFixture.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

class MenuScreens : public test::SdlRenderTest {
protected:
    void SetUp() override {
        SdlRenderTest::SetUp();
        RegisterGameTypes();
        Paths::SetContentPath(QUILL_CONTENT_DIR);
        data = test::MakeTempDir("menu-screens");
        Paths::SetPersistentDataPath(data);
        Resources::UnloadAll();
        EventSystem::Current().Reset();
        LogManager::Close();
        XmlOperation::Reset();
        Global::FileReaded = false;
        // Some progress, so the campaign page has a bar to show.
        fs::create_directories(data + "/Data");
        ASSERT_TRUE(Files::WriteAllText(data + "/Data/SaveData.xml",
                                        "<Root><Progress Guide=\"3\" World1Diff2=\"4\"/>"
                                        "<Setting Music=\"True\" Sound=\"True\" Shake=\"False\"/></Root>"));
        UseOffscreen(540, 960);
        ASSERT_TRUE(SceneManager::LoadSceneNow("MenuScene"));
        menu = GameObject::Find("Canvas")->GetComponent<MenuCenter>();
        ASSERT_TRUE(RunUntil([this] { return menu->ready(); }, 10));
    }
    void TearDown() override {
        LogManager::Close();
        XmlOperation::Reset();
        Global::FileReaded = false;
        SdlRenderTest::TearDown();
        Paths::SetPersistentDataPath({});
        fs::remove_all(data);
    }
    Vector2 Centre(const char* path) {
        Canvas::ForceUpdateCanvases();
        auto* rt = dynamic_cast<RectTransform*>(menu->transform()->Find(path));
        EXPECT_NE(rt, nullptr) << path;
        if (!rt) return {};
        Vector3 c[4];
        rt->GetWorldCorners(c);
        return Canvas::WorldToScreen({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0});
    }
    void Tap(const char* path) {
        const Vector2 at = Centre(path);
        for (auto type : {PointerEvent::Type::Down, PointerEvent::Type::Up}) {
            PointerEvent e;
            e.type = type;
            e.position = at;
            Canvas::ForceUpdateCanvases();
            EventSystem::Current().ProcessEvent(e);
        }
        Frames(1);
    }
    /// Draws the frame after the glides have settled; written out when asked for.
    void Shot(const std::string& name) {
        Frames(90);
        Graphics::RenderFrame();
        ASSERT_TRUE(backend->ReadFrame(frame));
        if (const char* dir = std::getenv("QUILLSTONE_SCREENS_DIR"); dir && *dir) {
            fs::create_directories(dir);
            EXPECT_TRUE(backend->SaveScreenshot(std::string(dir) + "/" + name + ".png"));
        }
    }
    Color Pixel(int x, int y) const {
        uint32_t p = frame[static_cast<size_t>(y) * 540 + static_cast<size_t>(x)];
        return {((p >> 16) & 0xFF) / 255.0f, ((p >> 8) & 0xFF) / 255.0f, (p & 0xFF) / 255.0f, 1};
    }
    static float Brightness(Color c) { return (c.r + c.g + c.b) / 3; }

    std::string data;
    MenuCenter* menu = nullptr;
    std::vector<uint32_t> frame;
};

TEST_F(MenuScreens, EachTabAndTheDifficultyPopUpDrawTheirOwnScreen) {
    // The campaign page on the sea: the top of the screen is sea blue.
    Shot("menu-stage-campaign");
    const Color sea = Pixel(20, 20);
    EXPECT_GT(sea.b, sea.r + 0.15f) << "sea background";
    const Color page = Pixel(270, 350);
    EXPECT_GT(page.b, page.r) << "the campaign's card is the sea one";

    Tap("StagePanel/BtnSelectDifficult");
    Shot("menu-difficulty");
    EXPECT_LT(Brightness(Pixel(20, 20)), Brightness(sea) * 0.5f) << "the pop-up dims the menu";

    Tap("StagePanel/DifficultyGo/Panel/BtnDiffExit");
    Tap("TabBar/BtnPool");
    Shot("menu-pool");
    EXPECT_LT(Brightness(Pixel(20, 20)), 0.2f) << "dark background behind the cards";
    const Color firstCard = Pixel(static_cast<int>(Centre("PoolPanel/SR/Viewport/Content/CardSimple1").x),
                                  static_cast<int>(Centre("PoolPanel/SR/Viewport/Content/CardSimple1").y) - 60);
    EXPECT_GT(Brightness(firstCard), 0.05f) << "a card face is drawn";

    Tap("TabBar/BtnSetting");
    Shot("menu-settings");
    EXPECT_LT(Brightness(Pixel(20, 20)), 0.2f);
    // Shake is stored off: its knob sits at the left in red, music's at the right in green.
    const Vector2 shake = Centre("SettingPanel/Shake/BtnShake/ImaShake"), music = Centre("SettingPanel/Music/BtnMusic/ImaMusic");
    const Color off = Pixel(static_cast<int>(shake.x), static_cast<int>(shake.y));
    const Color on = Pixel(static_cast<int>(music.x), static_cast<int>(music.y));
    EXPECT_GT(off.r, off.g + 0.2f);
    EXPECT_GT(on.g, on.r + 0.2f);
    EXPECT_LT(shake.x, music.x);

    Tap("TabBar/BtnStage");
    // Back to the training camp by a drag to the right across the pager.
    const Vector2 mid = Centre("StagePanel/Pager");
    for (auto [type, dx] : {std::pair{PointerEvent::Type::Down, 0.0f}, {PointerEvent::Type::Move, 40.0f},
                            {PointerEvent::Type::Move, 120.0f}, {PointerEvent::Type::Up, 120.0f}}) {
        PointerEvent e;
        e.type = type;
        e.position = {mid.x + dx, mid.y};
        Canvas::ForceUpdateCanvases();
        EventSystem::Current().ProcessEvent(e);
        Frames(1);
    }
    Shot("menu-stage-training");
    const Color sand = Pixel(270, 350);
    EXPECT_GT(sand.r, sand.b + 0.15f) << "the training camp's card is the sand one";
}

}  // namespace
}  // namespace quill

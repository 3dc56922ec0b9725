// Every action family's effect drawn for real halfway through its play, on a small battle
// board: each one must change what the player sees. QUILLSTONE_WRITE_SCREENS=DIR also writes
// the frames as PNGs (the pictures in docs/screens/ come from here).
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Files.h"
#include "game/GameTypes.h"
#include "game/actions/AtkShow.h"
#include "game/actions/DefShow.h"
#include "game/actions/HealShow.h"
#include "game/actions/SklShow.h"
#include "game/board/BaseHex.h"
#include "game/foundations/Global.h"
#include "tests/sdl/render/SdlRenderFixture.h"

namespace quill {
namespace {

// Draws into an offscreen picture and compares whole frames pixel by pixel. Time moves on through
// Frames(), while Frame() draws the present state and reads it back.
class ActionShowScreens : public test::SdlRenderTest {
protected:
    void SetUp() override {
        SdlRenderTest::SetUp();
        RegisterGameTypes();
        Paths::SetContentPath(QUILL_CONTENT_DIR);
        // Comes after the content path is set, so that assets loaded by an earlier test under
        // another path are not used here.
        Resources::UnloadAll();
        UseOffscreen(540, 960);
    }
    // Looks the cell up by its object name, such as "Hex_2_3", and gives null when the board has
    // no such child. A Board object must be in the loaded scene.
    BaseHex* Cell(int x, int y) {
        Transform* t = GameObject::Find("Board")->transform()->Find("Hex_" + std::to_string(x) + "_" + std::to_string(y));
        return t ? t->gameObject()->GetComponent<BaseHex>() : nullptr;
    }
    std::vector<uint32_t> Frame() {
        Graphics::RenderFrame();
        std::vector<uint32_t> f;
        EXPECT_TRUE(backend->ReadFrame(f));
        return f;
    }
    // Counts pixels that differ in any channel, each once, over the length the two frames share:
    // {1, 2, 3} against {1, 5} gives 1.
    static int Changed(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
        return n;
    }
};

TEST_F(ActionShowScreens, EachFamilyIsSeenMidPlay) {
    struct Family {
        const char* name;
        const char* show;
        ZoneType zone;
        ActionType type;
        std::vector<std::array<int, 2>> targets;
    };
    // The hero stands on (2, 3) facing Up; a scorpion on (3, 4), a slinger five cells up on (2, 8).
    const std::vector<Family> families = {
        {"melee", "Show/Slash", ZoneType::Single, ActionType::Melee, {{3, 4}}},
        {"quake", "Show/Quake", ZoneType::Circle, ActionType::Melee, {{3, 4}, {2, 4}}},
        {"shoot", "Show/Stone", ZoneType::Line, ActionType::Shoot, {{2, 4}, {2, 5}, {2, 6}, {2, 7}, {2, 8}}},
        {"heal", "Show/Mend", ZoneType::Self, ActionType::Heal, {{2, 3}}},
        {"defend", "Show/Guard", ZoneType::Single, ActionType::Defense, {}},
        {"push", "Show/Shove", ZoneType::Single, ActionType::Push, {{3, 4}}},
        {"cast", "Show/Hex", ZoneType::Single, ActionType::CastState, {}},
    };
    const char* out = std::getenv("QUILLSTONE_WRITE_SCREENS");
    for (const Family& f : families) {
        SCOPED_TRACE(f.name);
        // Loading the scene anew for each family keeps the last effect out of the next `before`
        // picture. It is also why the hero, its animator and the cells are looked up again inside
        // the loop.
        ASSERT_TRUE(SceneManager::LoadSceneNow("TestShowcase"));
        Frames(2);
        GameObject* hero = GameObject::Find("Hero");
        ASSERT_NE(hero, nullptr);
        auto* am = hero->GetComponentInChildren<Animator>();
        BaseHex* self = Cell(2, 3);
        ASSERT_NE(self, nullptr);
        auto* show = Resources::Load<ActionShow>(f.show);
        ASSERT_NE(show, nullptr);
        GameObject* fx = Instantiate(show->showPrefab, hero->transform());
        ASSERT_NE(fx, nullptr);
        HexList targets;
        for (auto [x, y] : f.targets) targets.push_back(Cell(x, y));
        // Taken with the effect object already in the scene but not yet shown, so that its mere
        // presence does not count as a change.
        const std::vector<uint32_t> before = Frame();

        float wait = 0;
        const Quaternion up = Global::DirUp;
        // The Show signatures differ, so the asset's own type picks the call. If none of the four
        // matches, `wait` stays 0 and the check below fails.
        if (auto* atk = dynamic_cast<AtkShow*>(show))
            wait = atk->Show(show->IsNoRotation, hero, up, fx, am, self, f.zone, targets);
        else if (auto* heal = dynamic_cast<HealShow*>(show))
            wait = heal->Show(show->IsNoRotation, hero, up, fx, am, self, f.zone, targets);
        else if (auto* def = dynamic_cast<DefShow*>(show)) {
            def->Show(hero, fx, HexDir::Up, am, self);  // two defenses this round: two sides up
            wait = def->Show(hero, fx, HexDir::RightUp, am, self);
        }
        else if (auto* skl = dynamic_cast<SklShow*>(show))
            wait = skl->Show(show->IsNoRotation, hero, up, fx, am, self, f.type, f.zone, targets);
        EXPECT_GT(wait, 0.1f);
        EXPECT_LT(wait, ActionShow::DefaultWait) << "each effect plays its own timeline";
        // Stops one frame short of the middle, and the single frame below completes it. At 60
        // frames a second a wait of 1 s gives 30 - 1 = 29 frames here.
        Frames(static_cast<int>(wait * 60 / 2) - 1);
        // This picture is thrown away: drawing it lets the effect create the textures it needs
        // before they are counted, so the next frame can be held to none.
        Frame();
        const int64_t textures = backend->TexturesCreated();
        Frames(1);
        const std::vector<uint32_t> mid = Frame();
        EXPECT_EQ(backend->TexturesCreated(), textures) << "a frame of a playing effect makes no texture";
        EXPECT_GT(Changed(before, mid), 300) << "the effect shows";
        if (out) {
            EXPECT_TRUE(backend->SaveScreenshot(std::string(out) + "/" + f.name + ".png"));
        }
    }
}

}  // namespace
}  // namespace quill

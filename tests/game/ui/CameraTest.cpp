// The battle camera: how the view fits screens of every shape, and how a finger drags it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/EventSystem.h"
#include "game/flow/GameBridge.h"
#include "game/foundations/Global.h"
#include "game/ui/CameraFollower.h"
#include "game/ui/CameraManager.h"
#include "game/ui/TouchPad.h"
#include "game/units/PlayerControl.h"
#include "tests/game/ui/BattleSceneFixture.h"

namespace {

using quill::Vector2;
using quill::Vector3;

class CameraFit : public quill::test::EngineTest {};

// Calls Adjust directly with each screen size, so no backend or frame is involved. The second
// camera is a child of the main one and must end up with the same rectangle.
TEST_F(CameraFit, TheViewLeavesTheHandItsShareOfEveryScreen) {
    auto* go = quill::GameObject::Create("Main Camera");
    auto* cam = go->AddComponent<quill::Camera>();
    auto* above = quill::GameObject::Create("AboveCamera", go->transform())->AddComponent<quill::Camera>();
    auto* cm = quill::GameObject::Create("Managers")->AddComponent<CameraManager>();
    cm->main = cam;
    // The expected numbers hang together. The lens grows with height over width from 30 at 16:9,
    // so 1080 x 2340 gives 30 * (2340 / 1080) / (16 / 9) = 36.5625. The visible area starts 0.015
    // of the height above the view's lower edge: (0.46 + 0.015) * 1920 = 912. Its centre is midway
    // from there to the top: (912 + 1920) / 2 = 1416.
    const struct {
        int w, h;
        float y, lens, heightBegin, centerY;
    } cases[] = {
        {1080, 1920, 0.46f, 30, 912, 1416},         // the reference shape
        {1080, 2340, 0.38f, 36.5625f, 924.3f, 1632.15f},
        {1536, 2048, 0.61f, 30, 1280, 1664},        // 3:4
        {900, 2100, 0.35f, 39.375f, 766.5f, 1433.25f},  // 9:21
        // Beyond the shapes a view can take, the nearest one is used.
        {4000, 200, 0.61f, 30, 125, 162.5f},
        {200, 4000, 0.33f, 42.1875f, 1380, 2690},
        {200, 200, 0.61f, 30, 125, 162.5f},
        {4000, 4000, 0.61f, 30, 2500, 3250},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        cm->Adjust(c.w, c.h);
        EXPECT_FLOAT_EQ(cam->rect.y, c.y);
        EXPECT_EQ(cam->rect.x, 0);
        EXPECT_EQ(cam->rect.width, 1);
        EXPECT_EQ(cam->rect.height, 1);
        // The child camera has to cover the same part of the screen, or what it draws would not
        // line up with the main view.
        EXPECT_EQ(above->rect, cam->rect);
        EXPECT_NEAR(cam->fieldOfView, c.lens, 1e-3f);
        EXPECT_NEAR(cm->ScreenHeightBegin(), c.heightBegin, 0.05f);
        // The lower corners sit at the start of the visible area and not at 0, while the upper
        // ones reach the full screen height.
        EXPECT_EQ(cm->ScreeLB(), (Vector2{0, cm->ScreenHeightBegin()}));
        EXPECT_EQ(cm->ScreeRB(), (Vector2{static_cast<float>(c.w), cm->ScreenHeightBegin()}));
        EXPECT_EQ(cm->ScreeLT(), (Vector2{0, static_cast<float>(c.h)}));
        EXPECT_EQ(cm->ScreeRT(), (Vector2{static_cast<float>(c.w), static_cast<float>(c.h)}));
        EXPECT_EQ(cm->ScreenCenterPoint().x, static_cast<float>(c.w / 2));
        EXPECT_NEAR(cm->ScreenCenterPoint().y, c.centerY, 0.05f);
    }

    // Same shape as the second row, so the 36.5625 expected there as a field of view must now turn
    // up as the orthographic size.
    cam->orthographic = true;
    cm->Adjust(1080, 2340);
    EXPECT_NEAR(cam->orthographicSize, 36.5625f, 1e-3f) << "an orthographic lens takes the same number";
}

TEST_F(CameraFit, AWindowThatChangesSizeIsFittedOnTheNextFrame) {
    auto* cam = quill::GameObject::Create("Main Camera")->AddComponent<quill::Camera>();
    auto* cm = quill::GameObject::Create("Managers")->AddComponent<CameraManager>();
    cm->main = cam;
    // Nobody calls Adjust in this test: the manager has to notice the screen size by itself during
    // a frame.
    Frames(1);
    EXPECT_FLOAT_EQ(cam->rect.y, 0.46f);
    quill::HeadlessBackend tall(900, 2100);
    quill::Graphics::SetBackend(&tall);
    Frames(1);
    EXPECT_FLOAT_EQ(cam->rect.y, 0.35f);
    EXPECT_NEAR(cm->ScreenHeightBegin(), 766.5f, 0.05f) << "the visible area is taken again";
    // `tall` is a local, so it must be taken out of Graphics before it goes out of scope.
    quill::Graphics::SetBackend(nullptr);
}

class CameraDrag : public quill::test::BattleScene {
protected:
    // One finger from `from` to `to` in `steps` moves, then up.
    static void Swipe(Vector2 from, Vector2 to, int steps = 40) {
        // Events go straight to the event system with no frame between them, so the camera's
        // follow gets no chance to move the view during a swipe.
        auto& events = quill::EventSystem::Current();
        events.ProcessEvent({quill::PointerEvent::Type::Down, from});
        for (int i = 1; i <= steps; ++i)
            events.ProcessEvent({quill::PointerEvent::Type::Move, from + (to - from) * (static_cast<float>(i) / steps)});
        events.ProcessEvent({quill::PointerEvent::Type::Up, to});
    }
    static Vector3 Rig() { return CameraManager::instance->DragTransform()->position(); }
    // A point of the board view with no widget on it.
    static constexpr Vector2 kBoard{540, 500};
};

TEST_F(CameraDrag, TheViewFollowsTheFingerAndStopsAtTheEdgeOfItsArea) {
    ASSERT_TRUE(StartBattle());
    CameraManager* cm = CameraManager::instance;
    ASSERT_GT(cm->Distance, 0);
    // The board goes along with the finger, so the view moves the other way: a finger going left
    // shows more of the right. Screen y points down, which is why a finger going down moves the
    // view towards +z.
    const struct {
        Vector2 finger;  // the way the finger goes
        Vector3 side;    // the way the view goes
    } sides[] = {{{-1, 0}, {1, 0, 0}}, {{1, 0}, {-1, 0, 0}}, {{0, 1}, {0, 0, 1}}, {{0, -1}, {0, 0, -1}}};
    for (const auto& s : sides) {
        SCOPED_TRACE(std::to_string(s.finger.x) + "," + std::to_string(s.finger.y));
        // Far beyond the area, in many small moves: the view ends on its rim.
        for (int i = 0; i < 6; ++i) Swipe(kBoard, kBoard + s.finger * 3000, 200);
        // Measured from the centre of the area. The length must equal Distance, and the dot
        // product above 0.99 of it keeps the direction within about 8 degrees of the wanted side,
        // so sliding along the rim to a wrong spot fails.
        const Vector3 off = Rig() - cm->cameraCenter;
        EXPECT_NEAR(off.Magnitude(), cm->Distance, 0.02f);
        EXPECT_GT(Vector3::Dot(off, s.side), cm->Distance * 0.99f);
        EXPECT_FALSE(cm->CineEnabled()) << "a drag stops the follow";
    }
    // The last swipe left the follow off; resetting has to hand the view back to it.
    GameBridge::instance->ResetCamera();
    EXPECT_TRUE(cm->CineEnabled());
}

TEST_F(CameraDrag, ATapADragOutsidePlanningAndAZeroAreaLeaveTheViewAlone) {
    ASSERT_TRUE(StartBattle());
    CameraManager* cm = CameraManager::instance;
    Frames(120);  // let the follow settle on the hero
    // Taken after the follow has come to rest, since the exact comparisons below would otherwise
    // pick up its movement.
    const Vector3 before = Rig();

    Swipe(kBoard, kBoard + Vector2{15, 0}, 3);  // a tap that wobbled
    EXPECT_EQ(Rig(), before);
    EXPECT_TRUE(cm->CineEnabled());

    // The first move past 20 pixels only arms the drag; the next moves towards the whole travel.
    auto& events = quill::EventSystem::Current();
    // Sent by hand and not through Swipe, to look at the view between moves. 12 pixels stay below
    // the limit of 20, and 25 pass it without moving anything.
    events.ProcessEvent({quill::PointerEvent::Type::Down, kBoard});
    events.ProcessEvent({quill::PointerEvent::Type::Move, kBoard + Vector2{12, 0}});
    events.ProcessEvent({quill::PointerEvent::Type::Move, kBoard + Vector2{25, 0}});
    EXPECT_EQ(Rig(), before);
    events.ProcessEvent({quill::PointerEvent::Type::Move, kBoard + Vector2{100, 0}});
    // The step is computed from all 100 pixels since the press, not from the 75 since the drag was
    // armed: 100 * 0.01 is one world unit, of which this single move covers the kDragGlide share.
    // The finger goes right, so x falls.
    EXPECT_NEAR(Rig().x, before.x - 100 * 0.01f * TouchPad::kDragGlide, 1e-4f);
    events.ProcessEvent({quill::PointerEvent::Type::Up, kBoard + Vector2{100, 0}});

    // The drag above stopped the follow and shifted the view, so both are restored and given time
    // to settle before a new reference is taken.
    GameBridge::instance->ResetCamera();
    Frames(240);
    const Vector3 settled = Rig();
    // The phase is set directly, with no frame run afterwards, so the swipe is the only thing that
    // could move the view.
    Global::RoundType = RoundType::EnemyRound;
    Swipe(kBoard, kBoard + Vector2{400, 0});
    EXPECT_EQ(Rig(), settled);
    EXPECT_TRUE(cm->CineEnabled());

    // Planning is put back first, so that the zero Distance is the one remaining reason for the
    // drag to do nothing.
    Global::RoundType = RoundType::PlayerBegin;
    cm->Distance = 0;
    Swipe(kBoard, kBoard + Vector2{400, 0});
    EXPECT_EQ(Rig(), settled);
    EXPECT_TRUE(cm->CineEnabled()) << "with no area the follow is never stopped";
}

}  // namespace

namespace {

TEST_F(CameraDrag, ATapOnAnArrowOnTheBoardPicksItsDirection) {
    ASSERT_TRUE(StartBattle());
    auto* pad = quill::GameObject::Find("TouchPad")->GetComponent<TouchPad>();
    ASSERT_NE(pad, nullptr);
    // Arrows lying on the board around the hero.
    const Vector3 hero = GameBridge::instance->GetCurrentPlayer()->transform()->position();
    quill::GameObject* map = quill::GameObject::Create("BoardArrows");
    map->transform()->SetPosition(hero);
    // (0.87, 0.5) is a step of length one at 30 degrees, cos 30 being about 0.87 and sin 30 being
    // 0.5. Both arrows therefore lie one unit from the hero.
    quill::GameObject::Create("DirUR", map->transform())->transform()->SetPosition(hero + Vector3{0.87f, 0, 0.5f});
    quill::GameObject::Create("DirD", map->transform())->transform()->SetPosition(hero + Vector3{0, 0, -1});
    pad->dirMap = map;
    std::vector<HexDir> chosen;
    pad->onDirChosen = [&chosen](HexDir d) { chosen.push_back(d); };
    auto screenOf = [](Vector3 w) {
        const Vector3 s = CameraManager::instance->main->WorldToScreenPoint(w);
        return Vector2{s.x, s.y};
    };
    Frames(1);
    // Start and end are the same point, so this is a press, one move without travel and a release.
    Swipe(screenOf(hero + Vector3{0.87f, 0, 0.5f}), screenOf(hero + Vector3{0.87f, 0, 0.5f}), 1);
    Swipe(screenOf(hero + Vector3{0, 0, -1}), screenOf(hero + Vector3{0, 0, -1}) + Vector2{15, 0}, 3);  // still a tap
    Swipe(screenOf(hero + Vector3{2.5f, 0, 2}), screenOf(hero + Vector3{2.5f, 0, 2}), 1);  // no arrow there
    // Two entries for three taps: the last one, over two units from either arrow, must not fall
    // back to the nearest direction. The order also shows that each tap reported its own arrow.
    EXPECT_EQ(chosen, (std::vector<HexDir>{HexDir::RightUp, HexDir::Down}));
}

}  // namespace

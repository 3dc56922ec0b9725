// Off-screen pins: where on the edge of the battle view a pin sits for a target out of it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/enemies/EnemyControl.h"
#include "game/ui/CameraManager.h"
#include "game/ui/DrawingPin.h"
#include "game/ui/GameUI.h"
#include "game/units/Combat.h"
#include "tests/game/ui/BattleSceneFixture.h"

namespace {

using quill::Vector2;
using quill::Vector3;

// Tests where a pin goes when its target lies outside the battle view, first as plain geometry and
// then in a running battle. The geometry test sets the view through CameraManager and asks
// DrawingPin for the point and edge where the line from the view's centre leaves it. The battle
// tests move an enemy out of view, back and to its death, running a frame before each look at the
// pin. Edges are numbered 0 top, 1 bottom, 2 right and 3 left, and the enemy pin's rotationType
// uses 2 for the right as well.
class PinEdge : public quill::test::EngineTest {};

TEST_F(PinEdge, ATargetOutOfViewIsShownWhereItsLineFromTheCentreLeavesTheView) {
    auto* cm = quill::GameObject::Create("Managers")->AddComponent<CameraManager>();
    cm->main = quill::GameObject::Create("Main Camera")->AddComponent<quill::Camera>();
    cm->Adjust(1080, 1920);  // the view: x 0..1080, y 912..1920, centred on (540, 1416)
    // Each expected point scales the offset from the centre until it meets a border. For (2000,
    // 2000) the offset is (1460, 584); the right border is 540 away, so y is 1416 + 584 * 540 /
    // 1460 = 1632, still below 1920, which makes the right edge the exit.
    const struct {
        const char* where;
        Vector2 target;
        int edge;
        Vector2 at;
    } cases[] = {
        {"straight above", {540, 2500}, 0, {540, 1920}},
        {"above, to the left", {-300, 2600}, 0, {182.43f, 1920}},
        {"above, but leaving through the right", {2000, 2000}, 2, {1080, 1632}},
        {"to the right", {1500, 1416}, 2, {1080, 1416}},
        {"to the left", {-500, 1416}, 3, {0, 1416}},
        {"below the left corner, leaving through the left", {-1000, 0}, 3, {0, 919.48f}},
        {"in the hand area", {540, 300}, 1, {540, 912}},
        {"in the hand area, to the right", {1000, 500}, 1, {793.10f, 912}},
    };
    for (const auto& c : cases) {
        // 99 is no edge number, so a call that leaves the argument untouched fails the comparison.
        int edge = 99;
        const Vector2 at = DrawingPin::SreachIntersecWithScreen(c.target, edge);
        EXPECT_EQ(edge, c.edge) << c.where;
        EXPECT_NEAR(at.x, c.at.x, 0.05f) << c.where;
        EXPECT_NEAR(at.y, c.at.y, 0.05f) << c.where;
    }
    int edge = 99;
    // A target on the centre gives a line without direction; edge -1 and an x of minus infinity
    // mark that there is no crossing.
    const Vector2 none = DrawingPin::SreachIntersecWithScreen({540, 1416}, edge);
    EXPECT_EQ(edge, -1) << "the centre itself leaves through no edge";
    EXPECT_TRUE(std::isinf(none.x) && none.x < 0);
}

class Pins : public quill::test::BattleScene {};

// Brings the turn into 0 to 360, so that -90 and 270 compare as the same angle.
float ZTurn(quill::Transform* t) {
    float z = t->localEulerAngles().z;
    return std::fmod(z + 360.0f, 360.0f);
}

TEST_F(Pins, AnEnemyPinWaitsWhileItIsInViewAndPointsTheWayWhenItIsNot) {
    ASSERT_TRUE(StartBattle());
    auto* enemy = dynamic_cast<EnemyControl*>(Enemies()[0]);
    ASSERT_NE(enemy, nullptr);
    DrawingPin* pin = enemy->pin.Get();
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->transform()->parent(), GameUI::instance->infoPanelParent.Get());
    Frames(1);
    EXPECT_EQ(pin->transform()->localPosition(), (Vector3{-1000, -1000, 0})) << "in view: parked";
    auto* group = pin->gameObject()->GetComponent<quill::CanvasGroup>();
    EXPECT_EQ(group->alpha(), 0) << "and not drawn";

    // Far off to the right, level with the view's centre: the pin sits inside the right edge.
    CameraManager* cm = CameraManager::instance;
    const Vector3 s = cm->WorldToScreenPoint(enemy->transform()->position());
    // Only x changes, which pushes the enemy out past the right border.
    enemy->transform()->SetPosition(enemy->transform()->position() + Vector3{40, 0, 0});
    Frames(1);
    EXPECT_EQ(pin->rotationType, 2);
    EXPECT_EQ(group->alpha(), 1);
    // Local x counts from the middle of a 1080 wide panel, so the right border is at 540 and the
    // pin stops edgeInset short of it.
    EXPECT_NEAR(pin->transform()->localPosition().x, 540 - pin->edgeInset, 0.05f) << "the panel spans the screen";
    EXPECT_NEAR(ZTurn(pin->arrowRect.Get()), 90, 0.01f);
    EXPECT_NEAR(ZTurn(pin->barRect.Get()), 270, 0.01f);
    const float y = pin->transform()->localPosition().y + 960;  // back to screen pixels, y up
    EXPECT_GT(y, cm->ScreenHeightBegin());
    EXPECT_LT(y, 1920);
    EXPECT_GT(s.z, 0);

    enemy->transform()->SetPosition(enemy->transform()->position() - Vector3{40, 0, 0});
    Frames(1);
    EXPECT_EQ(pin->transform()->localPosition(), (Vector3{-1000, -1000, 0})) << "back in view: parked again";

    // A dead enemy points nowhere.
    quill::Ref<DrawingPin> gone(pin);
    // The damage is far above the enemy's health. The Ref tells whether the pin still exists,
    // which the raw pointer could not once the pin is destroyed.
    enemy->combat->TakeDamage(nullptr, nullptr, 1000, HexDir::Down, ZoneType::None);
    Frames(1);
    EXPECT_FALSE(gone);
}

TEST_F(Pins, TheDestinationPinShowsTheDoor) {
    ASSERT_TRUE(StartBattle());
    quill::Transform* panel = GameUI::instance->infoPanelParent.Get();
    int doors = 0;
    for (int i = 0; i < panel->childCount(); ++i) {
        auto* pin = panel->GetChild(i)->gameObject()->GetComponent<DrawingPin>();
        // Enemy pins hang under the same parent, so the kind has to be checked; children without a
        // DrawingPin are passed over.
        if (!pin || pin->kind != 2) continue;
        ++doors;
        EXPECT_FALSE(pin->Bar->gameObject()->activeSelf());
        EXPECT_TRUE(pin->transform()->Find("Door")->gameObject()->activeSelf());
    }
    EXPECT_EQ(doors, 1);
}

}  // namespace
